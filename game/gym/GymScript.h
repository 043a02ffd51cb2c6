#pragma once

#include "game/gym/GymEffects.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace game {

// The weight lift: taps during a lift window of three clock ticks fill the lift bar; 0.4 s after
// the window closes the lift is rated by the bar, the boxer lifts and the workout's progress
// grows by 0.05. The next window opens 2 s after the lift.
class GymScript : public engine::Behaviour {
 public:
  float Milli = 0;
  float seconds = 0;  // ticks left in the lift window
  float Minutes = 0;  // whole minutes of the window; 0 gives three ticks
  engine::ClipRef punchhit;
  engine::Ptr<engine::AudioSource> gethitaudiosource;
  engine::Ptr<engine::Image> kickbar;            // the workout's progress
  engine::Ptr<engine::Image> dumbbellenergybar;  // the lift that taps fill
  float energygain = 0;                          // where the progress bar is heading
  float dumpbell = 0;
  bool Timeup = false;  // the lift window has closed
  engine::TemplateRef miss, perfect, Good;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void kick();
  void resetkick();

 private:
  RatingSlot rating_;
};

}  // namespace game
