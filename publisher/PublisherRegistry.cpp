#include "publisher/PublisherRegistry.h"

#include "publisher/AdIDs.h"
#include "publisher/KovraAdsManager.h"
#include "publisher/KovraPopupAd.h"
#include "publisher/MenuAdButtonHandler.h"
#include "publisher/MoreGames.h"
#include "publisher/PelanSdk.h"
#include "publisher/PromotionPanels.h"
#include "publisher/QuitGameNormal.h"
#include "publisher/SpriteButtonLeftPos3.h"
#include "publisher/SpriteButtonLeftPos4.h"
#include "publisher/StartUp.h"

namespace publisher {

void registerPublisherComponents(engine::ComponentRegistry& r) {
  r.add<PelanSdk>("PelanSdk");
  r.add<QuitGameNormal>("QuitGameNormal");
  r.add<RateMoreGame>("RateMoreGame");
  r.add<PanelMask>("PanelMask");
  r.add<MoreGames>("MoreGames");
  r.add<UISdkInterstitial>("UISdkInterstitial");
  r.add<ScrollViewController>("ScrollViewController");
  r.add<UISdkMoreGame>("UISdkMoreGame");
  r.add<StartUp>("StartUp");
  // Remote configuration, promotions and the bridge.
  r.add<AdIDs>("AdIDs");
  r.add<KovraMoreGames>("KovraMoreGames");
  r.add<KovraReadXML>("KovraReadXML");
  r.add<KovraAdsManager>("KovraAdsManager");
  r.add<MenuAdButtonHandler>("MenuAdButtonHandler");
  r.add<KovraPopupAd>("KovraPopupAd");
  r.add<SpriteButtonLeftPos4>("SpriteButtonLeftPos4");
  r.add<SpriteButtonLeftPos3>("SpriteButtonLeftPos3");
}

void resetPublisherShared() {
  PelanSdk::resetShared();
  QuitGameNormal::resetShared();
  MoreGames::resetShared();
  UISdkInterstitial::resetShared();
  // Remote configuration, promotions and the bridge.
  AdIDs::resetShared();
  KovraMoreGames::resetShared();
  KovraReadXML::resetShared();
  KovraAdsManager::resetShared();
  SpriteButtonLeftPos3::resetShared();
}

}  // namespace publisher
