// The splash scene: its keys, the launch counter and the timed hand-over to the main scene.
#include <limits>

#include "game/save/Keys.h"
#include "tests/support/Fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::kFrame;

class Splash : public GameFixture {
 protected:
  void launch() {
    loadScene("Splash");
    step();
  }
  // The splash's own hand-over: the ads manager, which moves on as soon as its fetch ends, is
  // taken out before it starts.
  void launchWithoutAdsManager() {
    loadScene("Splash");
    eng().destroy(obj("KovraAdsManager"));
    step();
  }
};

TEST_F(Splash, CountsEveryStart) {
  ASSERT_FALSE(store().hasKey(game::keys::SceneLoadCount));
  for (int n = 1; n <= 3; ++n) {
    launch();
    EXPECT_EQ(store().getInt(game::keys::SceneLoadCount, 0), n);
    relaunch();
  }
}

TEST_F(Splash, CounterStopsAtItsLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  store().setInt(game::keys::SceneLoadCount, kMax);
  launch();
  EXPECT_EQ(store().getInt(game::keys::SceneLoadCount, 0), kMax);
}

TEST_F(Splash, PopupKeysAreClearedAtEveryStart) {
  store().setInt(game::keys::QuillLevelPopup, 5);
  store().setInt(game::keys::RatePopup, 1);
  launch();
  for (const char* key : {game::keys::QuillLevelPopup, game::keys::RatePopup}) {
    EXPECT_TRUE(store().hasKey(key)) << key;
    EXPECT_EQ(store().getInt(key, -1), 0) << key;
  }
}

TEST_F(Splash, MainSceneFollowsAfterTwelveSecondsOfGameTime) {
  launchWithoutAdsManager();
  // Half speed: twelve game seconds take twenty-four of real time.
  eng().setTimeScale(0.5f);
  runFor(23.5);
  EXPECT_EQ(eng().sceneName(), "Splash");
  EXPECT_LT(eng().time(), 12);
  runUntil(12 + 2 * kFrame);
  EXPECT_EQ(eng().sceneName(), "MainMenu");
  EXPECT_NE(eng().find("GameManager"), nullptr);
  EXPECT_EQ(eng().find("SplashLoader"), nullptr);
}

TEST_F(Splash, ReplacedSplashNeverLoadsTheMainScene) {
  launchWithoutAdsManager();
  runFor(3);
  // A new splash start: the first one's load goes with its scene.
  eng().loadScene("Splash");
  step();
  eng().destroy(obj("KovraAdsManager"));
  runUntil(14);
  EXPECT_EQ(eng().sceneName(), "Splash");
  EXPECT_EQ(store().getInt(game::keys::SceneLoadCount, 0), 2);
  runUntil(15.1);
  EXPECT_EQ(eng().sceneName(), "MainMenu");
}

}  // namespace
