#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

using engine::GameObject;
using engine::Ptr;
using engine::TemplateRef;

// Switches the tutorial's scenes after the trainee's scripted knock-down: the first cut-scene
// with the eye overlay, the second after the get-up, then the ring with the completion panel.
class TutorialManager : public engine::Behaviour {
 public:
  Ptr<GameObject> BGM;
  Ptr<GameObject> Hearbeatsound;
  Ptr<GameObject> Audience;
  Ptr<GameObject> refreecutscene1;
  Ptr<GameObject> refreecutscene2;
  Ptr<GameObject> playertut;
  Ptr<GameObject> enemytut;
  Ptr<GameObject> playercamera;
  TemplateRef eyesUI;
  Ptr<GameObject> refree;
  Ptr<GameObject> TutorialComplete;
  Ptr<GameObject> continueaftertrained;
  static Ptr<TutorialManager> tutmng;

  static void resetShared();
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void refreefirstcutscene();
  void refreesecondcutscene();
  void restarttut();
};

}  // namespace game
