#include "app/Outside.h"

#include <mutex>

#include "platform/android/Messages.h"
#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/PelanSdk.h"

namespace app {

// The engine while this run lasts, for work from other threads.
struct Outside::EngineLink {
  std::mutex mutex;
  engine::Engine* engine = nullptr;
};

Outside::Outside(engine::Engine& e, const Setup& s,
                 const std::function<void(const std::string&)>& say)
    : engine_(e), link_(std::make_shared<EngineLink>()) {
  link_->engine = &e;
  publisher::Clients& c = publisher::clients();
  c = publisher::Clients{};
  std::string error;
  if (!publisher::ServiceIds::load(s.idsFile, c.ids, error))
    say(error + "; the ad networks, attribution and store links are off");

  auto write = [&e](const std::string& text) { e.write(text); };
  // A page that cannot be opened is told in a toast, once for each: at once when no opener
  // program starts, or later, from the opener's thread, when it finds no browser. Either way it
  // goes through the engine's queue, while the engine is there.
  auto cannotOpen = [link = link_] {
    std::lock_guard lock(link->mutex);
    if (engine::Engine* en = link->engine)
      en->mainThread().post([en] { android::ToastOverlay::show(*en, kCannotOpen); });
  };
  // Headless there is no desktop to show a browser on: the address is only logged.
  android::UrlOpener::Launch launch = s.launch;
  if (!launch && s.headless) launch = [](const std::vector<std::string>&) { return true; };
  if (!launch) launch = android::UrlOpener::systemLauncher(cannotOpen);
  opener_ = std::make_unique<android::UrlOpener>(c.ids.storeScheme, launch, write, cannotOpen);
  if (s.clock) opener_->setClock(s.clock);
  e.onOpenUrl = [this](const std::string& url) { opener_->open(url); };
  // The same page as the quit dialog's RATE US, for the game's own rate panel.
  e.ownStorePage = publisher::storeDetailsUrl(c.ids.package);

  android_ = std::make_unique<android::DesktopAndroid>(c.ids.package, *opener_, s.minimise);
  // The promotion web view shows the publisher's page and tells the ads manager's object when
  // it is closed.
  android_->setWebView(publisher::storeDeveloperUrl(c.ids.developerId), "KovraAdsManager");
  android_->setClipboard(s.clipboard);

  ads::Mode mode = ads::Mode::Ready;
  ads::parseMode(s.adsMode, mode);
  ads_ = std::make_unique<ads::DesktopAds>(mode);
  ads_->setAutoClose(s.headless);
  ads_->setHouseAd([] { return publisher::MoreGames::promotionPanel(); });
  ads_->attach(e);

  attribution_ = std::make_unique<attribution::LocalAttribution>(
      [&e](const std::string& object, const std::string& op, const std::string& text) {
        android::sendMessage(e, object, op, text);
      },
      write);

  c.android = android_.get();
  c.adNetwork = ads_.get();
  c.videoNetwork = ads_.get();
  c.attribution = attribution_.get();
}

Outside::~Outside() {
  {
    std::lock_guard lock(link_->mutex);
    link_->engine = nullptr;
  }
  engine_.onOpenUrl = nullptr;
  engine_.ownStorePage.clear();
  publisher::Clients& c = publisher::clients();
  c.android = nullptr;
  c.adNetwork = nullptr;
  c.videoNetwork = nullptr;
  c.attribution = nullptr;
}

}  // namespace app
