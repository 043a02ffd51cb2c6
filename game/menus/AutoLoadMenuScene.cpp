#include "game/menus/AutoLoadMenuScene.h"

#include <limits>

#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

void AutoLoadMenuScene::Start() {
  auto& s = engine().store();
  s.setInt(keys::QuillLevelPopup, 0);
  s.setInt(keys::RatePopup, 0);
  if (!s.hasKey(keys::SceneLoadCount)) {
    s.setInt(keys::SceneLoadCount, 1);
  } else {
    // Saturates rather than wrapping round.
    int count = s.getInt(keys::SceneLoadCount, 0);
    if (count < std::numeric_limits<int>::max()) ++count;
    s.setInt(keys::SceneLoadCount, count);
  }
  startRoutine(LoadMenuScene(12.0f));
}

// Goes with the splash object: if the splash scene is replaced first, the load never happens.
engine::Routine AutoLoadMenuScene::LoadMenuScene(float waitTime) {
  co_await engine::waitSeconds(waitTime);
  engine().loadScene("MainMenu");
}

}  // namespace game
