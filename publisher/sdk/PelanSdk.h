#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdClients.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace publisher {

// The publisher services' single service object and the game's one door to them: interstitials,
// rewarded videos and the quit dialog. The Android side addresses it by its object name.
class PelanSdk : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  using Clock = std::chrono::system_clock;

  engine::TemplateRef moregameObj;
  static std::unique_ptr<ads::Interstitial> interstitialAd;
  static std::unique_ptr<ads::RewardedVideo> videoAd;
  static std::unique_ptr<ads::Banner> bannerView;
  std::string adBannerId;
  std::string adUnitId;
  std::string videoGameId;
  static std::string rewardedUnitId;
  // The ad network's completion callback: taken (and so cleared) by the reward it pays for.
  static Action adNetworkCallback;
  static Action _handleFinished, _handleSkipped, _handleFailed, _onContinue;
  static Clock::time_point nextWatchDateTime;
  static const std::string watchVideoTimeTag;
  static float collingDownTime;
  static engine::Ptr<PelanSdk> _instance;
  static bool IsAdInitDone;
  engine::Ptr<engine::GameObject> curMoreGameObj;
  std::string dev_name;

  static constexpr const char* kPlacement = "rewardedVideo";
  static constexpr const char* kNotReady = "Sorry,video is not ready ,please wait !";
  // Where "now" comes from (tests set their own).
  static std::function<Clock::time_point()> now;

  static void resetShared();

  // The registered instance; when none is registered, the first active one in the scene.
  static PelanSdk* Instance();

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Awake() override;
  void Start() override;

  // ---- the game's four ----
  // Asks for a full-screen ad; returns at once, the caller learns nothing of the outcome.
  void ShowInterstitial();
  // Plays a rewarded video; `onComplete` runs later on the main thread, once, only when a video
  // was watched to the end.
  static void PlayVideo(Action onComplete);
  // Shows the quit confirmation dialog.
  void OnQuitGame();

  // ---- set-up and video ----
  void OnInit();
  static void ShowVideoAd(Action handleFinished);
  static bool IsReady(const std::string& zone);
  static bool IsReady();
  static bool IsVideoReady();
  static bool isShowing();
  static bool isSupported();
  static bool isInitialized();
  static void ShowAd();
  static void ShowAd(const std::string& zone);
  static void ShowAd(const std::string& zone, Action handleFinished);
  static void ShowAd(const std::string& zone, Action handleFinished, Action handleSkipped);
  static void ShowAd(const std::string& zone, Action handleFinished, Action handleSkipped,
                     Action handleFailed);
  static void ShowAd(const std::string& zone, Action handleFinished, Action handleSkipped,
                     Action handleFailed, Action onContinue);
  static void HandleShowResult(ads::ShowResult result);
  void ShowInterstitialAndVideoAd();
  void InitAd();

  // ---- banners, cool-down, toast ----
  void CreateBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void CloseBanner();
  static void SetLastWatchTime();
  static bool IsCoolingDownOver();
  static std::string GetCoolingDownTime();
  static void showToast(const std::string& msg);

  // ---- store pages and the messages from the Android side ----
  void RateApp();
  void OpenMoreGame();
  void CloseMoreGame() {}
  void CloseQuitGame() {}
  void VideoSuc();
  void TestVideoSuc();
  void ReleaseSdk();
  void OnExit() {}
  void ToastTextTest(const std::string&) {}

  // The reward and closed events, on the engine's thread.
  static void OnRewardedVideoComplete();
  static void OnAdClosed();

 private:
  static void InitVideoAd(const std::string& gameId);
  static void CreateVideoAd();
  static void RequestRewardedVideo();
  void CreateInterstitialAd();
  static void LoadInterstitialAd();
};

// The publisher layer's log: its messages are dropped.
struct VarekDebug {
  static void Log(const std::string&) {}
  static void Log(const std::string&, const void*) {}
  static void LogError(const std::string&) {}
  static void LogError(const std::string&, const void*) {}
  static void LogError(const std::exception&) {}
  static void LogException(const std::exception&) {}
  static void LogWarning(const std::string&) {}
  static void LogWarning(const std::string&, const void*) {}
  static void print(const std::string&) {}
};

// "2026-12-30T13:05:09Z" and back; a text that does not parse gives nothing.
std::string isoTime(PelanSdk::Clock::time_point t);
bool parseIsoTime(const std::string& text, PelanSdk::Clock::time_point& out);
// The store's page of a package, and the publisher's page.
std::string storeDetailsUrl(const std::string& package);
std::string storeDeveloperUrl(const std::string& developerId);

}  // namespace publisher
