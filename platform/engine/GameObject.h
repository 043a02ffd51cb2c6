#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Behaviour;
class Engine;
namespace loader {
class Builder;
}
class GameObject;
class RectTransform;

// Position, rotation and scale of a scene object, local to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  // World space. Objects with a rect transform live in canvas units: their position is the
  // pivot's point on the canvas.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 transformPoint(Vec3 local) const;
  // Where the local origin lands in the world, and what the local unit axes become there: one
  // walk up the parents where four transformPoint calls would take four.
  void worldAxes(Vec3& origin, Vec3& x, Vec3& y, Vec3& z) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  void lookAt(Vec3 worldTarget, Vec3 up = {0, 1, 0});
  // Rotates the object about an axis through a world point, by degrees.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);

  GameObject& gameObject() const { return owner_; }

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  bool activeSelf() const { return activeSelf_; }
  // On only when this object and all its parents are on, and it belongs to the running scene.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  RectTransform* rectTransform() const { return rect_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(std::string_view name) const;
  // Depth-first search of the whole subtree, this object included, active or not.
  GameObject* findInChildren(std::string_view name);

  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The component this object must carry: a missing one is a broken scene, reported like an
  // empty reference (MissingReference) instead of followed as a null pointer.
  template <class T>
  T& require() const {
    if (T* t = getComponent<T>()) return *t;
    missingComponent(typeid(T).name());
  }
  template <class T>
  T* getComponentInChildren() const;  // this object first, then its subtree, active or not
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out) const;

  template <class T>
  T* addComponent();
  // Adds an already constructed component (the scene loader's path).
  Behaviour* addComponent(std::unique_ptr<Behaviour> c, std::string typeName);

  Engine& engine() const { return engine_; }
  bool pendingDestroy() const { return pendingDestroy_; }
  bool keptAcrossLoads() const { return kept_; }

 private:
  friend class Engine;
  friend class RectTransform;
  friend class loader::Builder;
  [[noreturn]] void missingComponent(const char* typeName) const;
  Engine& engine_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;  // part of the running scene (not a template being checked)
  bool pendingDestroy_ = false;
  bool tearingDown_ = false;  // its teardown (OnDisable, OnDestroy) has begun
  bool kept_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  Transform transform_;
  RectTransform* rect_ = nullptr;
  // Kept on a root: its tree's components in hierarchy order with what the engine's lists take
  // of each, so an object coming or going elsewhere does not walk this tree again.
  struct Listed {
    Behaviour* component;
    std::vector<Behaviour*>* sameType;
    uint8_t hooks;
  };
  std::vector<Listed> listed_;
  bool listedStale_ = true;
};

}  // namespace engine

#include "platform/engine/Behaviour.h"

namespace engine {

template <class T>
T* GameObject::getComponentInChildren() const {
  if (auto* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& ch : children_) ch->getComponentsInChildren<T>(out);
}

template <class T>
T* GameObject::addComponent() {
  auto c = std::make_unique<T>();
  c->hooks_ = hooksOf<T>();
  T* raw = c.get();
  addComponent(std::move(c), "");
  return raw;
}

}  // namespace engine
