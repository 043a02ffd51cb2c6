#pragma once

#include "platform/engine/Engine.h"

namespace publisher {

// The first object of a publisher kind stays and is kept across scene loads; a later copy (a
// scene loaded again) removes itself. False for a copy, whose Awake then does nothing more.
template <class T>
bool claimSoleInstance(engine::Ptr<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    self.engine().destroy(self.gameObject());
    return false;
  }
  instance = engine::Ptr<T>(&self);
  self.engine().dontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace publisher
