#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ui.h"

namespace engine {

class Behaviour;
class Engine;
class GameObject;

// Small panels made in code (the platform's own overlays: toasts, the desktop ad panels). The
// game's and publisher's screens are scene data instead.
namespace uibuild {

// A root with a canvas drawn above the scene's, kept across scene loads.
GameObject& overlayRoot(Engine& e, const std::string& name, int sortOrder);
// The behaviour T on the overlay root called `name`, or null. A root on its way out does not
// count, so a new one can be made in the same frame.
template <class T>
T* findOverlay(Engine& e, const std::string& name) {
  for (auto& r : e.roots())
    if (r->name() == name && !r->pendingDestroy())
      if (auto* t = r->getComponent<T>()) return t;
  return nullptr;
}
// A rectangle placed by anchors; size and position in canvas units.
GameObject& box(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 position, Vec2 size, Color color, float cornerRadius = 0);
// A label filling its parent.
Label& label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
             Color color, bool bold = false);
// A button running `op` of `target` when clicked.
GameObject& button(GameObject& parent, const std::string& name, const std::string& text,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color, Behaviour& target,
                   const std::string& op);

}  // namespace uibuild
}  // namespace engine
