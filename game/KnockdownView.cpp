/*
 * Describes four components to the engine: describe lists members by name, and operations maps
 * text names to methods so that they can be called without knowing the class.
 * RefreeCameraGameplayScript and JoystickCircle also hold static state, shared by all their
 * instances, which resetShared returns to its start values. VirtualJoystick has handlers for
 * pointer events instead of named operations, and PlayerMovement has a joystick among its listed
 * fields.
 */
#include "game/KnockdownView.h"

#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- RefreeCameraGameplayScript
Ptr<RefreeCameraGameplayScript> RefreeCameraGameplayScript::rcgs;

// Clearing the shared pointer keeps a later run from reaching a camera component of an earlier one
// through it.
void RefreeCameraGameplayScript::resetShared() {
  rcgs = nullptr;
}

void RefreeCameraGameplayScript::describe(engine::Fields& f) {
  FIELD(tutorialManager);
  FIELD(startposition);
}

const engine::OpTable& RefreeCameraGameplayScript::operations() const {
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid and all instances share it.
  static const auto table = engine::OpTable::of<RefreeCameraGameplayScript>({
      {"removeblur", &RefreeCameraGameplayScript::removeblur},
      {"resetblur", &RefreeCameraGameplayScript::resetblur},
      {"getup", &RefreeCameraGameplayScript::getup},
      {"refreecutscene", &RefreeCameraGameplayScript::refreecutscene},
  });
  return table;
}

void RefreeCameraGameplayScript::Start() {}
void RefreeCameraGameplayScript::Update() {}
void RefreeCameraGameplayScript::removeblur() {}
void RefreeCameraGameplayScript::resetblur() {}
void RefreeCameraGameplayScript::getup() {}
void RefreeCameraGameplayScript::refreecutscene() {}

// ---------------------------------------------------------------- JoystickCircle
bool JoystickCircle::firstcorrect = false;
bool JoystickCircle::secondcorrect = false;
int JoystickCircle::blurcount = 0;
Ptr<JoystickCircle> JoystickCircle::cir;

// These values repeat the initialisers above. Change both together, or a reset will give a
// different start from that of a fresh process.
void JoystickCircle::resetShared() {
  firstcorrect = false;
  secondcorrect = false;
  blurcount = 0;
  cir = nullptr;
}

const engine::OpTable& JoystickCircle::operations() const {
  static const auto table = engine::OpTable::of<JoystickCircle>({
      {"resetpos", &JoystickCircle::resetpos},
      {"reseteyeposition", &JoystickCircle::reseteyeposition},
      {"refreecutscene2", &JoystickCircle::refreecutscene2},
  });
  return table;
}

void JoystickCircle::Start() {}
void JoystickCircle::Update() {}
void JoystickCircle::resetpos() {}
void JoystickCircle::reseteyeposition() {}
void JoystickCircle::refreecutscene2() {}
void JoystickCircle::OnTriggerEnter2D(engine::Collider2D&) {}

// ---------------------------------------------------------------- VirtualJoystick

void VirtualJoystick::Start() {}
void VirtualJoystick::OnDrag(const engine::PointerEvent&) {}
void VirtualJoystick::OnPointerUp(const engine::PointerEvent&) {}
void VirtualJoystick::OnPointerDown(const engine::PointerEvent&) {}

// ---------------------------------------------------------------- PlayerMovement

void PlayerMovement::describe(engine::Fields& f) {
  FIELD(joystick);
  FIELD(speed);
  FIELD(rigid);
}

void PlayerMovement::Start() {}
void PlayerMovement::Update() {}

}  // namespace game
