#pragma once

#include <initializer_list>
#include <string>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "tests/support/Fixture.h"

namespace testing_support {

// A point of the screen away from every control.
inline constexpr float kOpenX = 360, kOpenY = 700;

// The main scene as a returning player finds it, taken over for a round: the controller's menu
// timeline dropped (it is the shared `gm`), the named objects switched on and the round clock
// at 0:60 and running.
class RoundFixture : public GameFixture {
 protected:
  // Check HasFatalFailure() after it: a missing object ends it early.
  void openRound(std::initializer_list<const char*> switchOn) {
    launchReturning();
    step();
    manager = obj("GameManager").getComponent<game::GameManagerScript>();
    ASSERT_NE(manager, nullptr);
    manager->cancelInvoke();
    game::GameManagerScript::gm = manager;
    for (const char* n : switchOn) obj(n).setActive(true);
    clock = obj("roundTimer").getComponent<game::RoundTimer>();
    ASSERT_NE(clock, nullptr);
    freshRound();
    clock->Timeup = false;
    player = obj("Player").getComponent<game::PlayerScript>();
    enemy = obj("Enemy").getComponent<game::EnemyScript>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
  }
  // Times `clip` was played from `source`, counting from the `from`th sound of the run.
  int sounds(const std::string& source, const std::string& clip, size_t from = 0) {
    int n = 0;
    const auto& played = eng().playedSounds();
    for (size_t k = from; k < played.size(); ++k)
      if (played[k].object == source && played[k].clip == clip) ++n;
    return n;
  }
  // Scene roots named `name` (copies of a template).
  int copies(const std::string& name) {
    int n = 0;
    for (auto& r : eng().roots())
      if (r->name() == name && !r->pendingDestroy()) ++n;
    return n;
  }
  void freshRound() {
    clock->Minutes = 0;
    clock->seconds = 60;
    clock->Milli = 0;
  }

  game::GameManagerScript* manager = nullptr;
  game::RoundTimer* clock = nullptr;
  game::PlayerScript* player = nullptr;
  game::EnemyScript* enemy = nullptr;
};

}  // namespace testing_support
