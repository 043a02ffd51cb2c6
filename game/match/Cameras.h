#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

using engine::GameObject;
using engine::Ptr;

// Turns smoothly towards its target (the result scene's camera).
class CameraMovement : public engine::Behaviour {
 public:
  Ptr<GameObject> target;
  void describe(engine::Fields& f) override;
  void Update() override;
};

class RoundCameraScript : public engine::Behaviour {
 public:
  Ptr<GameObject> target;
  void describe(engine::Fields& f) override;
  void Update() override;
};

// Glides after its target at an offset; `resetposition` jumps back to the start.
class CameraMovement1 : public engine::Behaviour {
 public:
  Ptr<GameObject> target;
  engine::Vec3 offset;
  engine::Vec3 startpos;
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;
  void resetposition();
};

// Drifts to a set place half a second after start-up.
class movecamera : public engine::Behaviour {
 public:
  Ptr<GameObject> placeposition;
  bool reached = false;
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;
  void reachedfun();
};

// Circles its target while `rotate` is set.
class MenuCamera : public engine::Behaviour {
 public:
  Ptr<GameObject> target;
  bool rotate = false;
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Update() override;
  void animdone();
};

// Circles its target the other way round once some MenuCamera has finished its animation.
class MenuCamera1 : public engine::Behaviour {
 public:
  Ptr<GameObject> target;
  static bool rotate;
  static void resetShared();
  void describe(engine::Fields& f) override;
  void Update() override;
};

// Holds the referee model's rotation while the referee's cut-scene is off.
class AnimationFixed : public engine::Behaviour {
 public:
  engine::Quat origin;
  Ptr<GameObject> refreeCutscene;
  Ptr<GameObject> refereeTpose;
  void describe(engine::Fields& f) override;
  void Update() override;
};

}  // namespace game
