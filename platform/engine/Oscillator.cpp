/*
 * Advances a cycle fraction by frame time and maps it through a cosine to a point between the two
 * ends.
 */
#include "platform/engine/Oscillator.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

void Oscillator::describe(Fields& f) {
  FIELD(from);
  FIELD(to);
  FIELD(period);
  FIELD(phase);
}

void Oscillator::Update() {
  // Also keeps the division below from dividing by zero.
  if (period <= 0) return;
  t_ = std::fmod(t_ + engine().deltaTime() / period, 1.0);
  // k is 0 at a cycle sum of 0, 0.5 at 0.25 and 1 at 0.5.
  const double k = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * (t_ + phase));
  transform().setLocalPosition(from + (to - from) * static_cast<float>(k));
}

}  // namespace engine
