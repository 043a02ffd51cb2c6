#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// The game's own rating panel: a row of stars; one to three lead to a thank-you control, four or
// more to the rate control, which opens the game's store page.
class RateSystem : public engine::Behaviour {
 public:
  std::vector<engine::Ptr<engine::GameObject>> ratestars;  // first star first
  static int32_t currentrateno;                            // last tapped star, 0-based
  engine::Ptr<engine::GameObject> Thankyou_btn;
  engine::Ptr<engine::GameObject> Rate_btn;
  static engine::Ptr<RateSystem> rs;
  static void resetShared();

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void fillstars();
};

}  // namespace game
