#pragma once

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// fill + (target - fill) * t, with t held to 0..1: how the gym's bars move.
inline float towards(float fill, float target, float t) {
  return fill + (target - fill) * std::clamp(t, 0.0f, 1.0f);
}

// The rating effect a mini-game shows in its workout's panel (the mini-game's parent). A new
// rating takes the place of the one still showing: two quick ones drawn over each other read
// as neither.
class RatingSlot {
 public:
  void show(engine::Behaviour& game, const engine::TemplateRef& effect);

 private:
  engine::Ptr<engine::GameObject> shown_;
};

}  // namespace game
