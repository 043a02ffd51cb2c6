#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Raised when a behaviour follows a reference that is empty or whose object was destroyed.
// The engine catches it at its boundary like any other behaviour error.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of scene objects and components: carries the token that tells references whether the
// object still lives.
class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *life_ = false; }

  bool alive() const { return *life_; }
  const std::shared_ptr<bool>& lifeToken() const { return life_; }

 protected:
  void markDead() { *life_ = false; }

 private:
  std::shared_ptr<bool> life_;
};

// A reference to a scene object or component that turns empty when its target is destroyed.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* p) : p_(p), life_(p ? p->lifeToken() : nullptr) {}
  template <class U>
  Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}

  T* get() const { return (p_ && *life_) ? p_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return deref(); }
  T& operator*() const { return *deref(); }
  bool operator==(const Ptr& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* deref() const {
    T* q = get();
    if (!q) throw MissingReference(p_ ? "reference to a destroyed object" : "empty reference");
    return q;
  }
  T* p_ = nullptr;
  std::shared_ptr<bool> life_;
};

}  // namespace engine
