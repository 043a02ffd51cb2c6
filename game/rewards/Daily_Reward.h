#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// The daily reward: once per load of the main scene it compares today's date (UTC) with the date
// of the last daily reset. A new day offers the ladder's current step, makes the three workouts
// available again and shows the main menu; the same day only shows the main menu.
class Daily_Reward : public engine::Behaviour {
 public:
  using Moment = std::chrono::sys_seconds;

  std::string date_String;
  Moment old_Month{};
  Moment New_Month{};
  Moment olddate{};  // the first run, kept in memory only
  Moment newdate{};  // the current check
  Moment StartTime{};
  std::vector<int> claimreward;  // coins of each ladder step
  engine::Ptr<engine::GameObject> MainMenu;
  int32_t dailycash = 0;
  std::vector<engine::Ptr<engine::GameObject>> Claims;  // one claim panel per step
  engine::Ptr<engine::GameObject> Spinner;
  engine::Ptr<engine::GameObject> discountUI;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;

  void claimreset();
  void Claim_Amount();
  void claimbuttonenable();

  // The ladder step the stored "dailyrewardday" points at, held inside the ladder: an edited or
  // older file, or a shorter ladder, must not pick a panel that is not there. -1: no ladder.
  int currentStep() const;

 private:
  void gymReset();
  void offer();
  void showStep();
};

}  // namespace game
