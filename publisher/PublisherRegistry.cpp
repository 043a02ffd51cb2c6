#include "publisher/PublisherRegistry.h"

#include "publisher/MoreGames.h"
#include "publisher/PelanSdk.h"
#include "publisher/PromotionPanels.h"
#include "publisher/QuitGameNormal.h"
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
}

void resetPublisherShared() {
  PelanSdk::resetShared();
  QuitGameNormal::resetShared();
  MoreGames::resetShared();
  UISdkInterstitial::resetShared();
}

}  // namespace publisher
