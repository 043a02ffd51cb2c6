/*
 * Turns the three availability keys in the store into what the panel shows, and arms the matching
 * clocks each time it is enabled. The keys carry the news of a finished workout: its clock writes
 * 0, and the next Update here greys the station, blocks its taps and hides its highlight.
 */
#include "game/gym/GymenableScript.h"

#include "game/gym/WorkoutClocks.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace game {

namespace {

// Stations and symbols take taps through their button.
void acceptTaps(engine::GameObject& o, bool on) { o.require<engine::Button>().interactable = on; }

}  // namespace

void GymenableScript::describe(engine::Fields& f) {
  FIELD(weightlifting);
  FIELD(punchbag);
  FIELD(sandbag);
  FIELD(weightliftingsym);
  FIELD(punchbagsym);
  FIELD(sandbagsym);
  FIELD(comebacktomorrow);
  FIELD(Timerweightlift);
  FIELD(punchbagworkouttime);
  FIELD(sandbagworkouttime);
  FIELD(weighthighlight);
  FIELD(sandhighlight);
  FIELD(punchhighlight);
}

void GymenableScript::OnEnable() {
  auto& s = engine().store();
  // A key that was never written reads as 0, so its clock stays unarmed.
  if (s.getInt(keys::WeightLift, 0) == 1) Timerweightlift->require<WeightlightTimerGym>().arm();
  if (s.getInt(keys::punchbaglift, 0) == 1) punchbagworkouttime->require<punchbagGym>().arm();
  if (s.getInt(keys::Sandbag, 0) == 1) sandbagworkouttime->require<SandbagGym>().arm();
}

void GymenableScript::Update() {
  auto& s = engine().store();
  const bool weight = s.getInt(keys::WeightLift, 0) != 0;
  const bool punch = s.getInt(keys::punchbaglift, 0) != 0;
  const bool sand = s.getInt(keys::Sandbag, 0) != 0;
  // Shown once all three keys read 0; a single workout left keeps it hidden.
  comebacktomorrow->setActive(!weight && !punch && !sand);

  struct Station {
    bool available;
    // References, so a row borrows the class's pointers for this call and copies none of them.
    engine::Ptr<engine::GameObject>& station;
    engine::Ptr<engine::GameObject>& highlight;
    engine::Ptr<engine::GameObject>& symbol;
  };
  const Station stations[] = {
      {weight, weightlifting, weighthighlight, weightliftingsym},
      {punch, punchbag, punchhighlight, punchbagsym},
      {sand, sandbag, sandhighlight, sandbagsym},
  };
  for (const Station& st : stations) {
    acceptTaps(*st.station, st.available);
    st.station->require<engine::Image>().color =
        st.available ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.4f, 0.4f, 1};
    st.highlight->setActive(st.available);
    acceptTaps(*st.symbol, st.available);
  }
}

}  // namespace game
