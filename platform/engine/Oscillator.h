#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

// Swings its object between two local positions, easing at both ends, in game time. Unlike an
// animation clip it moves the object headless too, so trigger contacts happen in every mode.
class Oscillator : public Behaviour {
 public:
  Vec3 from;
  Vec3 to;
  float period = 2;  // seconds for a swing there and back
  float phase = 0;   // 0 starts at `from`, 0.5 at `to`

  void describe(Fields& f) override;
  void Update() override;

 private:
  double t_ = 0;
};

}  // namespace engine
