/*
 * Clears away the rating still showing, then instantiates the new one under the mini-game's parent
 * and remembers it.
 */
#include "game/gym/GymEffects.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace game {

void RatingSlot::show(engine::Behaviour& game, const engine::TemplateRef& effect) {
  if (engine::GameObject* old = shown_.get()) game.engine().destroy(*old);
  shown_ = &game.engine().instantiate(effect, game.gameObject().parent());
}

}  // namespace game
