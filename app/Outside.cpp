#include "app/Outside.h"

#include "platform/android/Messages.h"
#include "platform/engine/Engine.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/PelanSdk.h"

namespace app {

Outside::Outside(engine::Engine& e, const Setup& s,
                 const std::function<void(const std::string&)>& say)
    : engine_(e) {
  publisher::Clients& c = publisher::clients();
  c = publisher::Clients{};
  std::string error;
  if (!publisher::ServiceIds::load(s.idsFile, c.ids, error))
    say(error + "; the ad networks, attribution and store links are off");

  auto write = [&e](const std::string& text) { e.write(text); };
  // Headless there is no desktop to show a browser on: the address is only logged.
  android::UrlOpener::Launch launch = s.launch;
  if (!launch && s.headless) launch = [](const std::vector<std::string>&) { return true; };
  if (!launch) launch = android::UrlOpener::systemLauncher();
  opener_ = std::make_unique<android::UrlOpener>(c.ids.storeScheme, launch, write);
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
  engine_.onOpenUrl = nullptr;
  engine_.ownStorePage.clear();
  publisher::Clients& c = publisher::clients();
  c.android = nullptr;
  c.adNetwork = nullptr;
  c.videoNetwork = nullptr;
  c.attribution = nullptr;
}

}  // namespace app
