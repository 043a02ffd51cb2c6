#include "game/match/RoundTimer.h"

#include <cmath>
#include <string>

#include "game/GameManagerScript.h"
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
  static const auto table = engine::OpTable::of<RoundTimer>({
      {"UICall", &RoundTimer::UICall},
  });
  return table;
}

void RoundTimer::Update() {
  if (Timeup) return;
  if (Milli < 1) {
    Milli += engine().deltaTime();
  } else {
    // A tick: the frame that reaches the second is not counted, so each tick lasts a little
    // over one second.
    seconds -= 1;
    GameManagerScript& gm = *GameManagerScript::gm;
    if (seconds < 10)
      gm.clocksoundon();
    else
      gm.clocksoundoff();
    if (seconds == 0 && Minutes == 0) {
      gm.clocksoundoff();
      invoke("UICall", 0.4f);
      Timeup = true;
    }
    Milli = 0;
  }
  TextTime->text = wholeNumber(Minutes) + ":" + wholeNumber(seconds);
}

std::string RoundTimer::wholeNumber(float v) { return std::to_string(std::lround(v)); }

void RoundTimer::UICall() {
  log("TimeOut");
  GameManagerScript& gm = *GameManagerScript::gm;
  gm.fightingRound += 1;
  gm.roundfinish();
}

// ---------------------------------------------------------------- RoundScript

// The displays may be on before the controller has started; they wait for it.
void RoundScript::Update() {
  if (!GameManagerScript::gm) return;
  round = GameManagerScript::gm->fightingRound + 1;
  if (auto* label = gameObject().getComponent<engine::Label>())
    label->text = "Round " + std::to_string(round);
}

// ---------------------------------------------------------------- roundTextureScript

void roundTextureScript::describe(engine::Fields& f) {
  FIELD(roundboard);
  FIELD(roundtextures);
}

void roundTextureScript::Update() {
  if (!GameManagerScript::gm) return;
  const int r = GameManagerScript::gm->fightingRound;
  // Without a texture for this round the board keeps the one it shows.
  if (roundboard && r >= 0 && static_cast<size_t>(r) < roundtextures.size())
    roundboard->texture = roundtextures[r];
}

}  // namespace game
