#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// The gym panel's stations: shows every frame which workouts are still available today, and
// makes each available workout's clock ready whenever the gym panel opens.
class GymenableScript : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> weightlifting, punchbag, sandbag;
  engine::Ptr<engine::GameObject> weightliftingsym, punchbagsym, sandbagsym;
  engine::Ptr<engine::GameObject> comebacktomorrow;
  engine::Ptr<engine::GameObject> Timerweightlift, punchbagworkouttime, sandbagworkouttime;
  engine::Ptr<engine::GameObject> weighthighlight, sandhighlight, punchhighlight;

  void describe(engine::Fields& f) override;
  // Arming once per launch would leave a workout that was left half-way at its old time; the
  // panel's every opening arms instead (the first opening is after the daily reset).
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
