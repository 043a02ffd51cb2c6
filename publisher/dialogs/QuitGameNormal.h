#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace publisher {

// The quit confirmation dialog: quit, close, rate, and the publisher's page.
class QuitGameNormal : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> quitgameObj;
  static engine::Ptr<QuitGameNormal> _instance;
  static void resetShared() { _instance = nullptr; }

  static QuitGameNormal* Instance() { return _instance.get(); }
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Awake() override;
  void Start() override { _instance = engine::Ptr<QuitGameNormal>(this); }

  void ShowUI();
  void UnShowUI();
  void RateApp();
  void MoreGame();
  void QuitGame();
};

// Turns the back key on its screen into the quit dialog; rate and more-games buttons.
class RateMoreGame : public engine::Behaviour {
 public:
  BOXING_OPERATIONS;
  void Update() override;
  void OnQuit();
  void RateUs();
  void OpenMoreGame();
};

// A dimming mask on while any publisher panel is showing.
class PanelMask : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> popad, moreGame, quitGame, mask;
  void describe(engine::Fields& f) override;
  void Update() override;
};

}  // namespace publisher
