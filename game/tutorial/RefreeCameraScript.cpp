/*
 * Shakes the camera and steps its distortion blur down from a fixed starting value, then plays the
 * get-up and passes control to the tutorial manager. Callers reach the public steps by name
 * through the operation table, and getup uses the same route to queue refreecutscene after a
 * delay.
 */
#include "game/tutorial/RefreeCameraScript.h"

#include "game/tutorial/TutorialManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Render.h"

namespace game {

namespace {
constexpr float kBlurStep = 0.1f;
constexpr float kBlurAtKnockdown = 0.404f;
}  // namespace

void RefreeCameraScript::describe(engine::Fields& f) {
  FIELD(UIeyes);
  FIELD(tutorialManager);
}

const engine::OpTable& RefreeCameraScript::operations() const {
  static const auto table = engine::OpTable::of<RefreeCameraScript>({
      {"removeblur", &RefreeCameraScript::removeblur},
      {"resetblur", &RefreeCameraScript::resetblur},
      {"getup", &RefreeCameraScript::getup},
      {"refreecutscene", &RefreeCameraScript::refreecutscene},
  });
  // Built on the first call and shared by later ones; getup's invoke relies on the
  // "refreecutscene" key.
  return table;
}

// Developer key: shake and clear the view without the eye game.
void RefreeCameraScript::Update() {
  if (!engine().input().keyDown(engine::Key::Z)) return;
  gameObject().require<engine::Animator>().play("Headshake");
  gameObject().require<engine::DistortionEffect>().intensity -= kBlurStep;
}

void RefreeCameraScript::removeblur() {
  // Four calls bring the 0.404 of resetblur down to about 0.004.
  gameObject().require<engine::DistortionEffect>().intensity -= kBlurStep;
}

void RefreeCameraScript::resetblur() {
  gameObject().require<engine::DistortionEffect>().intensity = kBlurAtKnockdown;
  gameObject().require<engine::Animator>().play("New Animation");
}

void RefreeCameraScript::getup() {
  // The eye overlay may already be gone, so finding none is not an error.
  if (GameObject* eyes = engine().findWithTag("eyesUI")) engine().destroy(*eyes);
  gameObject().require<engine::Animator>().play("getupanimation");
  invoke("refreecutscene", 2);
}

void RefreeCameraScript::refreecutscene() {
  tutorialManager->require<TutorialManager>().refreesecondcutscene();
}

}  // namespace game
