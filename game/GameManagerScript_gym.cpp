// The gym's workouts as the scene controller switches them, and the back control of the menu
// screens.
#include "game/GameManagerScript.h"
#include "game/Switches.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

bool GameManagerScript::workoutAvailable(const char* key) {
  // The station only looks dimmed for a used workout; a tap that gets through anyway (a scene
  // control, a message) must not give a second workout the same day.
  if (engine().store().getInt(key, 0) != 0) return true;
  log(std::string(key) + " is used for today");
  return false;
}

void GameManagerScript::GymWeighlifting() {
  if (!workoutAvailable(keys::WeightLift)) return;
  gymmodels->setActive(true);
  weightliftplayer->setActive(true);
  switchObjects({&sandbagplayer, &sandbag, &punchbag, &punchbagplayer, &sandbagui, &punchbagui,
                 &Gym_UI, &Mirror},
                false);
  TimeUpUIdisable();
  invoke("GymWeighliftingtest", 2);
  weightliftdisplay->setActive(true);
}

void GameManagerScript::sandbaghit() {
  if (!workoutAvailable(keys::Sandbag)) return;
  gymmodels->setActive(true);
  weightliftplayer->setActive(false);
  switchObjects({&sandbagplayer, &sandbag}, true);
  switchObjects({&punchbag, &punchbagplayer, &weightliftui, &punchbagui, &Gym_UI, &Mirror}, false);
  TimeUpUIdisable();
  invoke("sandbaghittest", 2);
  sandbagdisplay->setActive(true);
}

void GameManagerScript::punchbaghit() {
  log("ok");
  if (!workoutAvailable(keys::punchbaglift)) return;
  gymmodels->setActive(true);
  switchObjects(
      {&weightliftplayer, &sandbagplayer, &sandbag, &weightliftui, &sandbagui, &Gym_UI, &Mirror},
      false);
  TimeUpUIdisable();
  invoke("punchbaghittest", 2);
  punchbagdisplay->setActive(true);
}

void GameManagerScript::GymWeighliftingtest() {
  weightliftdisplay->setActive(false);
  weightliftui->setActive(true);
}

void GameManagerScript::sandbaghittest() {
  sandbagdisplay->setActive(false);
  sandbagui->setActive(true);
}

// The bag and its boxer come with the panel.
void GameManagerScript::punchbaghittest() {
  punchbagdisplay->setActive(false);
  switchObjects({&punchbagui, &punchbag, &punchbagplayer}, true);
}

void GameManagerScript::GymWeightliftingdone() {
  TimeUpUIdisable();
  switchObjects(
      {&gymmodels, &weightliftplayer, &sandbagplayer, &sandbag, &punchbag, &punchbagplayer}, false);
  switchObjects({&Gym, &Gym_UI, &Mirror}, true);
  switchObjects({&weightliftui, &sandbagui, &punchbagui}, false);
}

void GameManagerScript::sandbagdone() { GymWeightliftingdone(); }
void GameManagerScript::punchbagdone() { GymWeightliftingdone(); }

void GameManagerScript::backbutton() {
  resetToMenuStage();
  switchObjects(
      {&LevelComplete, &crossads, &winnerscene, &roundTimer, &TutorialUI, &SpinnerUI, &Tutorial},
      false);
  Loadingon();
  invoke("backbuttontest", 2);
}

}  // namespace game
