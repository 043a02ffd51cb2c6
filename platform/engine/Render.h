#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace engine {

// A primitive shape drawn with a material: box, sphere, capsule, cylinder or plane (1 x 1 units,
// scaled by the transform).
class MeshRenderer : public Behaviour {
 public:
  std::string shape = "box";
  MaterialRef material;
  void describe(Fields& f) override;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

// Looks at the stage; of the cameras switched on, the one with the highest depth is drawn.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 100;
  float depth = 0;
  Color background{0.08f, 0.08f, 0.12f, 1};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units, when orthographic
  void describe(Fields& f) override;

  // The view's width over its height: the canvas's.
  float aspect() const;
  // The ray from the camera through a canvas point (720 x 1280, y up).
  Ray screenPointToRay(Vec2 canvasPoint) const;
  // The camera tagged "MainCamera" that is switched on, else the one switched on with the
  // highest depth; null when there is none.
  static Camera* main(Engine& e);
};

class Light : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  void describe(Fields& f) override;  // shines along the object's forward direction
};

// Full-screen distortion of the camera's view: 0 clear, 1 fully blurred.
class DistortionEffect : public Behaviour {
 public:
  float intensity = 0;
  void describe(Fields& f) override;
};

// Removes its object some seconds of game time after it appeared (particle bursts, effects).
class AutoDestroy : public Behaviour {
 public:
  float after = 2;
  void describe(Fields& f) override;
  void Update() override;

 private:
  float age_ = 0;
};

// Stage objects that belong to a screen's panel (a preview model, its camera): switched on
// with this component's object and off with it, so a screen needs no second switch in code.
class SwitchWith : public Behaviour {
 public:
  std::vector<Ptr<GameObject>> objects;
  void describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
