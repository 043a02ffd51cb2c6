#include "publisher/PelanSdk.h"

#include "platform/engine/Engine.h"

namespace publisher {

engine::Ptr<PelanSdk> PelanSdk::_instance;

void PelanSdk::resetShared() { _instance = nullptr; }

PelanSdk* PelanSdk::Instance() {
  if (!_instance && engine::Engine::exists())
    _instance = engine::Ptr<PelanSdk>(engine::Engine::current().findObjectOfType<PelanSdk>());
  return _instance.get();
}

void PelanSdk::Awake() {
  // The Android side sends its messages to this name.
  gameObject().setName("PelanSdk");
  if (_instance && _instance.get() != this) {
    engine().destroy(gameObject());
    return;
  }
  _instance = engine::Ptr<PelanSdk>(this);
  engine().dontDestroyOnLoad(gameObject());
}

void PelanSdk::Start() {
  if (_instance.get() == this) OnInit();
}

// Ad clients are not part of this build: no ad is loaded, so nothing is shown.
void PelanSdk::OnInit() { VarekDebug::Log("PelanSdk.OnInit"); }

void PelanSdk::ShowInterstitial() { VarekDebug::Log("ShowInterstitial: no interstitial loaded"); }

void PelanSdk::PlayVideo(std::function<void()> onComplete) {
  // No video source is ever ready here, so the callback never runs.
  (void)onComplete;
  VarekDebug::Log("PlayVideo: no video ready");
}

// The quit dialog is not part of this build: there is nothing to show.
void PelanSdk::OnQuitGame() { VarekDebug::Log("OnQuitGame"); }

}  // namespace publisher
