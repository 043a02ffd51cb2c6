#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Scrolls the texture of its object's mesh sideways with the game's time (a moving banner).
class TextureScrolling : public engine::Behaviour {
 public:
  float scrollSpeed2 = 0.05f;  // texture widths per second

  void describe(engine::Fields& f) override;
  void FixedUpdate() override;

 private:
  bool ownCopy_ = false;
};

}  // namespace game
