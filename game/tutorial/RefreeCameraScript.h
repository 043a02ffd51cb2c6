#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

using engine::GameObject;
using engine::Ptr;

// The tutorial's knocked-down view: the blur that the eye circles clear step by step, and the
// get-up that hands back to the tutorial manager. The eye circles of the get-up game
// (match/KnockdownView) drive this view in the tutorial and the match's view otherwise.
class RefreeCameraScript : public engine::Behaviour {
 public:
  Ptr<GameObject> UIeyes;  // not read
  Ptr<GameObject> tutorialManager;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Update() override;

  void removeblur();
  void resetblur();
  void getup();
  void refreecutscene();
};

}  // namespace game
