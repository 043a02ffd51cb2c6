/*
 * Neither method acts: Start is empty, and the routine finishes without loading.
 */
#include "game/AutoLoadMenuScene.h"

#include "platform/engine/Engine.h"

namespace game {

void AutoLoadMenuScene::Start() {}

engine::Routine AutoLoadMenuScene::LoadMenuScene(float waitTime) {
  (void)waitTime;
  co_return;
}

}  // namespace game
