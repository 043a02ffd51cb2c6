#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace publisher {

// A promoted game's button whose picture and link addresses are set in the scene; tapping its
// collider opens the link.
class SpriteButtonLeftPos3 : public engine::Behaviour {
 public:
  SpriteButtonLeftPos3() : url("https://example.org/promo/icon.png") {}
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Awake() override;
  void Update() override;
  engine::Routine SoFast();
  void urlredirect();

  std::string textureurl;
  std::string gameurl;
  std::string url;
  static int i;
  static void resetShared() { i = 0; }
};

}  // namespace publisher
