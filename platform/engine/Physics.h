#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

class Engine;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody final : public Behaviour {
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
class Collider final : public Behaviour {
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
class Collider2D final : public Behaviour {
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
  // Trigger contacts of one kind of collider. A contact holds both life tokens, so a collider
  // made where a destroyed one lay is never taken for it. The buffers are kept between steps.
  template <class C>
  struct Contacts {
    struct Contact {
      C* a;
      C* b;
      std::shared_ptr<bool> la, lb;
      int kind = 0;          // 0 begin, 1 stay, 2 end
      bool matched = false;  // found again in this step
      bool same(const Contact& o) const { return la == o.la && lb == o.lb; }
    };
    std::vector<Contact> touching;  // after the last step, in scene order
    std::vector<Contact> now;
    std::vector<Contact> events;
    std::vector<C*> live;
  };

  void collect();
  template <class C>
  void contacts(const std::vector<C*>& list, Contacts<C>& state);

  Engine& engine_;
  bool listsDirty_ = true;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Collider2D*> colliders2d_;
  Contacts<Collider> contacts3d_;
  Contacts<Collider2D> contacts2d_;
};

}  // namespace engine
