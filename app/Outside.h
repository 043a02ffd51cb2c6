#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/DesktopAds.h"
#include "platform/android/DesktopAndroid.h"
#include "platform/android/UrlOpener.h"
#include "platform/attribution/LocalAttribution.h"

namespace engine {
class Engine;
}

namespace app {

// The desktop's outside clients for one run, handed to the publisher layer while they live.
class Outside {
 public:
  struct Setup {
    std::string idsFile;  // the account identifiers' settings file
    std::string adsMode = "ready";
    bool headless = true;
    std::function<void()> minimise;                     // the window's; empty headless
    std::function<void(const std::string&)> clipboard;  // the window's; empty headless
    // How an address is handed to the desktop; empty: the system's opener program (headless:
    // none, the address is only logged).
    android::UrlOpener::Launch launch;
    android::UrlOpener::Clock clock;  // empty: the steady clock
  };

  // After the engine exists, before the first scene loads.
  Outside(engine::Engine& e, const Setup& s, const std::function<void(const std::string&)>& say);
  ~Outside();
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;

  ads::DesktopAds& ads() { return *ads_; }

  // What the player is told when a page cannot be opened.
  static constexpr const char* kCannotOpen = "Could not open the browser";

 private:
  struct EngineLink;
  engine::Engine& engine_;
  // Held by the opener's threads too, which may end after this run.
  std::shared_ptr<EngineLink> link_;
  std::unique_ptr<android::UrlOpener> opener_;
  std::unique_ptr<android::DesktopAndroid> android_;
  std::unique_ptr<ads::DesktopAds> ads_;
  std::unique_ptr<attribution::LocalAttribution> attribution_;
};

}  // namespace app
