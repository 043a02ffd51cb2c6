/*
 * Runs the knocked-down view: a blurred camera that clears as the eyeball meets two circles.
 * VirtualJoystick turns a touch into a direction and PlayerMovement turns that into force on a
 * body; JoystickCircle notices the eyeball, lowers the blur and, after enough alignments, has the
 * camera script play the get-up and ask for the second referee scene. The two circles share static
 * flags and a count, so resetblur has to run for each knockdown to restore blur and count
 * together.
 */
#include "game/match/KnockdownView.h"

#include <string>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/tutorial/RefreeCameraScript.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Render.h"

namespace game {

namespace {

constexpr float kBlurStep = 0.1f;
// Four alignments at kBlurStep each bring 0.404 down to 0.004.
constexpr float kBlurAtKnockdown = 0.404f;
constexpr engine::Vec3 kViewPosition{0.23f, 0.77f, -1.35f};

}  // namespace
// ---------------------------------------------------------------- RefreeCameraGameplayScript
Ptr<RefreeCameraGameplayScript> RefreeCameraGameplayScript::rcgs;

void RefreeCameraGameplayScript::resetShared() { rcgs = nullptr; }

void RefreeCameraGameplayScript::describe(engine::Fields& f) {
  FIELD(tutorialManager);
  FIELD(startposition);
}

const engine::OpTable& RefreeCameraGameplayScript::operations() const {
  static const auto table = engine::OpTable::of<RefreeCameraGameplayScript>({
      {"removeblur", &RefreeCameraGameplayScript::removeblur},
      {"resetblur", &RefreeCameraGameplayScript::resetblur},
      {"getup", &RefreeCameraGameplayScript::getup},
      {"refreecutscene", &RefreeCameraGameplayScript::refreecutscene},
  });
  return table;
}

void RefreeCameraGameplayScript::Start() { rcgs = Ptr<RefreeCameraGameplayScript>(this); }

// Developer key: shake and clear the view without the eye game.
void RefreeCameraGameplayScript::Update() {
  if (!engine().input().keyDown(engine::Key::Z)) return;
  gameObject().require<engine::Animator>().play("Headshake");
  gameObject().require<engine::DistortionEffect>().intensity -= kBlurStep;
}

void RefreeCameraGameplayScript::removeblur() {
  gameObject().require<engine::DistortionEffect>().intensity -= kBlurStep;
}

void RefreeCameraGameplayScript::resetblur() {
  auto& anim = gameObject().require<engine::Animator>();
  // The animator is off while the position is written, so it cannot drive the camera in between,
  // and comes back on once view and blur are set.
  anim.setEnabled(false);
  transform().setPosition(kViewPosition);
  gameObject().require<engine::DistortionEffect>().intensity = kBlurAtKnockdown;
  anim.setEnabled(true);
  // Has to restart with the blur: a count left at 3 would let the first alignment end the eye game
  // with three quarters of the blur still there.
  JoystickCircle::blurcount = 0;
}

void RefreeCameraGameplayScript::getup() {
  if (GameObject* eyes = engine().findWithTag("eyesUI")) engine().destroy(*eyes);
  gameObject().require<engine::Animator>().play("getupanimation");
  invoke("refreecutscene", 2.0f);
}

void RefreeCameraGameplayScript::refreecutscene() {
  tutorialManager->require<GameManagerScript>().refreesecondcutscene();
}

// ---------------------------------------------------------------- JoystickCircle
bool JoystickCircle::firstcorrect = false;
// One flag per circle, eye1 and eye2, shared so that either can see whether the other has been
// touched.
bool JoystickCircle::secondcorrect = false;
int JoystickCircle::blurcount = 0;
Ptr<JoystickCircle> JoystickCircle::cir;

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

void JoystickCircle::Start() {
  cir = Ptr<JoystickCircle>(this);
  pos = transform().position();
}

void JoystickCircle::Update() {
  // Only the lookup: the view may not be shown yet.
  if (!fallguy) fallguy = Ptr<GameObject>(engine().find("Cameraheadshake"));
}

// Repeats Update's lookup in case the view has appeared since; it has to exist by now, as the
// result is dereferenced.
GameObject& JoystickCircle::view() {
  if (!fallguy) fallguy = Ptr<GameObject>(engine().find("Cameraheadshake"));
  return *fallguy;
}

// The order of touching does not matter: if eye2 comes first it raises secondcorrect and returns,
// and eye1 then finds it set and carries on. A raised flag holds until resetpos or resetShared
// lowers it.
void JoystickCircle::OnTriggerEnter2D(engine::Collider2D& other) {
  const std::string& name = other.gameObject().name();
  log("triggerconnected" + name);
  if (name != "eyeball") return;
  const std::string& self = gameObject().name();
  if (self == "eye1") {
    log("eyeball1");
    firstcorrect = true;
    if (!secondcorrect) return;
  } else if (self == "eye2") {
    log("eyeball2");
    secondcorrect = true;
    if (!firstcorrect) return;
  } else {
    return;
  }
  // Both circles are on the eyeball: one alignment.
  log("headshake");
  view().require<engine::Animator>().play("Headshake");
  lowerBlur();
  invoke("resetpos", 3.0f);
}

// The tutorial has its own knocked-down view on the same camera object.
void JoystickCircle::lowerBlur() {
  if (GameManagerScript::gameplaytype != GameManagerScript::Gameplaytype::Tutorial)
    view().require<RefreeCameraGameplayScript>().removeblur();
  else
    view().require<RefreeCameraScript>().removeblur();
}

// Runs 3 s after each alignment. Counts 0, 1 and 2 put both circles back and add one; the fourth
// call finds 3 and goes on to the get-up.
void JoystickCircle::resetpos() {
  if (blurcount <= 2) {
    firstcorrect = false;
    secondcorrect = false;
    for (const char* eye : {"eye2", "eye1"})
      if (GameObject* o = engine().find(eye))
        if (auto* circle = o->getComponent<JoystickCircle>()) circle->reseteyeposition();
    ++blurcount;
    return;
  }
  // The fourth alignment: the player gets up unless the count is already over.
  if (GameManagerScript::gameplaytype != GameManagerScript::Gameplaytype::Tutorial) {
    log(std::string("enemywin ") + (EnemyScript::enemywin ? "true" : "false"));
    if (EnemyScript::enemywin) return;
    GameManagerScript::gm->cancelcountdown();
    view().require<RefreeCameraGameplayScript>().getup();
  } else {
    if (EnemyScript::enemywin) return;
    view().require<RefreeCameraScript>().getup();
  }
  invoke("refreecutscene2", 4.0f);
}

void JoystickCircle::reseteyeposition() { transform().setPosition(pos); }

void JoystickCircle::refreecutscene2() { lowerBlur(); }

// ---------------------------------------------------------------- VirtualJoystick

void VirtualJoystick::Start() {
  // The pad's own image first, then the knob among its children.
  std::vector<engine::Image*> images;
  gameObject().getComponentsInChildren<engine::Image>(images);
  bgImg = images.size() > 0 ? Ptr<engine::Image>(images[0]) : nullptr;
  jsImg = images.size() > 1 ? Ptr<engine::Image>(images[1]) : nullptr;
  inputDirection_ = {0, 0, 0};
}

void VirtualJoystick::OnDrag(const engine::PointerEvent& e) {
  engine::RectTransform* rect = bgImg ? bgImg->gameObject().rectTransform() : nullptr;
  if (!rect) return;
  // The pad's width and height in its own local units, like the pointer's local point.
  const engine::Rect r = rect->worldRect();
  const engine::Vec2 lo = rect->toLocal({r.x, r.y});
  const engine::Vec2 hi = rect->toLocal({r.x + r.w, r.y + r.h});
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  // A pad squashed to nothing gives no direction: keep the last one.
  if (w == 0 || h == 0) return;
  engine::Vec2 p = rect->toLocal(e.position);
  p.x /= w;
  p.y /= h;
  // Brings the local point to -1..1 from a pivot on either edge. With the pivot at 0, p.x runs 0
  // to 1 and 2p - 1 gives -1 to 1; at 1 it runs -1 to 0 and 2p + 1 gives the same range.
  const float a = rect->pivot.x == 1.0f ? 1.0f : -1.0f;
  const float b = rect->pivot.y == 1.0f ? 1.0f : -1.0f;
  engine::Vec3 dir{p.x * 2 + a, 0, p.y * 2 + b};
  // Corners are pulled onto the unit circle: (1, 0, 1) becomes about (0.71, 0, 0.71), so diagonals
  // push no harder.
  if (dir.length() > 1.0f) dir = dir.normalized();
  inputDirection_ = dir;
  // The knob travels at most a third of the pad's size: on a pad 300 wide, full right puts it at
  // 100.
  if (jsImg)
    if (engine::RectTransform* knob = jsImg->gameObject().rectTransform())
      knob->anchoredPosition = {dir.x * (w / 3), dir.z * (h / 3)};
}

// Letting go changes nothing: inputDirection_ and the knob stay where the last drag left them.
void VirtualJoystick::OnPointerUp(const engine::PointerEvent&) {}

void VirtualJoystick::OnPointerDown(const engine::PointerEvent& e) { OnDrag(e); }

// ---------------------------------------------------------------- PlayerMovement

void PlayerMovement::describe(engine::Fields& f) {
  FIELD(joystick);
  FIELD(speed);
  FIELD(rigid);
}

void PlayerMovement::Start() {
  // Replaces whatever the rigid field held with this object's own body, which Update then needs
  // along with joystick.
  rigid = Ptr<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
}

void PlayerMovement::Update() {
  rigid->addForce(joystick->InputDirection() * speed * engine().deltaTime());
}

}  // namespace game
