/*
 * Describes the fields and named operations of seven components whose Start, Update and operation
 * bodies are empty, so none of them moves anything. Each describe lists members through FIELD, and
 * three classes also return an OpTable pairing a name with a method. The only state defined here
 * that objects share is one static flag, which resetShared restores.
 */
#include "game/Cameras.h"

#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- CameraMovement

void CameraMovement::describe(engine::Fields& f) {
  FIELD(target);
}

void CameraMovement::Update() {}

// ---------------------------------------------------------------- RoundCameraScript

void RoundCameraScript::describe(engine::Fields& f) {
  FIELD(target);
}

void RoundCameraScript::Update() {}

// ---------------------------------------------------------------- CameraMovement1

void CameraMovement1::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(offset);
  FIELD(startpos);
}

const engine::OpTable& CameraMovement1::operations() const {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; it holds methods rather than an object, so one table serves every instance.
  static const auto table = engine::OpTable::of<CameraMovement1>({
      {"resetposition", &CameraMovement1::resetposition},
  });
  return table;
}

void CameraMovement1::Start() {}
void CameraMovement1::Update() {}
void CameraMovement1::resetposition() {}

// ---------------------------------------------------------------- movecamera

void movecamera::describe(engine::Fields& f) {
  FIELD(placeposition);
  FIELD(reached);
}

const engine::OpTable& movecamera::operations() const {
  static const auto table = engine::OpTable::of<movecamera>({
      {"reachedfun", &movecamera::reachedfun},
  });
  return table;
}

void movecamera::Start() {}
void movecamera::Update() {}
void movecamera::reachedfun() {}

// ---------------------------------------------------------------- MenuCamera

void MenuCamera::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(rotate);
}

const engine::OpTable& MenuCamera::operations() const {
  static const auto table = engine::OpTable::of<MenuCamera>({
      {"animdone", &MenuCamera::animdone},
  });
  return table;
}

void MenuCamera::Update() {}
void MenuCamera::animdone() {}

// ---------------------------------------------------------------- MenuCamera1
bool MenuCamera1::rotate = false;

// rotate is static, so it outlives each MenuCamera1 and would carry over to the next one; the
// value set here must match its definition.
void MenuCamera1::resetShared() {
  rotate = false;
}

// Unlike in MenuCamera, rotate is not listed: here it belongs to the class, not to one object.
void MenuCamera1::describe(engine::Fields& f) {
  FIELD(target);
}

void MenuCamera1::Update() {}

// ---------------------------------------------------------------- AnimationFixed

void AnimationFixed::describe(engine::Fields& f) {
  FIELD(origin);
  FIELD(refreeCutscene);
  FIELD(refereeTpose);
}

void AnimationFixed::Update() {}

}  // namespace game
