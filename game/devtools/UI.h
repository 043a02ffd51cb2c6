#pragma once

#include "platform/engine/GameObject.h"

namespace game {

// Developer script: dresses the first nine children of its object as the same button.
class UI : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> anniu;  // not used

  void describe(engine::Fields& f) override;
  void Start() override;
};

}  // namespace game
