/*
 * Connects the game's component classes to the engine's registry and gives their static state a
 * single reset point. registerGameComponents pairs a class with a text key, so that scene data can
 * ask for a component by name, while resetGameShared calls the reset functions of the classes and
 * modules that keep static fields. The two lists are separate and kept by hand: a new component
 * needs a line in the first, and one with static state must also be reached from the second.
 */
#include "game/GameRegistry.h"

#include "game/GameManagerScript.h"
#include "game/career/CarrierScript.h"
#include "game/career/DisplayTournment.h"
#include "game/devtools/TestingScript.h"
#include "game/devtools/UI.h"
#include "game/devtools/buttonTest.h"
#include "game/gym/BagWorkout.h"
#include "game/gym/GymScript.h"
#include "game/gym/GymenableScript.h"
#include "game/gym/WorkoutClocks.h"
#include "game/match/Cameras.h"
#include "game/match/EnemyScript.h"
#include "game/match/KnockdownView.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/match/TextureScrolling.h"
#include "game/menus/AutoLoadMenuScene.h"
#include "game/menus/DisplayCharacterSelection.h"
#include "game/menus/EnemyScriptMenu.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/menus/PlayerScriptMenu.h"
#include "game/menus/SoundSystem.h"
#include "game/rewards/CashScript.h"
#include "game/rewards/Daily_Reward.h"
#include "game/rewards/RateSystem.h"
#include "game/rewards/StarScript.h"
#include "game/rewards/pointerScript.h"
#include "game/store/CustomizationCameraMovement.h"
#include "game/store/EnemySelected.h"
#include "game/store/ItemButtons.h"
#include "game/store/PlayerSelected.h"
#include "game/tutorial/EnemyScriptTutorial.h"
#include "game/tutorial/PlayerScriptTutorial.h"
#include "game/tutorial/RefreeCameraScript.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

// The type argument picks the class and the string is its key, and the compiler does not check one
// against the other. Renaming a class therefore leaves its key alone, while changing a string
// breaks scene files that still use the old spelling. Uneven spellings such as movecamera or
// Daily_Reward are part of that contract.
void registerGameComponents(engine::ComponentRegistry& r) {
  r.add<GameManagerScript>("GameManagerScript");
  r.add<SoundSystem>("SoundSystem");
  r.add<AutoLoadMenuScene>("AutoLoadMenuScene");
  r.add<PlayerScript>("PlayerScript");
  r.add<EnemyScript>("EnemyScript");
  r.add<RoundTimer>("RoundTimer");
  r.add<RoundScript>("RoundScript");
  r.add<roundTextureScript>("roundTextureScript");
  r.add<EnemySelectionScript>("EnemySelectionScript");
  r.add<PlayerNameScript>("PlayerNameScript");
  r.add<PlayerNameEnable>("PlayerNameEnable");
  r.add<EnemyNameEnable>("EnemyNameEnable");
  r.add<RefreeCameraGameplayScript>("RefreeCameraGameplayScript");
  r.add<JoystickCircle>("JoystickCircle");
  r.add<VirtualJoystick>("VirtualJoystick");
  r.add<PlayerMovement>("PlayerMovement");
  r.add<CameraMovement>("CameraMovement");
  r.add<RoundCameraScript>("RoundCameraScript");
  // CameraMovement1 is a class of its own beside CameraMovement, as MenuCamera1 is beside
  // MenuCamera, so these lines are not duplicates.
  r.add<CameraMovement1>("CameraMovement1");
  r.add<movecamera>("movecamera");
  r.add<MenuCamera>("MenuCamera");
  r.add<MenuCamera1>("MenuCamera1");
  r.add<AnimationFixed>("AnimationFixed");
  r.add<TextureScrolling>("TextureScrolling");
  r.add<TestingScript>("TestingScript");
  r.add<UI>("UI");
  r.add<buttonTest>("buttonTest");
  r.add<PlayerScriptTutorial>("PlayerScriptTutorial");
  r.add<RefreeCameraScript>("RefreeCameraScript");
  r.add<EnemyScriptTutorial>("EnemyScriptTutorial");
  r.add<TutorialManager>("TutorialManager");
  r.add<PlayerScriptMenu>("PlayerScriptMenu");
  r.add<EnemyScriptMenu>("EnemyScriptMenu");
  r.add<Daily_Reward>("Daily_Reward");
  r.add<CashScript>("CashScript");
  r.add<GymenableScript>("GymenableScript");
  r.add<WeightlightTimerGym>("WeightlightTimerGym");
  // GympunchScript requires a punchbagGym on its own object, and SandbagScript requires a
  // SandbagGym, so each workout works only if its clock can be created too.
  r.add<punchbagGym>("punchbagGym");
  r.add<SandbagGym>("SandbagGym");
  r.add<GymScript>("GymScript");
  r.add<GympunchScript>("GympunchScript");
  r.add<SandbagScript>("SandbagScript");
  // The four zone classes share the base TimingZone but need separate keys, because each
  // constructor binds its own static text and the collider name it looks for.
  r.add<RightPlace>("RightPlace");
  r.add<LeftPlace>("LeftPlace");
  r.add<SandRightPlace>("SandRightPlace");
  r.add<SandLeftPlace>("SandLeftPlace");
  r.add<pointerScript>("pointerScript");
  r.add<RateSystem>("RateSystem");
  r.add<StarScript>("StarScript");
  r.add<CarrierScript>("CarrierScript");
  r.add<DisplayTournment>("DisplayTournment");
  r.add<DisplayCharacterSelection>("DisplayCharacterSelection");
  r.add<CustomizationCameraMovement>("CustomizationCameraMovement");
  r.add<PlayerSelected>("PlayerSelected");
  r.add<EnemySelected>("EnemySelected");
  r.add<skincolorScript>("skincolorScript");
  r.add<BeltScript>("BeltScript");
  r.add<backTatooScript>("backTatooScript");
  r.add<shoulderTatooScript>("shoulderTatooScript");
  r.add<chestTatooScript>("chestTatooScript");
  r.add<groinprotectorScript>("groinprotectorScript");
  r.add<shoesScript>("shoesScript");
  r.add<TrunkScript>("TrunkScript");
  r.add<glovesScript>("glovesScript");
  r.add<BeardScript>("BeardScript");
  r.add<mustacheScript>("mustacheScript");
  r.add<hairstyleScript>("hairstyleScript");
  r.add<HairColorScript>("HairColorScript");
}

// Static fields outlive the objects that use them, so without this call a second run in the same
// process would begin with whatever the first one left behind.
void resetGameShared() {
  GameManagerScript::resetShared();
  PlayerScript::resetShared();
  EnemyScript::resetShared();
  EnemySelectionScript::resetShared();
  RefreeCameraGameplayScript::resetShared();
  JoystickCircle::resetShared();
  MenuCamera1::resetShared();
  PlayerScriptTutorial::resetShared();
  EnemyScriptTutorial::resetShared();
  TutorialManager::resetShared();
  PlayerScriptMenu::resetShared();
  EnemyScriptMenu::resetShared();
  CustomizationCameraMovement::resetShared();
  resetItemButtonsShared();
  RateSystem::resetShared();
  pointerScript::resetShared();
  // One call clears the texts of all four zone classes, which is why none of them has a line of
  // its own here.
  resetTimingZones();
}

}  // namespace game
