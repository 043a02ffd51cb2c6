#pragma once

#include <chrono>

#include "platform/engine/Object.h"
#include "publisher/config/AdDetails.h"
#include "publisher/config/KovraReadXML.h"

namespace publisher {

enum class GameState {
  MENU = 1,
  GAME_PLAY = 2,
  LEVEL_COMPLETE = 3,
  LEVEL_FAIL = 4,
  SETTINGS = 5,
  STORE_PAGE = 6,
  LEVEL_SELECTION = 7,
  OTHERS = 8,
};

// The publisher layer's start-up object: in the start-up scene, kept across every load. It
// reads the setup document, fetches the remote configuration and moves on to the main scene.
class KovraAdsManager : public KovraReadXML {
 public:
  KovraAdsManager() : KovraReadXML() {}

  static KovraAdsManager* Instance();

  void Awake() override;
  void Start() override;

  // Placeholders: the pop-up ads are not shown by this layer.
  void ShowAd(GameState currentState) { (void)currentState; }
  void ShowPopupAd(GameState currentState) { (void)currentState; }
  void InstantiatePopupAd(AdDetails adDetails, bool isLeftOn, bool isRightOn) {
    (void)adDetails;
    (void)isLeftOn;
    (void)isRightOn;
  }
  void ShowPopupAd() {}
  void HidePopupAd() {}

  static bool IsAdmobReadyToDisplay;
  static engine::Ptr<KovraAdsManager> _instance;
  std::chrono::system_clock::time_point adShownTime;

  static void resetShared();
};

}  // namespace publisher
