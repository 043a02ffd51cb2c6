// Coins for watched videos: the free coins and the double-coins offer of a won fight.
#include <limits>
#include <string>

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "tests/support/Fixture.h"

namespace {

using game::GameManagerScript;
using testing_support::GameFixture;
using testing_support::kFrame;

// Checks the coins paid for watched videos by calling the game manager directly and reading the
// saved balance. WatchVideo() and doublecash() only ask for a video, while WatchVideoSuc() and
// DoubleCash() are the steps that pay. The saved doubledhamaka value ties the double payment to a
// fight: the walk-in sets it to 1, and paying puts it back to 0.
class Rewards : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    runFor(10);
    gm = obj("GameManager").getComponent<GameManagerScript>();
    ASSERT_NE(gm, nullptr);
  }
  int coins() { return store().getInt(game::keys::TotalCoins, 0); }

  GameManagerScript* gm = nullptr;
};

// In this build no video is ever ready, so the requests pay nothing.
TEST_F(Rewards, VideoRequestsWithoutAVideoPayNothing) {
  store().setInt(game::keys::TotalCoins, 500);
  // The offer is open and its control shown, so only the lack of a video can hold the payment
  // back.
  store().setInt(game::keys::doubledhamaka, 1);
  gm->doublePoint->setActive(true);
  gm->WatchVideo();
  gm->doublecash();
  runFor(5);
  EXPECT_TRUE(obj("doublePoint").activeSelf()) << "still offered: the player can try again";
  EXPECT_TRUE(logged("watch video"));
  EXPECT_TRUE(logged("GOLD X2"));
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(store().getInt(game::keys::doubledhamaka, 0), 1) << "the offer stays open";
}

TEST_F(Rewards, EveryFreeCoinVideoPaysAHundred) {
  struct Case {
    int start;
    int videos;
    int expected;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  const Case kCases[] = {
      {0, 1, 100},
      {250, 3, 550},
      {kMax - 150, 2, kMax},  // the balance saturates instead of wrapping round
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.videos) + " videos");
    store().setInt(game::keys::TotalCoins, c.start);
    // Calls the paying step itself, since a request would not get as far without a video.
    for (int i = 0; i < c.videos; ++i) gm->WatchVideoSuc();
    EXPECT_EQ(coins(), c.expected);
  }
}

TEST_F(Rewards, DoubleCoinsPayOnlyWhileTheFightsOfferIsOpen) {
  store().setInt(game::keys::TotalCoins, 1000);
  // With no value saved, the offer counts as closed.
  ASSERT_FALSE(store().hasKey(game::keys::doubledhamaka));
  gm->DoubleCash();
  EXPECT_EQ(coins(), 1000) << "no fight has opened an offer";

  struct Case {
    const char* what;
    int offer;
    int paid;
  };
  const Case kCases[] = {
      {"offer open", 1, 300},
      {"offer taken", 0, 0},
      {"odd value", 2, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    store().setInt(game::keys::TotalCoins, 1000);
    store().setInt(game::keys::doubledhamaka, c.offer);
    gm->DoubleCash();
    EXPECT_EQ(coins(), 1000 + c.paid);
    EXPECT_EQ(store().getInt(game::keys::doubledhamaka, 0), c.paid ? 0 : c.offer);
  }
}

TEST_F(Rewards, DoubleCoinsPayOncePerFightAndHideThePanelThreeSecondsLater) {
  store().setInt(game::keys::TotalCoins, 1000);
  gm->PlayerEntrance();  // the walk-in opens the offer
  runFor(20);
  gm->doublecash_UI->setActive(true);
  gm->doublePoint->setActive(true);  // the result's third judge shows the control

  const double t0 = eng().time();
  gm->DoubleCash();
  EXPECT_EQ(coins(), 1300);
  EXPECT_FALSE(obj("doublePoint").activeSelf()) << "the paid offer is no longer offered";
  runFor(1);
  // This call pays nothing, as the offer was used up a second ago, but it still schedules its own
  // hiding of the panel, at 1 + 3 = 4 s after t0.
  gm->DoubleCash();  // a second video after the same win
  EXPECT_EQ(coins(), 1300);

  runUntil(t0 + 3 - kFrame / 2);
  EXPECT_TRUE(obj("doublecash_UI").activeSelf());
  runUntil(t0 + 3 + kFrame / 2);
  EXPECT_FALSE(obj("doublecash_UI").activeSelf()) << "hidden 3 s after the first payment";
  // Shown again by hand, so that the second hiding has something to hide and can be told from the
  // first.
  gm->doublecash_UI->setActive(true);
  runUntil(t0 + 4 + kFrame / 2);
  EXPECT_FALSE(obj("doublecash_UI").activeSelf()) << "and again 3 s after the second";

  gm->PlayerEntrance();  // the next fight opens a new offer
  gm->DoubleCash();
  // 1300 from the first fight plus 300 for the new offer.
  EXPECT_EQ(coins(), 1600);
}

}  // namespace
