/*
 * Turns touches on the menu ad into calls on the ads manager. Each Update casts a ray from the
 * first touch through MainCamera and, while the pointer is down, compares the struck object with
 * the picture and the close button.
 */
#include "publisher/config/MenuAdButtonHandler.h"

#include "platform/engine/Engine.h"
#include "publisher/config/KovraAdsManager.h"
#include "publisher/sdk/PelanSdk.h"

namespace publisher {

namespace {
constexpr float kRayLength = 1000;
}

void MenuAdButtonHandler::describe(engine::Fields& f) {
  FIELD(MainCamera);
  FIELD(MenuAd);
  FIELD(CloseButton);
}

void MenuAdButtonHandler::Start() {
  if (!MainCamera) MainCamera = engine::Camera::main(engine());
}

void MenuAdButtonHandler::Update() {
  // Its actions run on the ads manager; without one the ad cannot move on.
  KovraAdsManager* manager = KovraAdsManager::Instance();
  if (!manager) return;
  // While either panel is showing, touches are ignored, so a tap meant for it does not also work
  // the ad.
  if (manager->IsMoreGamesShowing || manager->IsExitShowing) return;
  const engine::Input& in = engine().input();
  if (in.touches().empty()) return;
  engine::Vec2 p = in.touches().front().position;
  touchPosition = {p.x, p.y, 0};
  ray = MainCamera->screenPointToRay(p);
  const bool struck = engine().physics().raycast(ray.origin, ray.direction, kRayLength, hit);
  if (!struck || !in.pointer().down) return;
  // Stored for any collider struck, before it is known which one.
  engine().store().setInt("displayed", 1);
  engine::GameObject* what = &hit.collider->gameObject();
  if (MenuAd && what == MenuAd.get()) {
    VarekDebug::Log("MenuAd Clicked");
    manager->LoadMarketURL();
  } else if (CloseButton && what == CloseButton.get()) {
    VarekDebug::Log("Closed Menu Ad");
    gameObject().setActive(false);
    manager->CloseMenuAd();
  }
}

}  // namespace publisher
