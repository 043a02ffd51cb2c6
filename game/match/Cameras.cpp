/*
 * Steers cameras, and one referee model, by rewriting their transforms every frame. The followers
 * cover a share of the remaining way that grows with the frame time, so they slow down as they
 * arrive; the menu cameras turn at a steady rate instead. Scripts with a target skip the frame
 * while it is unset. MenuCamera hands over to MenuCamera1 through a static flag, and movecamera
 * waits for a delayed call before it drifts.
 */
#include "game/match/Cameras.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {

constexpr engine::Vec3 kUp{0, 1, 0};

// Turns a camera a frame's worth towards its target: fast, but never past the target direction.
void turnTowards(engine::Transform& self, const GameObject& target, float dt) {
  engine::Vec3 toTarget = target.transform().position() - self.position();
  engine::Quat goal = engine::Quat::lookRotation(toTarget, kUp);
  // At 0.02 s a frame this turns a fifth of the angle left; from 0.1 s up the clamp makes it the
  // whole angle.
  self.setRotation(engine::slerp(self.rotation(), goal, engine::clamp01(dt * 10)));
}

}  // namespace

// ---------------------------------------------------------------- CameraMovement

void CameraMovement::describe(engine::Fields& f) { FIELD(target); }

void CameraMovement::Update() {
  if (target) turnTowards(transform(), *target, engine().deltaTime());
}

// ---------------------------------------------------------------- RoundCameraScript

void RoundCameraScript::describe(engine::Fields& f) { FIELD(target); }

void RoundCameraScript::Update() {
  if (target) turnTowards(transform(), *target, engine().deltaTime());
}

// ---------------------------------------------------------------- CameraMovement1

void CameraMovement1::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(offset);
  FIELD(startpos);
}

const engine::OpTable& CameraMovement1::operations() const {
  static const auto table = engine::OpTable::of<CameraMovement1>({
      {"resetposition", &CameraMovement1::resetposition},
  });
  return table;
}

// Overwrites any value the startpos field was given, so resetposition returns to where the camera
// stood at start-up.
void CameraMovement1::Start() { startpos = transform().position(); }

void CameraMovement1::Update() {
  if (!target) return;
  engine::Vec3 aim = target->transform().position();
  engine::Vec3 goal = aim + offset;
  // The camera looks from where it stood before this frame's step; the lerp then covers 2% of the
  // gap at 0.02 s a frame.
  transform().lookAt(aim, kUp);
  transform().setPosition(
      engine::lerp(transform().position(), goal, engine::clamp01(engine().deltaTime())));
}

// A knock-out cut-scene always begins from the camera's first place.
void CameraMovement1::resetposition() { transform().setPosition(startpos); }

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

void movecamera::Start() { invoke("reachedfun", 0.5f); }

void movecamera::Update() {
  if (!reached || !placeposition) return;
  transform().setPosition(engine::lerp(transform().position(),
                                       placeposition->transform().position(),
                                       engine::clamp01(engine().deltaTime())));
}

void movecamera::reachedfun() { reached = true; }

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

void MenuCamera::Update() {
  if (!rotate || !target) return;
  engine::Vec3 centre = target->transform().position();
  transform().lookAt(centre, kUp);
  // The angle follows the frame time, so the circling speed does not depend on the frame rate.
  transform().rotateAround(centre, kUp, 15 * engine().deltaTime());
}

// The intro animation has ended: the other menu camera takes over the circling, and this one's
// animation must no longer fight the hand-driven pose.
void MenuCamera::animdone() {
  MenuCamera1::rotate = true;
  if (auto* anim = gameObject().getComponent<engine::Animator>()) anim->setEnabled(false);
}

// ---------------------------------------------------------------- MenuCamera1
bool MenuCamera1::rotate = false;

// The flag is static and outlives the cameras: left set, the next MenuCamera1 would circle before
// any intro had ended.
void MenuCamera1::resetShared() { rotate = false; }

void MenuCamera1::describe(engine::Fields& f) { FIELD(target); }

void MenuCamera1::Update() {
  if (!target) return;
  engine::Vec3 centre = target->transform().position();
  transform().lookAt(centre, kUp);
  // Until the flag is set the camera just keeps facing its target.
  if (rotate) transform().rotateAround(centre, -kUp, 15 * engine().deltaTime());
}

// ---------------------------------------------------------------- AnimationFixed

void AnimationFixed::describe(engine::Fields& f) {
  FIELD(origin);
  FIELD(refreeCutscene);
  FIELD(refereeTpose);
}

// origin comes from the field, not from the model's own pose. It is written again each frame while
// the cut-scene is inactive, so a rotation set elsewhere is undone at the next Update.
void AnimationFixed::Update() {
  if (!refreeCutscene || !refereeTpose) return;
  if (!refreeCutscene->activeSelf()) refereeTpose->transform().setRotation(origin);
}

}  // namespace game
