/*
 * Compares today's UTC date with the stored one at Start and tells apart a first run, the same day
 * and a new day. A first run or new day clears the claimed mark, resets the workouts and shows the
 * panel of the current step; Claim_Amount later pays that step and moves the ladder on. The step
 * is kept in the store and moves only on a claim, so a missed day does not set it back. Start and
 * Claim_Amount throw if the scene controller is absent.
 */
#include "game/rewards/Daily_Reward.h"

#include <algorithm>
#include <cstdio>

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {

struct Date {
  int year;
  int month;
  int day;
};

// Flooring to whole days drops the time, so 23:59:59 still belongs to its own day. Month and day
// convert only to unsigned, hence the double casts.
Date dateOf(Daily_Reward::Moment m) {
  std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(m)};
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day()))};
}

// For the log only. The time is what remains after midnight: 3,725 seconds gives 01:02:05.
std::string text(Daily_Reward::Moment m) {
  auto day = std::chrono::floor<std::chrono::days>(m);
  std::chrono::year_month_day d{day};
  std::chrono::hh_mm_ss t{m - day};
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                static_cast<long>(t.hours().count()), static_cast<long>(t.minutes().count()),
                static_cast<long>(t.seconds().count()));
  return buf;
}

// Turns a missing controller into an exception, so callers can use the reference without a check.
GameManagerScript& controller() {
  GameManagerScript* gm = GameManagerScript::Instance();
  if (!gm) throw engine::MissingReference("the daily reward needs the scene controller");
  return *gm;
}

}  // namespace

void Daily_Reward::describe(engine::Fields& f) {
  FIELD(claimreward);
  FIELD(MainMenu);
  FIELD(Claims);
  FIELD(Spinner);
  FIELD(discountUI);
}

const engine::OpTable& Daily_Reward::operations() const {
  static const auto table = engine::OpTable::of<Daily_Reward>({
      {"claimreset", &Daily_Reward::claimreset},
      {"Claim_Amount", &Daily_Reward::Claim_Amount},
      {"claimbuttonenable", &Daily_Reward::claimbuttonenable},
  });
  return table;
}

// With 7 panels a stored 9 gives 6 and a stored -2 gives 0. The empty test must come first,
// because clamp is undefined when its upper bound is below the lower one.
int Daily_Reward::currentStep() const {
  if (Claims.empty()) return -1;
  int stored = engine().store().getInt(keys::dailyrewardday, 0);
  return std::clamp(stored, 0, static_cast<int>(Claims.size()) - 1);
}

void Daily_Reward::Start() {
  auto& s = engine().store();
  Moment now{std::chrono::seconds{engine().wallClock()}};
  // This key serves as a first-run flag, not a clock reading: 0 or absent means no check has been
  // made yet.
  if (s.getInt(keys::Time, 0) == 0) {
    s.setInt(keys::Time, 1);
    log(text(now));
    olddate = now;
    Date d = dateOf(olddate);
    s.setInt(keys::Month, d.month);
    s.setInt(keys::Day, d.day);
    s.setInt(keys::Year, d.year);
    MainMenu->setActive(false);
    discountUI->setActive(false);
    controller().Close();
    gymReset();
    offer();
    return;
  }

  log("not firstday");
  newdate = now;
  Date d = dateOf(newdate);
  // A file from before the year was kept holds no year: its date is taken as this year's, so it
  // reads as it always did, and the year is written from now on.
  const bool knowsYear = s.hasKey(keys::Year);
  const int year = knowsYear ? s.getInt(keys::Year, 0) : d.year;
  // The year keeps equal months apart: March stored a year ago fails this test and is handled as a
  // new period below.
  if (d.year <= year && s.getInt(keys::Month, 0) == d.month) {
    // With 14 stored, the 14th gives 0 and the 12th gives -2, both taken as the same day; the 15th
    // gives 1 and goes on to a new reward.
    if (d.day - s.getInt(keys::Day, 0) < 1) {
      if (!knowsYear) s.setInt(keys::Year, d.year);
      log("SAmeDay");
      MainMenu->setActive(false);
      controller().Cancel();
      controller().Close();
      return;
    }
    MainMenu->setActive(false);
    discountUI->setActive(false);
    controller().Close();
    gymReset();
    s.setInt(keys::claimed, 0);
    // The month needs no write here, having just been found equal.
    s.setInt(keys::Day, d.day);
    s.setInt(keys::Year, d.year);
    claimreset();
    showStep();
    return;
  }

  // Another month, or a later year whatever the month.
  s.setInt(keys::Month, d.month);
  s.setInt(keys::Day, d.day);
  s.setInt(keys::Year, d.year);
  log("Takereward");
  discountUI->setActive(false);
  MainMenu->setActive(false);
  controller().Close();
  gymReset();
  offer();
}

void Daily_Reward::gymReset() {
  auto& s = engine().store();
  s.setInt(keys::Sandbag, 1);
  s.setInt(keys::punchbaglift, 1);
  s.setInt(keys::WeightLift, 1);
}

// The old panels go off before one comes on, so two steps are not offered together.
void Daily_Reward::offer() {
  engine().store().setInt(keys::claimed, 0);
  claimreset();
  showStep();
}

void Daily_Reward::showStep() {
  int step = currentStep();
  if (step >= 0) Claims[static_cast<size_t>(step)]->setActive(true);
}

void Daily_Reward::claimreset() {
  for (const auto& c : Claims) c->setActive(false);
}

// The step is read before the ladder moves, so the coins belong to the panel that was on offer.
void Daily_Reward::Claim_Amount() {
  auto& s = engine().store();
  s.setInt(keys::claimed, 1);
  int step = currentStep();
  // A step without coins in the list pays nothing rather than reading past its end.
  if (step >= 0 && static_cast<size_t>(step) < claimreward.size())
    keys::addCoins(s, claimreward[static_cast<size_t>(step)]);
  claimreset();
  // The last step does not advance: with 7 panels, step 6 stays current and is offered again on
  // later days.
  if (step >= 0 && step < static_cast<int>(Claims.size()) - 1)
    s.setInt(keys::dailyrewardday, step + 1);
  GameManagerScript* gm = GameManagerScript::gm.get();
  if (!gm) throw engine::MissingReference("the daily reward needs the scene controller");
  gm->Close();
}

// Brings the current panel back only while its reward is unclaimed; otherwise all panels stay
// hidden.
void Daily_Reward::claimbuttonenable() {
  claimreset();
  if (engine().store().getInt(keys::claimed, 0) == 0) showStep();
}

}  // namespace game
