#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ads {

// The outside ad clients as the publisher layer reaches them. Like the real ones, they deliver
// their events (results, rewards, closes) on a thread of their own: a listener must hand its
// work to the engine's thread itself.

enum class ShowResult { Finished, Skipped, Failed };

// The video network: placements that are ready or not, a show that ends finished, skipped or
// failed.
class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // An empty placement is the network's default one.
  virtual bool isReady(const std::string& placement) = 0;
  virtual void show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
  virtual bool isShowing() = 0;
  virtual bool isSupported() = 0;
  virtual bool isInitialized() = 0;
};

// The ad network's rewarded video.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // The reward event's listener; setting it again replaces it, so it is never subscribed twice.
  virtual void setOnRewarded(std::function<void()> listener) = 0;
  virtual void load(const std::string& adUnitId) = 0;
  virtual bool isLoaded() = 0;
  // Loaded: shows it; not loaded: requests a new one.
  virtual void show() = 0;
};

// The ad network's interstitial, for one ad unit.
class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void setOnClosed(std::function<void()> listener) = 0;
  virtual void load() = 0;
  virtual bool isLoaded() = 0;
  virtual void show() = 0;
};

class Banner {
 public:
  virtual ~Banner() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual std::unique_ptr<RewardedVideo> createRewardedVideo() = 0;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
  // A smart-size banner at the bottom of the screen, its ad requested at once.
  virtual std::unique_ptr<Banner> createBanner(const std::string& adUnitId) = 0;
};

}  // namespace ads
