#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"

namespace publisher {

// The touch handler of the menu ad: a tap on the picture opens its link, a tap on the close
// button closes it; either way the main scene follows.
class MenuAdButtonHandler : public engine::Behaviour {
 public:
  void describe(engine::Fields& f) override;
  void Start() override;
  void Update() override;

  engine::Ptr<engine::Camera> MainCamera;
  engine::Ptr<engine::GameObject> MenuAd;
  engine::Ptr<engine::GameObject> CloseButton;
  engine::Ray ray;
  engine::RaycastHit hit;
  engine::Vec3 touchPosition;
};

}  // namespace publisher
