#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

// The round clock: counts a round down from 0:60 in ticks of just over a second and hands over
// to the controller's round end when the time is out.
class RoundTimer : public engine::Behaviour {
 public:
  float Milli = 0;
  float seconds = 0;
  float Minutes = 0;
  engine::Ptr<engine::Label> TextTime;
  bool Timeup = false;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Update() override;
  void UICall();

 private:
  static std::string wholeNumber(float v);
};

// Shows "Round n" on its own label.
class RoundScript : public engine::Behaviour {
 public:
  int round = 0;
  void Update() override;
};

// Puts the current round's texture on the round board.
class roundTextureScript : public engine::Behaviour {
 public:
  engine::MaterialRef roundboard;
  std::vector<engine::TextureRef> roundtextures;
  void describe(engine::Fields& f) override;
  void Update() override;
};

}  // namespace game
