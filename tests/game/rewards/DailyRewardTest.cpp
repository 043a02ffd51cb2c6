// The daily check in UTC, the claim panels and the ladder, and the coin labels.
#include <cctype>
#include <chrono>
#include <ostream>
#include <string>

#include "game/rewards/CashScript.h"
#include "game/rewards/Daily_Reward.h"
#include "game/save/Keys.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

namespace keys = game::keys;
using testing_support::GameFixture;

// Noon is the default hour, so a case that leaves it out sits far from either edge of the UTC day,
// while hour 23 is still the same date. utc(2026, 12, 30) is the second that the log prints as
// 2026-12-30 12:00:00 UTC.
int64_t utc(int y, unsigned m, unsigned d, int hour = 12) {
  using namespace std::chrono;
  sys_days day{year{y} / month{m} / d};
  return duration_cast<seconds>(day.time_since_epoch()).count() + hour * 3600;
}

class DailyReward : public GameFixture {
 protected:
  // A returning launch on the given day, run until the main menu (and its daily check) is up.
  void launchOn(int64_t now) {
    now_ = now;
    // The clock is replaced before the scene loads, so the daily check already sees the test's
    // date. The lambda reads now_ through this, so the fixture must outlive the engine's use of
    // it.
    eng().wallClockSource = [this] { return now_; };
    store().setInt(keys::FirstTimeUser, 1);
    loadScene("MainMenu");
    runFor(5.2);
  }
  game::Daily_Reward& daily() { return obj("dailyreward").require<game::Daily_Reward>(); }
  // The claim panel on screen, or -1.
  int shownPanel() {
    // The loop runs through the whole ladder instead of stopping at the first hit, so a second
    // visible panel fails the test. A panel under an inactive parent does not count.
    int shown = -1;
    for (size_t i = 0; i < daily().Claims.size(); ++i)
      if (daily().Claims[i]->activeInHierarchy()) {
        EXPECT_EQ(shown, -1) << "two claim panels at once";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // A missing key reads as 0 here, so a test that must tell the two apart has to ask hasKey.
  int stored(const char* key) { return store().getInt(key, 0); }
  // `year` 0 stores none, as files from before the year was kept.
  void storeDate(int month, int day, int claimed, int year = 2026) {
    // Time at 1 marks that a date has been stored, as the first launch leaves it. With year 0 the
    // Year key is left untouched, not removed, so it is absent only in a store that never had one.
    store().setInt(keys::Time, 1);
    store().setInt(keys::Month, month);
    store().setInt(keys::Day, day);
    if (year != 0) store().setInt(keys::Year, year);
    store().setInt(keys::claimed, claimed);
  }
  // Puts the three gym keys at 0, so that gymReset can show whether the check set them back to 1.
  void usedGym() {
    for (const char* k : {keys::WeightLift, keys::punchbaglift, keys::Sandbag})
      store().setInt(k, 0);
  }
  bool gymReset() {
    // True only when all three keys are back at 1; a partial reset reads as false.
    return stored(keys::WeightLift) == 1 && stored(keys::punchbaglift) == 1 &&
           stored(keys::Sandbag) == 1;
  }

  // Seconds since the epoch in UTC, handed out by the wall clock that launchOn installs.
  int64_t now_ = 0;
};

// With an empty store the check counts as a new day: it stores the full date, leaves the reward
// unclaimed, sets the gym keys to 1 and shows step 0.
TEST_F(DailyReward, FreshInstallOffersTheFirstStepAndOpensTheGym) {
  launchOn(utc(2026, 12, 30));
  EXPECT_EQ(shownPanel(), 0);
  EXPECT_EQ(stored(keys::Time), 1);
  EXPECT_EQ(stored(keys::Month), 12);
  EXPECT_EQ(stored(keys::Day), 30);
  EXPECT_EQ(stored(keys::Year), 2026);
  EXPECT_EQ(stored(keys::claimed), 0);
  EXPECT_TRUE(gymReset());
  EXPECT_TRUE(on("MainMenuUI"));
  EXPECT_TRUE(logged("2026-12-30 12:00:00 UTC"));
}

struct DayCase {
  const char* what;
  int year, month, day;  // stored date of the last reset; year 0: none stored
  int64_t now;           // the launch
  bool newDay;
  const char* logLine;
};
// The year decides first, then the month, then the day. From 2026-12-30 to 2027-12-05 the day
// number falls, yet it is a new day because the year rose. Moving the clock back, within the month
// or by a year, gives no new reward. Without a stored year only month and day are compared, and a
// different month is a new day.
const DayCase kDayCases[] = {
    {"same day", 2026, 12, 30, utc(2026, 12, 30, 23), false, "SAmeDay"},
    {"later day of the month", 2026, 12, 3, utc(2026, 12, 30), true, "not firstday"},
    {"next day across the month's end", 2027, 1, 31, utc(2027, 2, 1), true, "Takereward"},
    {"same day number of another month", 2026, 11, 30, utc(2026, 12, 30), true, "Takereward"},
    {"clock moved back in the month", 2026, 12, 30, utc(2026, 12, 2), false, "SAmeDay"},
    {"same day next year", 2026, 12, 30, utc(2027, 12, 30), true, "Takereward"},
    {"earlier day next year", 2026, 12, 30, utc(2027, 12, 5), true, "Takereward"},
    {"clock moved back a year", 2027, 12, 5, utc(2026, 12, 5), false, "SAmeDay"},
    {"no year stored, same day", 0, 12, 30, utc(2026, 12, 30, 23), false, "SAmeDay"},
    {"no year stored, earlier day", 0, 12, 30, utc(2026, 12, 5), false, "SAmeDay"},
    {"no year stored, later day", 0, 12, 3, utc(2026, 12, 30), true, "not firstday"},
    {"no year stored, another month", 0, 11, 30, utc(2026, 12, 30), true, "Takereward"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DayCase.
// Failures then show the case's words instead of its raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.what; }

// One fresh store a case: a file without the year must not inherit one from the case before.
class DailyCheck : public DailyReward, public ::testing::WithParamInterface<DayCase> {};

// Each case starts as claimed, at step 2, with the gym used. A new day must show panel 2, clear
// the claim, reset the gym and store today's date; the same day must leave all of that alone.
TEST_P(DailyCheck, TellsANewDayFromTheSameDay) {
  const DayCase& c = GetParam();
  storeDate(c.month, c.day, 1, c.year);
  store().setInt(keys::dailyrewardday, 2);
  usedGym();
  launchOn(c.now);
  EXPECT_TRUE(logged(c.logLine));
  EXPECT_EQ(shownPanel(), c.newDay ? 2 : -1);
  EXPECT_EQ(gymReset(), c.newDay);
  EXPECT_EQ(stored(keys::claimed), c.newDay ? 0 : 1);
  // Works out the expected date from the launch time by rounding down to whole days, so 23:00 on
  // the 30th still gives the 30th.
  const auto today = std::chrono::year_month_day{
      std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{c.now}})};
  EXPECT_EQ(stored(keys::Day), c.newDay ? static_cast<int>(unsigned(today.day())) : c.day);
  EXPECT_EQ(stored(keys::Month), c.newDay ? static_cast<int>(unsigned(today.month())) : c.month);
  // Without a stored year the date was this year's, and is kept so from now on.
  const int thisYear = static_cast<int>(today.year());
  // Three outcomes: a new day stores this year, a missing year is filled in even on the same day,
  // and a clock moved back from 2027 to 2026 keeps 2027.
  EXPECT_EQ(stored(keys::Year), c.newDay || c.year == 0 ? thisYear : c.year);
  EXPECT_TRUE(on("MainMenuUI"));
}

INSTANTIATE_TEST_SUITE_P(Dates, DailyCheck, ::testing::ValuesIn(kDayCases),
                         [](const ::testing::TestParamInfo<DayCase>& info) {
                           std::string name;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so spaces, commas and apostrophes are dropped: "same day" becomes
                           // "sameday". Two cases must not shrink to the same name.
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// A file from before the year was kept: its same day stays the same day, and a year later the
// same date is a new day.
TEST_F(DailyReward, AnOldFileCountsTheYearFromItsNextCheck) {
  // The first launch fills in 2026. The second falls on the same month and day, so only that
  // stored year can make it a new day.
  storeDate(12, 30, 1, 0);
  launchOn(utc(2026, 12, 30));
  ASSERT_TRUE(logged("SAmeDay"));
  relaunch();
  launchOn(utc(2027, 12, 30));
  EXPECT_TRUE(logged("Takereward"));
  EXPECT_EQ(shownPanel(), 0);
}

TEST_F(DailyReward, TheDailyControlShowsTodaysStepUntilItIsClaimed) {
  // The date is today's in both passes, so the launch itself shows nothing and only the control
  // can bring up the panel. Unclaimed it shows step 3; claimed it shows none and the stage stays.
  for (int claimed : {0, 1}) {
    SCOPED_TRACE(claimed);
    storeDate(12, 30, claimed);
    store().setInt(keys::dailyrewardday, 3);
    launchOn(utc(2026, 12, 30));
    ASSERT_EQ(shownPanel(), -1) << "the same day shows no panel by itself";
    click("DailyButton");
    EXPECT_EQ(shownPanel(), claimed ? -1 : 3);
    EXPECT_EQ(on("MainMenu"), claimed == 1) << "the stage makes way for a panel only";
    relaunch();
  }
}

TEST_F(DailyReward, AFiveStepLadderPaysEachStepThenTheLastOneAgain) {
  launchOn(utc(2026, 12, 30));
  game::Daily_Reward& d = daily();
  // Claims and claimreward are cut to the same length, since the stored step picks from both.
  d.Claims.resize(5);
  d.claimreward = {10, 20, 30, 40, 50};
  const int paid[] = {10, 20, 30, 40, 50, 50, 50};
  int coins = 0;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Claim_Amount is called directly and pays even when claimed is already 1, so seven claims
    // need no seven days. The balance runs 10, 30, 60, 100, 150, 200, 250 while the step climbs to
    // 4 and stays there.
    d.Claim_Amount();
    coins += paid[i];
    EXPECT_EQ(stored(keys::TotalCoins), coins);
    EXPECT_EQ(stored(keys::dailyrewardday), i < 4 ? i + 1 : 4);
    EXPECT_EQ(stored(keys::claimed), 1);
    EXPECT_EQ(shownPanel(), -1);
  }
}

TEST_F(DailyReward, ClaimingOnScreenPaysTheStepShownAndBringsBackTheMenu) {
  store().setInt(keys::TotalCoins, 40);
  launchOn(utc(2026, 12, 30));
  ASSERT_EQ(shownPanel(), 0);
  // Read from the scene's own table, so the test holds if the prizes change. The 40 coins stored
  // beforehand show that the claim adds to the balance.
  const int step0 = daily().claimreward.at(0);
  click("DailyClaim0Button");
  EXPECT_EQ(stored(keys::TotalCoins), 40 + step0);
  EXPECT_EQ(stored(keys::dailyrewardday), 1);
  EXPECT_EQ(shownPanel(), -1);
  EXPECT_TRUE(on("MainMenuUI"));
  EXPECT_TRUE(on("MainMenu"));
}

// An edited or older file, or a ladder made shorter, must not pick a panel that is not there.
TEST_F(DailyReward, AStoredStepOutsideTheLadderIsHeldToIt) {
  struct Case {
    int stored;
    int shown;
    int after;  // the stored step after a claim
  } cases[] = {{99, 6, 99}, {7, 6, 7}, {-3, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store().setInt(keys::dailyrewardday, c.stored);
    store().setInt(keys::TotalCoins, 0);
    launchOn(utc(2026, 12, 30));
    ASSERT_EQ(daily().Claims.size(), 7u);
    EXPECT_EQ(shownPanel(), c.shown);
    daily().Claim_Amount();
    EXPECT_EQ(stored(keys::TotalCoins), daily().claimreward.at(static_cast<size_t>(c.shown)));
    EXPECT_EQ(stored(keys::dailyrewardday), c.after);
    // Clears the stored date too, or the next pass, launched on the same day, would show no panel.
    for (const char* k : {keys::Time, keys::Month, keys::Day, keys::dailyrewardday})
      store().setInt(k, 0);
    relaunch();
  }
}

TEST_F(DailyReward, ThePayoutSaturates) {
  // This is 47 below the largest int, so a bigger first prize must stop at 2147483647 instead of
  // overflowing.
  store().setInt(keys::TotalCoins, 2147483600);
  launchOn(utc(2026, 12, 30));
  daily().Claim_Amount();
  EXPECT_EQ(stored(keys::TotalCoins), 2147483647);
}

TEST_F(DailyReward, EveryCoinLabelOnScreenShowsTheBalance) {
  launchOn(utc(2026, 12, 30));
  store().setInt(keys::TotalCoins, 12345);
  // These two panels are switched on by hand so that their labels are visible and enter the check
  // below.
  obj("SpinnerUI").setActive(true);
  obj("doublecash_UI").setActive(true);
  step();
  int shown = 0;
  for (engine::Behaviour* b : eng().allComponents()) {
    if (!dynamic_cast<game::CashScript*>(b) || !b->gameObject().activeInHierarchy()) continue;
    EXPECT_EQ(b->gameObject().require<engine::Label>().text, "12345") << b->gameObject().name();
    ++shown;
  }
  // The loop skips objects without the component, so a label that lost it would go unnoticed;
  // these two are therefore checked by name, and the count proves that the loop compared
  // something.
  EXPECT_TRUE(obj("MainMenuCoinsLabel").getComponent<game::CashScript>());
  EXPECT_TRUE(obj("SpinnerCoinsLabel").getComponent<game::CashScript>());
  EXPECT_GT(shown, 0);
}

}  // namespace
