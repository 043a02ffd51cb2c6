#include "game/gym/GymEffects.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace game {

void showRating(engine::Behaviour& game, const engine::TemplateRef& effect) {
  game.engine().instantiate(effect, game.gameObject().parent());
}

}  // namespace game
