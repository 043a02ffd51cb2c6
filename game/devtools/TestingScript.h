#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// Developer controls for the get-up game's eye overlay and an image.
class TestingScript : public engine::Behaviour {
 public:
  engine::TemplateRef eyeUi;
  engine::Ptr<engine::GameObject> Image;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Update() override;

  void buttonclick();
  void buttonclickcancel();
  void Imageclickcancel();
};

}  // namespace game
