#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"

namespace game {

using engine::GameObject;
using engine::Ptr;

// The knocked-down player's own view: blurred, clearing a step with every eye alignment, and the
// get-up after the fourth.
class RefreeCameraGameplayScript : public engine::Behaviour {
 public:
  Ptr<GameObject> tutorialManager;
  static Ptr<RefreeCameraGameplayScript> rcgs;
  engine::Vec3 startposition;
  static void resetShared();

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void removeblur();
  void resetblur();
  void getup();
  void refreecutscene();
};

// One of the two eye circles of the get-up game; an alignment is both circles touching the
// eyeball.
class JoystickCircle : public engine::Behaviour {
 public:
  Ptr<GameObject> fallguy;
  static bool firstcorrect;
  static bool secondcorrect;
  static int blurcount;
  engine::Vec3 pos;
  static Ptr<JoystickCircle> cir;
  static void resetShared();

  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void resetpos();
  void reseteyeposition();
  void refreecutscene2();

 private:
  // The knocked-down view's camera object, looked up by name while the reference is empty.
  GameObject& view();
  void lowerBlur();
};

// A drag pad: its direction follows the pointer over the pad, length at most 1.
class VirtualJoystick : public engine::Behaviour, public engine::PointerHandler {
 public:
  engine::Vec3 InputDirection() const { return inputDirection_; }
  Ptr<engine::Image> bgImg;
  Ptr<engine::Image> jsImg;

  void Start() override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnPointerDown(const engine::PointerEvent& e) override;

 private:
  engine::Vec3 inputDirection_;
};

// A body pushed by the drag pad.
class PlayerMovement : public engine::Behaviour {
 public:
  Ptr<VirtualJoystick> joystick;
  float speed = 150;
  Ptr<engine::Rigidbody> rigid;

  void describe(engine::Fields& f) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
