#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdClients.h"
#include "platform/ads/EventThread.h"
#include "platform/engine/Object.h"

namespace engine {
class Engine;
class GameObject;
class Label;
class Image;
}  // namespace engine

namespace ads {

class AdPanel;

// How the desktop clients answer, for tests and the command line (--ads).
enum class Mode {
  Ready,  // videos ready and watched to the end, ads loaded
  None,   // nothing ever ready or loaded
  Fail,   // videos ready but every show fails
  Skip,   // videos ready, each skipped by itself
};
bool parseMode(const std::string& text, Mode& out);

// Both ad networks on the desktop. A "video" is a full-screen panel counting down with a skip
// control; the interstitial is a house ad with a close control. Headless the panels count down
// in run time all the same and end by themselves. Events go out on the client's own thread.
class DesktopAds : public VideoNetwork, public AdNetwork {
 public:
  static constexpr float kVideoSeconds = 5;
  static constexpr float kLoadSeconds = 1;
  // A house ad left open headless closes by itself after this long.
  static constexpr float kHouseAdSeconds = 8;

  explicit DesktopAds(Mode mode = Mode::Ready);
  ~DesktopAds() override;

  void setMode(Mode m);
  void setVideoNetworkReady(bool on) { videoReady_ = on; }
  void setAdNetworkFill(bool on) { fill_ = on; }
  void setResult(ShowResult r) { result_ = r; }
  // Headless: the panels close by themselves; in a window the player closes a house ad.
  void setAutoClose(bool on) { autoClose_ = on; }
  // The house ad the interstitial shows: a panel switched on and watched until it goes off.
  // When it gives null, the client's own card shows.
  void setHouseAd(std::function<engine::GameObject*()> f) { houseAd_ = std::move(f); }

  // Puts the panels into the engine, above every scene. Before the first frame.
  void attach(engine::Engine& e);

  // VideoNetwork
  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) override;
  void show(const std::string& placement, std::function<void(ShowResult)> onResult) override;
  bool isShowing() override { return showing_ != Showing::Nothing; }
  bool isSupported() override { return true; }
  bool isInitialized() override { return initialized_; }

  // AdNetwork
  std::unique_ptr<RewardedVideo> createRewardedVideo() override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<Banner> createBanner(const std::string& adUnitId) override;

  enum class Showing { Nothing, Video, HouseAd };
  Showing showing() const { return showing_; }
  float secondsLeft() const { return left_; }
  std::thread::id eventThreadId() const { return events_.id(); }

  // The panels' controls.
  void skip();
  void close();
  // Every frame, with the frame's run time.
  void tick(float seconds);

  struct Loadable;

 private:
  enum class Source { VideoNetwork, Rewarded, Interstitial };
  void begin(Source s, std::function<void(ShowResult)> onResult, std::shared_ptr<Loadable> ad);
  void end(ShowResult r);
  void refreshPanel();

  EventThread events_;
  std::atomic<bool> videoReady_{true}, fill_{true};
  std::atomic<ShowResult> result_{ShowResult::Finished};
  bool autoClose_ = true;
  bool initialized_ = false;
  std::function<engine::GameObject*()> houseAd_;
  std::vector<std::weak_ptr<Loadable>> loadables_;

  Showing showing_ = Showing::Nothing;
  Source source_ = Source::VideoNetwork;
  float left_ = 0;
  std::function<void(ShowResult)> onResult_;
  std::shared_ptr<Loadable> current_;
  engine::Ptr<engine::GameObject> house_;  // the scene's house-ad panel while it shows

  engine::Ptr<AdPanel> panel_;
  engine::Ptr<engine::GameObject> videoPanel_, cardPanel_;
  engine::Label* countdown_ = nullptr;
  engine::Image* progress_ = nullptr;
};

}  // namespace ads
