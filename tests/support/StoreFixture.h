#pragma once

#include <string>

#include "game/GameManagerScript.h"
#include "tests/support/Fixture.h"

namespace testing_support {

// A returning player on the store screen of the shipped main scene.
class StoreFixture : public GameFixture {
 protected:
  void openStore() {
    launchReturning();
    runFor(6.5);
    gm().call("StoreEnable");
    runFor(2.1);
    ASSERT_TRUE(on("StoreUI")) << "the store did not open";
  }
  game::GameManagerScript& gm() {
    return *obj("GameManager").getComponent<game::GameManagerScript>();
  }
  int coins() { return store().getInt(game::keys::TotalCoins, 0); }
};

}  // namespace testing_support
