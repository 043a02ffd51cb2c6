#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Routine.h"

namespace engine {

class Collider;
class Collider2D;
class Engine;
class GameObject;
class Transform;
namespace loader {
class Builder;
}

// Which frame calls a component class overrides, so the frame loop visits only those.
struct Hooks {
  bool update = false;
  bool fixedUpdate = false;
  bool lateUpdate = false;
};

// A component of a scene object. Game and engine components alike derive from it; the life
// calls are virtual and the engine drives them by its rules (creation, enable, start-up, frame).
class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& typeName() const { return type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void describe(Fields&) {}
  virtual const OpTable& operations() const { return OpTable::empty(); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Delayed calls of this behaviour's named operations, in game time.
  void invoke(std::string_view op, float delaySeconds);
  void cancelInvoke();
  void cancelInvoke(std::string_view op);
  bool isInvoking(std::string_view op) const;

  // Runs a named operation now (scene buttons). False, and a log line, for an unknown name.
  bool call(std::string_view op);
  // A message from outside the process: only operations marked as messages are reached.
  bool receiveMessage(std::string_view op, const std::string& argument);

  void startRoutine(Routine r);
  void stopAllRoutines();

  void log(std::string text) const;

  bool started() const { return started_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentRegistry;
  friend class loader::Builder;
  GameObject* owner_ = nullptr;
  std::string type_;
  Hooks hooks_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
};

template <class T>
Hooks hooksOf() {
  static_assert(std::is_base_of_v<Behaviour, T>);
  Hooks h;
  h.update = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
  h.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
  h.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
  return h;
}

// Declares the named-operation table of a component class; define it with OpTable::of.
#define BOXING_OPERATIONS const ::engine::OpTable& operations() const override

}  // namespace engine
