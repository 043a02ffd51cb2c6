#pragma once

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"

namespace game {

// fill + (target - fill) * t, with t held to 0..1: how the gym's bars move.
inline float towards(float fill, float target, float t) {
  return fill + (target - fill) * std::clamp(t, 0.0f, 1.0f);
}

// Creates a rating effect in the workout's panel (the mini-game's parent), where it is seen.
void showRating(engine::Behaviour& game, const engine::TemplateRef& effect);

}  // namespace game
