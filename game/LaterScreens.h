#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace game {

// Components of screens that are not built yet. Each has the operations the controller already
// calls; they do nothing until their screens exist.

// The daily reward panel.
class Daily_Reward : public engine::Behaviour {};

// The store screen's camera; `ut` is the current store category.
class CustomizationCameraMovement : public engine::Behaviour {
 public:
  enum class upgradeType : int32_t {
    skincolor = 0,
    Belt,
    backtatoo,
    shouldertatoo,
    tatoochest,
    grainprotector,
    shoes,
    trunks,
    gloves,
    beard,
    moustache,
    hairstyle,
    haircolor,
    Carrier = 13
  };
  static upgradeType ut;
  static void resetShared();
};

}  // namespace game
