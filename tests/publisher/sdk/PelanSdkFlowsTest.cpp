// The SDK's ad flows against the desktop clients: rewarded videos on both networks, results,
// the toast, interstitials, the cool-down and the messages the Android side may send.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/DesktopAds.h"
#include "platform/android/DesktopAndroid.h"
#include "platform/android/Messages.h"
#include "platform/android/Toast.h"
#include "platform/engine/Ui.h"
#include "publisher/PublisherRegistry.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/PelanSdk.h"
#include "tests/support/PublisherScratch.h"

namespace {

using ads::DesktopAds;
using publisher::PelanSdk;

// Drives the SDK's ad calls against a single DesktopAds that plays both networks, each with its
// own switch for being ready. A test sets the switches, starts the SDK object, presses for an ad
// and runs frames until it has loaded or ended; callbacks, log lines and the ad on screen tell
// what happened. Ids and switches have to be set before startSdk(), because the set-up run by its
// first frame already requests the rewarded video. Much of the SDK's state is static and is
// reached through the class.
class SdkFlows : public testing_support::PublisherScratch<PelanSdk> {
 protected:
  void SetUp() override {
    testing_support::PublisherScratch<PelanSdk>::SetUp();
    publisher::Clients& c = publisher::clients();
    c.ids.rewardedUnit = "rw-unit";
    c.ids.interstitialUnit = "in-unit";
    c.ids.videoGameId = "1234";
    c.ids.developerId = "Dev One";
    c.ids.package = "com.kovra.test";
    c.adNetwork = &net;
    c.videoNetwork = &net;
    net.attach(*eng);
  }

  // The SDK object, started (its set-up has run).
  PelanSdk& startSdk() {
    // Created under another name, yet messages below find it as PelanSdk, because the component
    // renames its object.
    PelanSdk* sdk = eng->createObject("Services").addComponent<PelanSdk>();
    step();
    return *sdk;
  }
  // Counts 60 frames to a second. The added half rounds to the nearest frame: a product of 11.999
  // gives 12 frames, where a plain cast would give 11.
  void runFor(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
  bool toasted() { return logged("Toast: Sorry,video is not ready ,please wait !"); }

  DesktopAds net;
};

// With both networks ready the video network is used, shown by its "Showing ad now..." line. The
// ad network serves only when the other is not ready, and the toast appears when neither can play.
TEST_F(SdkFlows, ARewardedVideoPaysOnceFromWhicheverNetworkIsReady) {
  struct Case {
    const char* what;
    bool videoNetwork, adNetwork;
    const char* rewardedUnit;
    bool toast;
    int paid;
  } cases[] = {
      {"both ready", true, true, "rw-unit", false, 1},
      {"video network only", true, false, "rw-unit", false, 1},
      {"ad network only", false, true, "rw-unit", false, 1},
      {"neither", false, false, "rw-unit", true, 0},
      {"ad network loaded but no rewarded unit", false, true, "", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run by hand to give each case a new engine and new clients. net is a fixture member and is
    // not rebuilt, so both of its switches are set again in each case.
    TearDown();
    SetUp();
    publisher::clients().ids.rewardedUnit = c.rewardedUnit;
    net.setVideoNetworkReady(c.videoNetwork);
    net.setAdNetworkFill(c.adNetwork);
    startSdk();
    runFor(2);  // the rewarded video requested at set-up has loaded
    int paid = 0;
    PelanSdk::PlayVideo([&] { ++paid; });
    // Checked before any more frames: the video starts within the call itself or not at all.
    EXPECT_EQ(net.showing() == DesktopAds::Showing::Video, c.paid > 0);
    EXPECT_EQ(logged("Showing ad now..."), c.videoNetwork);
    runFor(DesktopAds::kVideoSeconds + 0.5);
    EXPECT_EQ(toasted(), c.toast);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(net.showing(), DesktopAds::Showing::Nothing);
    if (!*c.rewardedUnit) {
      EXPECT_FALSE(PelanSdk::videoAd->isLoaded()) << "nothing requested";
    }
  }
}

TEST_F(SdkFlows, APressBeforeTheVideoArrivedToastsAndALaterPressPlaysIt) {
  net.setVideoNetworkReady(false);
  startSdk();
  int paid = 0;
  // The video requested at set-up is still loading one frame later. This press gets the toast and
  // its callback is dropped, so the later total is 1, not 2.
  PelanSdk::PlayVideo([&] { ++paid; });
  EXPECT_TRUE(toasted());
  runFor(2);
  PelanSdk::PlayVideo([&] { ++paid; });
  runFor(DesktopAds::kVideoSeconds + 0.5);
  EXPECT_EQ(paid, 1);
  // Nothing is loaded after a show until the next press asks again.
  EXPECT_FALSE(PelanSdk::videoAd->isLoaded());
}

TEST_F(SdkFlows, TheRewardArrivesOffTheEngineThreadAndPaysOnItNextFrame) {
  // With the video network off, the show goes through the ad network, whose reward event comes
  // from a thread of its own.
  net.setVideoNetworkReady(false);
  startSdk();
  runFor(2);
  int paid = 0;
  std::thread::id where;
  PelanSdk::PlayVideo([&] {
    ++paid;
    where = std::this_thread::get_id();
  });
  while (net.showing() != DesktopAds::Showing::Nothing) step();
  // The video ended in this frame; its reward went out on the client's thread and waits for
  // the next frame's start.
  EXPECT_EQ(paid, 0);
  // The reward is handed over at the start of this frame, so game code called by it runs on the
  // engine's thread.
  step();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_NE(where, net.eventThreadId());
}

TEST_F(SdkFlows, AStoredAdNetworkCallbackRunsAtMostOncePerShow) {
  net.setVideoNetworkReady(false);
  startSdk();
  runFor(2);
  int paid = 0;
  PelanSdk::PlayVideo([&] { ++paid; });
  runFor(DesktopAds::kVideoSeconds + 0.5);
  ASSERT_EQ(paid, 1);
  // Called directly in place of a second event from the network. The stored callback was used up
  // by the first, so the late one finds nothing to pay.
  PelanSdk::OnRewardedVideoComplete();  // a late second reward event
  EXPECT_EQ(paid, 1);
}

TEST_F(SdkFlows, EachVideoNetworkResultRunsItsOwnCallbackAndThenContinue) {
  struct Case {
    ads::ShowResult result;
    const char* line;
    const char* ran;
  } cases[] = {
      {ads::ShowResult::Finished, "The ad was successfully shown.", "finished continue "},
      {ads::ShowResult::Skipped, "The ad was skipped before reaching the end.",
       "skipped continue "},
      {ads::ShowResult::Failed, "The ad failed to be shown.", "failed continue "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TearDown();
    SetUp();
    // Set again in each pass, since net keeps the last result across the rebuilt engine.
    net.setResult(c.result);
    startSdk();
    // Collects names in the order they run: a skipped video must give "skipped continue ", with
    // the result's callback first and continue last.
    std::string ran;
    PelanSdk::ShowAd(
        "rewardedVideo", [&] { ran += "finished "; }, [&] { ran += "skipped "; },
        [&] { ran += "failed "; }, [&] { ran += "continue "; });
    runFor(DesktopAds::kVideoSeconds + 0.5);
    EXPECT_EQ(ran, c.ran);
    EXPECT_TRUE(logged(c.line));
  }
}

TEST_F(SdkFlows, SkippingTheVideoPaysNothing) {
  startSdk();
  int paid = 0;
  PelanSdk::PlayVideo([&] { ++paid; });
  runFor(1);
  ASSERT_EQ(net.showing(), DesktopAds::Showing::Video);
  // Pressed 1 s into the video. The remaining time is then run in full, to show that no reward
  // arrives where the video would have ended.
  obj("AdSkip").getComponent<engine::Button>()->click();
  runFor(DesktopAds::kVideoSeconds);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(logged("The ad was skipped before reaching the end."));
}

// The callbacks belong to the SDK and not to a single show. The second request cannot start a
// video but still stores its callback, so the first video, already running, ends by calling the
// second one.
TEST_F(SdkFlows, AZoneThatIsNotReadyStillReplacesTheCallbacksAndNamesDefault) {
  startSdk();
  int first = 0, second = 0;
  PelanSdk::ShowAd("", [&] { ++first; });
  net.setVideoNetworkReady(false);
  PelanSdk::ShowAd("", [&] { ++second; });
  EXPECT_TRUE(logged("Unable to show ad. The ad placement zone default is not ready."));
  runFor(DesktopAds::kVideoSeconds + 0.5);
  EXPECT_EQ(first, 0) << "the second request replaced the first one's callback";
  EXPECT_EQ(second, 1);
}

// No callback is handed in, so the end of the video must cope with having none to run.
TEST_F(SdkFlows, ShowInterstitialAndVideoAdPlaysWithoutAReward) {
  startSdk();
  PelanSdk::Instance()->ShowInterstitialAndVideoAd();
  EXPECT_EQ(net.showing(), DesktopAds::Showing::Video);
  runFor(DesktopAds::kVideoSeconds + 0.5);
  EXPECT_TRUE(logged("The ad was successfully shown."));
}

TEST_F(SdkFlows, InterstitialsAreRequestedFirstShownLaterAndRequestedAgainOnClose) {
  net.setAutoClose(false);  // as in a window: the player closes it
  PelanSdk& sdk = startSdk();
  EXPECT_FALSE(PelanSdk::interstitialAd->isLoaded()) << "nothing is requested at set-up";
  // Nothing is loaded yet, so this call only starts a request. A caller sees an interstitial on a
  // later call, once the load time has passed.
  sdk.ShowInterstitial();
  EXPECT_EQ(net.showing(), DesktopAds::Showing::Nothing) << "the first call only requests";
  runFor(DesktopAds::kLoadSeconds + 0.2);
  ASSERT_TRUE(PelanSdk::interstitialAd->isLoaded());
  sdk.ShowInterstitial();
  EXPECT_EQ(net.showing(), DesktopAds::Showing::HouseAd);
  EXPECT_TRUE(obj("AdHouseCard").activeInHierarchy());
  runFor(20);
  EXPECT_EQ(net.showing(), DesktopAds::Showing::HouseAd) << "waits for the player";
  // Only this click ends the card, as automatic closing is off. It also starts the next request,
  // which is why a second load time is run below.
  obj("AdClose").getComponent<engine::Button>()->click();
  EXPECT_EQ(net.showing(), DesktopAds::Showing::Nothing);
  runFor(DesktopAds::kLoadSeconds + 0.2);
  EXPECT_TRUE(PelanSdk::interstitialAd->isLoaded()) << "closing requested the next one";
}

TEST_F(SdkFlows, TheCoolDownReadsMinutesAndSecondsAndIsStoredInOneFormat) {
  auto t0 = PelanSdk::Clock::from_time_t(1800000000);
  auto nowAt = t0;
  // The replaced clock reads nowAt by reference, so adding to the variable moves the SDK's time
  // without any waiting.
  PelanSdk::now = [&] { return nowAt; };
  startSdk();
  // Stores the moment one hour after t0. The 3600 s left show as 00:00, because the text has no
  // place for hours; one second later 3599 s show as 59:59.
  PelanSdk::SetLastWatchTime();
  EXPECT_EQ(PelanSdk::GetCoolingDownTime(), "00:00") << "a full hour left shows no hours";
  nowAt += std::chrono::seconds(1);
  EXPECT_EQ(PelanSdk::GetCoolingDownTime(), "59:59");
  EXPECT_FALSE(PelanSdk::IsCoolingDownOver());
  EXPECT_EQ(memory.getString("watchVideoTime", ""), "2027-01-15T09:00:00Z");
  // 3601 s have passed since the watch, one second beyond the hour.
  nowAt += std::chrono::seconds(3600);
  EXPECT_TRUE(PelanSdk::IsCoolingDownOver());
}

// Another date format, no text, month 13 and trailing characters are all refused, and the next
// watch time becomes the current time, so a bad setting does not lock the player out.
TEST_F(SdkFlows, AStoredTimeThatDoesNotParseCountsAsNow) {
  auto t0 = PelanSdk::Clock::from_time_t(1800000000);
  PelanSdk::now = [&] { return t0; };
  for (const char* text :
       {"12/30/2026 1:05:09 PM", "", "2027-13-01T00:00:00Z", "2027-01-15T08:00:00Z trailing"}) {
    // Reopens the set-up, which otherwise runs once, so that OnInit reads the stored text again.
    PelanSdk::IsAdInitDone = false;
    memory.setString("watchVideoTime", text);
    // Cleared, so that the value from the previous text cannot pass for a new result.
    PelanSdk::nextWatchDateTime = {};
    // Only the first pass has to create the object; later ones repeat the set-up on the same
    // instance.
    PelanSdk::Instance() ? PelanSdk::Instance()->OnInit() : (void)startSdk();
    EXPECT_EQ(PelanSdk::nextWatchDateTime, t0) << text;
  }
  PelanSdk::IsAdInitDone = false;
  memory.setString("watchVideoTime", "2027-01-15T09:00:00Z");
  PelanSdk::Instance()->OnInit();
  // A well-formed time is taken as it stands, one hour ahead, which shows that the fallback is not
  // used for everything.
  EXPECT_EQ(PelanSdk::nextWatchDateTime, t0 + std::chrono::hours(1));
}

TEST_F(SdkFlows, OnlyOperationsMarkedAsMessagesAnswerTheAndroidSide) {
  startSdk();
  EXPECT_TRUE(android::deliverMessage(*eng, "PelanSdk", "VideoSuc", ""));
  EXPECT_TRUE(android::deliverMessage(*eng, "PelanSdk", "ReleaseSdk", ""));
  EXPECT_TRUE(android::deliverMessage(*eng, "PelanSdk", "ToastTextTest", "hi"));
  EXPECT_TRUE(logged("Video Suc!!!"));
  EXPECT_TRUE(logged("OnDestroy!"));
  // Reachable as buttons, not from outside.
  for (const char* op : {"OnInit", "ShowInterstitial", "OpenMoreGame", "NoSuchThing"})
    EXPECT_FALSE(android::deliverMessage(*eng, "PelanSdk", op, "")) << op;
  // OpenMoreGame was among the refused names; an empty list shows that it did not run despite the
  // false answer.
  EXPECT_TRUE(opened.empty());
}

// The space in the developer id must become %20 in the link. The package goes in as it is.
TEST_F(SdkFlows, TheDeveloperPageOpensThroughTheOpenerWithTheIdEncoded) {
  PelanSdk& sdk = startSdk();
  sdk.OpenMoreGame();
  sdk.RateApp();
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://store.example.com/store/apps/developer?id=Dev%20One",
                        "https://store.example.com/store/apps/details?id=com.kovra.test"}));
}

TEST_F(SdkFlows, TheSetUpRunsOncePerProcess) {
  startSdk();
  ads::RewardedVideo* first = PelanSdk::videoAd.get();
  PelanSdk::Instance()->OnInit();
  // A second set-up would replace the video object and lose what it had loaded. The same pointer
  // shows that the repeated call did nothing.
  EXPECT_EQ(PelanSdk::videoAd.get(), first);
  EXPECT_TRUE(PelanSdk::isInitialized());
}

}  // namespace
