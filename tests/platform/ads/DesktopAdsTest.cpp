// The desktop's ad networks: what each command-line mode makes of a show, the panel's own
// controls, and events leaving on the client's thread.
#include "platform/ads/DesktopAds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/engine/Ui.h"
#include "tests/support/ScratchEngine.h"

namespace {

using ads::DesktopAds;
using ads::ShowResult;

class DesktopAdsTest : public testing_support::ScratchEngine<engine::Behaviour> {
 protected:
  void SetUp() override {
    testing_support::ScratchEngine<engine::Behaviour>::SetUp();
    net.attach(*eng);
    net.initialize("1", false);
  }
  void runFor(double s) { step(static_cast<int>(s * 60 + 0.5)); }
  DesktopAds net;
};

TEST_F(DesktopAdsTest, EachModeEndsAVideoItsOwnWay) {
  struct Case {
    const char* mode;
    bool ready;
    std::optional<ShowResult> result;
    bool panel;
  } cases[] = {
      {"ready", true, ShowResult::Finished, true},
      {"skip", true, ShowResult::Skipped, true},
      {"fail", true, ShowResult::Failed, false},
      {"none", false, ShowResult::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ads::Mode m;
    ASSERT_TRUE(ads::parseMode(c.mode, m));
    net.setMode(m);
    EXPECT_EQ(net.isReady("rewardedVideo"), c.ready);
    std::optional<ShowResult> got;
    std::thread::id where;
    net.show("rewardedVideo", [&](ShowResult r) {
      got = r;
      where = std::this_thread::get_id();
    });
    EXPECT_EQ(net.showing() == DesktopAds::Showing::Video, c.panel);
    EXPECT_EQ(any("AdVideoPanel")->activeSelf(), c.panel);
    runFor(DesktopAds::kVideoSeconds + 0.2);
    EXPECT_EQ(got, c.result);
    EXPECT_EQ(where, net.eventThreadId());
    EXPECT_FALSE(any("AdVideoPanel")->activeSelf());
  }
  ads::Mode m;
  EXPECT_FALSE(ads::parseMode("always", m));
}

TEST_F(DesktopAdsTest, TheSkipControlEndsTheVideoSkippedAndTheCountdownShows) {
  std::optional<ShowResult> got;
  net.show("", [&](ShowResult r) { got = r; });
  runFor(2);
  EXPECT_EQ(any("AdCountdownText")->getComponent<engine::Label>()->text, "Reward in 3 s");
  any("AdSkip")->getComponent<engine::Button>()->click();
  EXPECT_EQ(got, ShowResult::Skipped);
  EXPECT_FALSE(net.isShowing());
}

TEST_F(DesktopAdsTest, TheAdNetworksRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* how;
    const char* mode;
    bool skipped;  // the player takes the skip control half way
    int paid;
  } cases[] = {
      {"watched", "ready", false, 1},
      {"skipped by the player", "ready", true, 0},
      {"ended skipped", "skip", false, 0},
      {"failed", "fail", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ads::Mode m;
    ASSERT_TRUE(ads::parseMode(c.mode, m));
    net.setMode(m);
    std::unique_ptr<ads::RewardedVideo> ad = net.createRewardedVideo();
    std::atomic<int> paid{0};
    ad->setOnRewarded([&paid] { ++paid; });
    ad->load("rw-unit");
    runFor(DesktopAds::kLoadSeconds + 0.1);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    if (c.skipped) {
      runFor(2);
      any("AdSkip")->getComponent<engine::Button>()->click();
    }
    runFor(DesktopAds::kVideoSeconds + 0.2);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(net.showing(), DesktopAds::Showing::Nothing);
    runFor(DesktopAds::kVideoSeconds);
    EXPECT_EQ(paid, c.paid) << "paid again later";
  }
}

TEST_F(DesktopAdsTest, AnInterstitialLoadsOnlyWithAnAdUnitAndWhenThereIsFill) {
  auto none = net.createInterstitial("");
  none->load();
  auto unit = net.createInterstitial("in-unit");
  net.setAdNetworkFill(false);
  unit->load();
  runFor(3);
  EXPECT_FALSE(none->isLoaded());
  EXPECT_FALSE(unit->isLoaded());
  net.setAdNetworkFill(true);
  runFor(DesktopAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(unit->isLoaded());
  int closed = 0;
  unit->setOnClosed([&] { ++closed; });
  unit->show();
  EXPECT_TRUE(any("AdHouseCard")->activeSelf()) << "no house ad given: the client's own card";
  runFor(DesktopAds::kHouseAdSeconds + 0.1);  // headless: closes by itself
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(unit->isLoaded()) << "shown once";
}

}  // namespace
