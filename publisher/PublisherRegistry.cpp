/*
 * Ties the publisher classes to the engine and gives tests a clean start. One function adds each
 * component class to the registry under its own name; the other calls resetShared on the classes
 * whose static fields outlive a scene.
 */
#include "publisher/PublisherRegistry.h"

#include "publisher/config/AdIDs.h"
#include "publisher/config/KovraAdsManager.h"
#include "publisher/config/KovraPopupAd.h"
#include "publisher/config/MenuAdButtonHandler.h"
#include "publisher/config/SpriteButtonLeftPos3.h"
#include "publisher/config/SpriteButtonLeftPos4.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/dialogs/PromotionPanels.h"
#include "publisher/dialogs/QuitGameNormal.h"
#include "publisher/sdk/PelanSdk.h"
#include "publisher/sdk/StartUp.h"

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

// A class with static fields needs its own call here, or its old values reach the next test.
// KovraPopupAd keeps its state in its objects and so has none.
void resetPublisherShared() {
  PelanSdk::resetShared();
  QuitGameNormal::resetShared();
  MoreGames::resetShared();
  UISdkInterstitial::resetShared();
  // Remote configuration, promotions and the bridge.
  AdIDs::resetShared();
  // This class, KovraReadXML and KovraAdsManager form one inheritance chain, but none of their
  // resetShared functions calls its base's, so each needs its own line.
  KovraMoreGames::resetShared();
  KovraReadXML::resetShared();
  KovraAdsManager::resetShared();
  SpriteButtonLeftPos3::resetShared();
}

}  // namespace publisher
