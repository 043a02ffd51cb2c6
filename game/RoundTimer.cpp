/*
 * Describes the round clock and the round board to the engine: RoundTimer lists its time fields
 * and offers one operation by name, while roundTextureScript lists a board and its textures.
 */
#include "game/RoundTimer.h"

#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- RoundTimer

void RoundTimer::describe(engine::Fields& f) {
  FIELD(Milli);
  FIELD(seconds);
  FIELD(Minutes);
  FIELD(TextTime);
  FIELD(Timeup);
}

const engine::OpTable& RoundTimer::operations() const {
  // UICall is the only method here that can be reached by text, and this key must stay as its
  // callers spell it.
  static const auto table = engine::OpTable::of<RoundTimer>({
      {"UICall", &RoundTimer::UICall},
  });
  return table;
}

void RoundTimer::Update() {}
void RoundTimer::UICall() {}

// ---------------------------------------------------------------- RoundScript

void RoundScript::Update() {}

// ---------------------------------------------------------------- roundTextureScript

void roundTextureScript::describe(engine::Fields& f) {
  FIELD(roundboard);
  FIELD(roundtextures);
}

void roundTextureScript::Update() {}

}  // namespace game
