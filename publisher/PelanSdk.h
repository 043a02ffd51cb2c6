#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace publisher {

// The publisher services' single service object and the game's one door to them: interstitials,
// rewarded videos and the quit dialog. The Android side addresses it by its object name.
class PelanSdk : public engine::Behaviour {
 public:
  static engine::Ptr<PelanSdk> _instance;
  static void resetShared();

  // The registered instance; when none is registered, the first active one in the scene.
  static PelanSdk* Instance();

  void Awake() override;
  void Start() override;

  // Asks for a full-screen ad; returns at once, the caller learns nothing of the outcome.
  void ShowInterstitial();
  // Plays a rewarded video; `onComplete` runs later on the main thread, once, only when a video
  // was watched to the end.
  static void PlayVideo(std::function<void()> onComplete);
  // Shows the quit confirmation dialog.
  void OnQuitGame();

  void OnInit();
};

// The publisher layer's log: its messages are dropped.
struct VarekDebug {
  static void Log(const std::string&) {}
  static void LogError(const std::string&) {}
};

}  // namespace publisher
