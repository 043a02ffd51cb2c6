#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace game {

// The 30-second clock of one workout. At 0:0, or when the workout's progress bar is full, the
// workout ends 0.4 s later: its key says it is used today and its time-up panel shows.
class WorkoutClock : public engine::Behaviour {
 public:
  float Milli = 0;    // seconds gathered towards the next tick
  float seconds = 0;  // whole seconds left
  float Minutes = 0;  // whole minutes left
  engine::Ptr<engine::Label> TextTime;
  bool Timeup = false;
  engine::Ptr<engine::GameObject> TimeupUI;
  engine::Ptr<engine::GameObject> sandbagUI;  // the workout's panel (this name in all three)

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  // 0:30 and counting.
  void arm();
  void UICall();
  void filled();

  const char* availabilityKey() const { return kind_.key; }

 protected:
  struct Kind {
    const char* key;         // availability key written at the end
    bool hideTimeUpAtStart;  // start-up hides the time-up panel
    bool showPanelAtStart;   // start-up shows the workout panel
  };
  explicit WorkoutClock(const Kind& k) : kind_(k) {}

 private:
  void end();
  Kind kind_;
};

class WeightlightTimerGym : public WorkoutClock {
 public:
  WeightlightTimerGym();
};

class punchbagGym : public WorkoutClock {
 public:
  punchbagGym();
};

class SandbagGym : public WorkoutClock {
 public:
  SandbagGym();
};

}  // namespace game
