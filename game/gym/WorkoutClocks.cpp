/*
 * Counts a workout down in Update and ends it through one path, end, which both the clock at zero
 * and a full progress bar use. Timeup stops the count and admits a single end per arming; UICall
 * then writes the key and swaps the panels. The three subclasses differ just in their Kind.
 */
#include "game/gym/WorkoutClocks.h"

#include <string>

#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

WeightlightTimerGym::WeightlightTimerGym() : WorkoutClock({keys::WeightLift, false, false}) {}
punchbagGym::punchbagGym() : WorkoutClock({keys::punchbaglift, true, true}) {}
SandbagGym::SandbagGym() : WorkoutClock({keys::Sandbag, true, false}) {}

void WorkoutClock::describe(engine::Fields& f) {
  FIELD(seconds);
  FIELD(Minutes);
  FIELD(TextTime);
  FIELD(TimeupUI);
  FIELD(sandbagUI);
}

const engine::OpTable& WorkoutClock::operations() const {
  static const auto table = engine::OpTable::of<WorkoutClock>({
      {"UICall", &WorkoutClock::UICall},
      {"filled", &WorkoutClock::filled},
  });
  return table;
}

void WorkoutClock::Start() {
  if (kind_.hideTimeUpAtStart) TimeupUI->setActive(false);
  if (kind_.showPanelAtStart) sandbagUI->setActive(true);
}

void WorkoutClock::arm() {
  seconds = 30;
  Minutes = 0;
  Milli = 0;
  Timeup = false;
  // An end still waiting out its 0.4 s would otherwise mark the freshly armed workout as used and
  // close its panel.
  cancelInvoke("UICall");
}

void WorkoutClock::Update() {
  if (Timeup) return;
  if (Milli < 1) {
    Milli += engine().deltaTime();
  } else {
    // The tick's own frame is not counted: a tick lasts at least 1 s and one frame.
    seconds -= 1;
    if (seconds <= 0 && Minutes > 0) {
      Minutes -= 1;
      seconds = 60;
      if (Minutes <= 0) TextTime->color = engine::Color{1, 0, 0, 1};
    }
    // At or below zero, not only at exactly zero: a clock set up at 0:0 still ends, once.
    if (seconds <= 0 && Minutes <= 0) end();
    Milli = 0;
  }
  TextTime->text = std::to_string(static_cast<int>(Minutes)) + ":" +
                   std::to_string(static_cast<int>(seconds < 0 ? 0 : seconds));
}

// A full bar calls this at each further lift; without the check each call would schedule another
// UICall.
void WorkoutClock::filled() {
  if (!Timeup) end();
}

void WorkoutClock::end() {
  invoke("UICall", 0.4f);
  Timeup = true;
}

void WorkoutClock::UICall() {
  log("TimeOut");
  engine().store().setInt(kind_.key, 0);
  TimeupUI->setActive(true);
  sandbagUI->setActive(false);
}

}  // namespace game
