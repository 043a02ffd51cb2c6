#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace publisher {

// A promoted game's button: its picture and link come from one of the six ad slots.
class SpriteButtonLeftPos4 : public engine::Behaviour {
 public:
  SpriteButtonLeftPos4() : url("https://example.org/promo/icon.png") {}
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  engine::Routine SoFast();
  void OnClick() { urlredirect(); }
  void urlredirect();

  std::string textureurl;
  std::string gameurl;
  int adno = 0;
  std::string url;
};

}  // namespace publisher
