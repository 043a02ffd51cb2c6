#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

class Engine;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Behaviour {
 public:
  float mass = 1;
  float drag = 0;
  bool useGravity = false;
  bool isKinematic = false;
  Vec3 velocity;
  void describe(Fields& f) override;
  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);

 private:
  friend class Physics;
  Vec3 force_;
};

// A box (size) or sphere (radius) around the object's position plus `center`.
class Collider : public Behaviour {
 public:
  std::string shape = "box";
  Vec3 center;
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  bool isTrigger = false;
  void describe(Fields& f) override;
};

// A circle (radius) or box (size) in the plane, around the object's position plus `offset`.
// On UI elements the units are canvas units.
class Collider2D : public Behaviour {
 public:
  std::string shape = "circle";
  Vec2 offset;
  Vec2 size{1, 1};
  float radius = 0.5f;
  bool isTrigger = false;
  void describe(Fields& f) override;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

// Forces and trigger contacts, stepped at the fixed step.
class Physics {
 public:
  explicit Physics(Engine& e) : engine_(e) {}
  void step(float dt);
  void invalidate() { listsDirty_ = true; }
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);

 private:
  void collect();
  template <class C>
  void contacts(std::vector<C*>& list, std::set<std::pair<const void*, const void*>>& previous,
                bool twoD);

  Engine& engine_;
  bool listsDirty_ = true;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Collider2D*> colliders2d_;
  std::set<std::pair<const void*, const void*>> touching3d_;
  std::set<std::pair<const void*, const void*>> touching2d_;
};

}  // namespace engine
