/*
 * Computes world placement from chains of parent objects, and connects objects and their
 * behaviours to the engine. Transform stores only local values, so world reads climb through the
 * parents on each call and world writes convert back to local; an object with a RectTransform
 * takes its position from that instead. GameObject owns its children and components, and tells the
 * engine when its own switch flips or a component is added. Behaviour forwards timing, routines
 * and logging to the engine through its owner, and runs operations by name from its table.
 */
#include "platform/engine/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace engine {

namespace loader {
std::string demangle(const char* name);  // SceneLoader.cpp
}

// ---------------------------------------------------------------- Transform

Vec3 Transform::position() const {
  if (RectTransform* r = owner_.rectTransform()) {
    Vec2 p = r->pivotPoint();
    return {p.x, p.y, 0};
  }
  GameObject* p = owner_.parent();
  if (!p) return localPosition_;
  return p->transform().transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
  if (RectTransform* r = owner_.rectTransform()) {
    // The anchored position is in the parent's unscaled units: undo the parents' scale.
    Vec2 scale{1, 1};
    // Scales multiply up the chain: under parents scaled 2 and 3, a move of 12 units changes the
    // anchored position by 12 / 6 = 2. An axis with a total scale of 0 stays where it is.
    for (GameObject* a = owner_.parent(); a; a = a->parent()) {
      Vec3 s = a->transform().localScale();
      scale = {scale.x * s.x, scale.y * s.y};
    }
    Vec2 now = r->pivotPoint();
    float dx = scale.x != 0 ? (p.x - now.x) / scale.x : 0;
    float dy = scale.y != 0 ? (p.y - now.y) / scale.y : 0;
    r->anchoredPosition = r->anchoredPosition + Vec2{dx, dy};
    return;
  }
  GameObject* parent = owner_.parent();
  localPosition_ = parent ? parent->transform().inverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
  GameObject* p = owner_.parent();
  return p ? (p->transform().rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat q) {
  GameObject* p = owner_.parent();
  // World rotation is parent * local, so the local one is the parent's inverse * q, in that order.
  localRotation_ = p ? (p->transform().rotation().inverse() * q).normalized() : q;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * scale(local, localScale_) + localPosition_;
  GameObject* parent = owner_.parent();
  return parent ? parent->transform().transformPoint(p) : p;
}

// Carries the origin and three unit axes up the chain in one walk. Axes skip the translation but
// keep the scale, so they need not have length 1. Unrotated, a child at x = 3 under a parent at x
// = 10 with scale 2 gets origin x = 3 * 2 + 10 = 16.
void Transform::worldAxes(Vec3& origin, Vec3& x, Vec3& y, Vec3& z) const {
  origin = {0, 0, 0};
  x = {1, 0, 0};
  y = {0, 1, 0};
  z = {0, 0, 1};
  for (const Transform* t = this; t;) {
    const Quat& r = t->localRotation_;
    origin = r * scale(origin, t->localScale_) + t->localPosition_;
    x = r * scale(x, t->localScale_);
    y = r * scale(y, t->localScale_);
    z = r * scale(z, t->localScale_);
    GameObject* parent = t->owner_.parent();
    t = parent ? &parent->transform() : nullptr;
  }
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  GameObject* parent = owner_.parent();
  // Undoes transformPoint in reverse: outermost parent first, then this object's translation,
  // rotation and scale.
  Vec3 p = parent ? parent->transform().inverseTransformPoint(world) : world;
  Vec3 q = localRotation_.inverse() * (p - localPosition_);
  // A scale near zero is replaced by 1e-12, which avoids dividing by zero but can give huge
  // coordinates.
  auto safe = [](float v) { return std::abs(v) > 1e-12f ? v : 1e-12f; };
  return {q.x / safe(localScale_.x), q.y / safe(localScale_.y), q.z / safe(localScale_.z)};
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  if (dir.length() < 1e-6f) return;
  setRotation(Quat::lookRotation(dir, up));
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::angleAxis(degrees, axis);
  // The turn applies to the offset from the pivot: 180 degrees about y around x = 5 takes x = 7 to
  // x = 3.
  Vec3 p = position();
  setPosition(point + q * (p - point));
  setRotation((q * rotation()).normalized());
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  markDead();
  // Children first, then components, while this object is still whole.
  children_.clear();
  // Newest first, so components added earlier still exist while later ones are destroyed.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
  components_.clear();
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  engine_.onActiveChanged(*this);
}

void GameObject::missingComponent(const char* typeName) const {
  int status = 0;
  char* d = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
  // Copied before the free, since the demangled buffer comes from malloc; if demangling fails, the
  // raw name is used.
  std::string type = status == 0 && d ? d : typeName;
  std::free(d);
  throw MissingReference("'" + name_ + "' has no " + type + " component");
}

GameObject* GameObject::child(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Depth first, starting with this object: a match deep under the first child wins over the second
// child itself.
GameObject* GameObject::findInChildren(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (GameObject* f = c->findInChildren(name)) return f;
  return nullptr;
}

Behaviour* GameObject::addComponent(std::unique_ptr<Behaviour> c, std::string typeName) {
  Behaviour* raw = c.get();
  raw->owner_ = this;
  if (!typeName.empty()) raw->type_ = std::move(typeName);
  // Log lines name the class: components made in code get their class's plain name.
  if (raw->type_.empty()) raw->type_ = loader::demangle(typeid(*raw).name());
  if (auto* r = dynamic_cast<RectTransform*>(raw)) rect_ = r;
  components_.push_back(std::move(c));
  engine_.hierarchyChanged(*this);
  if (activeInHierarchy_) {
    if (!raw->awoken_) {
      // Set before the call, so an Awake that throws is not run again.
      raw->awoken_ = true;
      engine_.guarded(raw, "Awake", [raw] { raw->Awake(); });
    }
    engine_.onBehaviourEnabledChanged(*raw);
  }
  return raw;
}

// ---------------------------------------------------------------- Behaviour

Behaviour::~Behaviour() { markDead(); }

Transform& Behaviour::transform() const { return owner_->transform(); }
Engine& Behaviour::engine() const { return owner_->engine(); }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  owner_->engine().onBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Behaviour::invoke(std::string_view op, float delaySeconds) {
  engine().schedule(*this, op, delaySeconds);
}
void Behaviour::cancelInvoke() { engine().cancelAll(*this); }
void Behaviour::cancelInvoke(std::string_view op) { engine().cancel(*this, op); }
bool Behaviour::isInvoking(std::string_view op) const { return engine().pending(*this, op); }

// True means the operation was found and started: guarded logs what it throws, and the result is
// still true.
bool Behaviour::call(std::string_view op) {
  const OpTable::Entry* e = operations().find(op);
  if (!e || e->takesText) {
    engine().write(typeName() + " has no operation '" + std::string(op) + "'");
    return false;
  }
  engine().guarded(this, e->name.c_str(), [this, e] { e->run(*this, std::string()); });
  return true;
}

bool Behaviour::receiveMessage(std::string_view op, const std::string& argument) {
  const OpTable::Entry* e = operations().find(op);
  if (!e || !e->message) {
    engine().write("message dropped: " + typeName() + " takes no message '" + std::string(op) +
                   "'");
    return false;
  }
  engine().guarded(this, e->name.c_str(), [this, e, &argument] { e->run(*this, argument); });
  return true;
}

void Behaviour::startRoutine(Routine r) { engine().addRoutine(*this, std::move(r)); }
void Behaviour::stopAllRoutines() { engine().stopRoutines(*this); }

void Behaviour::log(std::string text) const { owner_->engine().write(std::move(text)); }

}  // namespace engine
