#pragma once

#include <initializer_list>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace game {

// The controller's helpers for its screen changes; the tutorial manager uses them too.

// Switches designer-set objects on or off, in the order listed (the order is part of what each
// screen change does: OnEnable calls run in it).
inline void switchObjects(std::initializer_list<const engine::Ptr<engine::GameObject>*> objects,
                          bool on) {
  for (const auto* o : objects) (*o)->setActive(on);
}

// Plays a state on the animator the object must carry.
inline void playState(const engine::Ptr<engine::GameObject>& o, const std::string& state) {
  o->require<engine::Animator>().play(state);
}

}  // namespace game
