#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace game {

// Components of screens that are not built yet. Each has the operations the controller already
// calls; they do nothing until their screens exist.

// Tutorial fighter; `tutno` is the tutorial step.
class PlayerScriptTutorial : public engine::Behaviour {
 public:
  static int tutno;
  static void resetShared();
};

// The tutorial's knocked-down view.
class RefreeCameraScript : public engine::Behaviour {
 public:
  void removeblur() {}
  void getup() {}
};

class EnemyScriptTutorial : public engine::Behaviour {};

class TutorialManager : public engine::Behaviour {};

// The two boxers sparring behind the main menu.
class PlayerScriptMenu : public engine::Behaviour {
 public:
  void startAttacking() {}
  void stopAttacking() {}
};

class EnemyScriptMenu : public engine::Behaviour {
 public:
  void startAttacking() {}
  void stopAttacking() {}
};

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
