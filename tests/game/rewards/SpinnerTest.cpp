// The reward spinner: a spin slows to a stop, the segment under the pointer pays once, free and
// bought spins, and the controller's backdrop operations.
#include <climits>
#include <string>

#include "game/GameManagerScript.h"
#include "game/rewards/pointerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Physics.h"
#include "tests/support/Fixture.h"

namespace {

namespace keys = game::keys;
using game::GameManagerScript;
using game::pointerScript;
using testing_support::GameFixture;

// Each test begins with the spinner open and its loading screen gone. Tests then either click the
// real controls or set the pointer's state and hand it a contact directly.
class Spinner : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    openSpinner();
  }
  // Kept apart from SetUp because the tests that relaunch must walk from the menu to the spinner
  // again. The 2.1 s wait outlasts the loading screen.
  void openSpinner() {
    launchReturning();
    runFor(6.5);
    click("SpinButton");
    runFor(2.1);
    ASSERT_TRUE(on("SpinnerUI"));
    ASSERT_FALSE(on("LoadingScreen"));
  }
  void TearDown() override {
    // Any log entry that begins with "error in " fails the test, even if its own checks passed.
    // rfind with position 0 can match only at the start of the text.
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }
  pointerScript& pointer() { return obj("SpinnerPointer").require<pointerScript>(); }
  GameManagerScript& gm() { return obj("GameManager").require<GameManagerScript>(); }
  int coins() { return store().getInt(keys::TotalCoins, 0); }
  // Counts the coin effects now under the wheel's mount; comparing counts before and after a
  // contact shows whether it set one off.
  int coinBursts() {
    int n = 0;
    for (const auto& c : obj("SpinnerWheelMount").children()) n += c->name() == "spin_coins";
    return n;
  }
  // The segment nearest to the pointer's collider: the one under the arrow.
  std::string segmentUnderPointer() {
    engine::Collider& p = obj("SpinnerPointer").require<engine::Collider>();
    // The collider's centre is an offset within its object, so it is turned into a world position
    // before distances are measured.
    engine::Vec3 at = p.transform().transformPoint(p.center);
    std::string best;
    float bestD = 1e9f;
    // Finds the result by geometry alone, without asking the pointer, so it can check the name the
    // game recorded. Children without a collider are not segments.
    for (const auto& s : obj("SpinnerWheel").children()) {
      if (!s->getComponent<engine::Collider>()) continue;
      float d = (s->transform().position() - at).length();
      if (d < bestD) bestD = d, best = s->name();
    }
    return best;
  }
  // A loose object with a segment's name and a collider. Its position does not matter, since the
  // tests pass it straight to OnTriggerEnter.
  engine::Collider& segment(const std::string& name) {
    engine::GameObject& o = eng().createObject(name);
    return *o.addComponent<engine::Collider>();
  }
};

// Covers the names on the wheel. The lettered ones are handled first because std::stoi throws on
// text that does not begin with a number.
int prizeOf(const std::string& name) {
  if (name == "Spin500") return 500;
  if (name == "SA" || name == "BLNT" || name == "bLNT") return 0;
  return std::stoi(name);
}

TEST_F(Spinner, ABoughtSpinStopsWithinSecondsAndPaysTheSegmentUnderThePointerOnce) {
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    // Exactly the price of one spin, so the balance drops to 0 and whatever is there afterwards is
    // the prize.
    store().setInt(keys::TotalCoins, 100);
    // An earlier pass may have won a free spin, which would replace the buy control; the step lets
    // the controls follow the change.
    pointerScript::spincount = 0;
    step();
    ASSERT_TRUE(on("SpinBuyButton"));
    click("SpinBuyButton");
    ASSERT_TRUE(pointer().Rotation);
    EXPECT_EQ(coins(), 0) << "a spin costs 100 coins";
    const double start = eng().time();
    while (pointer().Rotation && eng().time() - start < 20) step();
    // The loop above gives up after 20 s so that a wheel that never stops fails here instead of
    // hanging the test.
    EXPECT_LT(eng().time() - start, 10) << "the wheel comes to a stop";
    EXPECT_LE(pointer().Speed, 0);
    runFor(0.1);  // the pointer's contact with the segment begins again
    EXPECT_FALSE(pointer().spinned);
    const std::string under = segmentUnderPointer();
    EXPECT_EQ(gm().spinnerTriggerName, under);
    EXPECT_EQ(coins(), prizeOf(under)) << under;
    // One burst on every pass also means that the previous spin's burst has gone by now.
    EXPECT_EQ(coinBursts(), 1);
    const int paid = coins();
    runFor(3);
    EXPECT_EQ(coins(), paid) << "one payout per spin";
  }
}

TEST_F(Spinner, TheFreeSpinIsUsedUpAndASpinWithoutCoinsIsRefused) {
  pointerScript::spincount = 1;
  step();
  EXPECT_TRUE(on("SpinFreeButton"));
  EXPECT_FALSE(on("SpinBuyButton"));
  store().setInt(keys::TotalCoins, 40);
  click("SpinFreeButton");
  EXPECT_TRUE(pointer().Rotation);
  EXPECT_EQ(pointerScript::spincount, 0);
  EXPECT_EQ(coins(), 40) << "a free spin costs nothing";
  while (pointer().Rotation) step();
  runFor(0.2);
  // The free spin may itself have won coins or another free spin, so both are set back before the
  // refused purchase is tried.
  pointerScript::spincount = 0;
  store().setInt(keys::TotalCoins, 40);
  step();
  ASSERT_TRUE(on("SpinBuyButton"));
  click("SpinBuyButton");
  EXPECT_FALSE(pointer().Rotation);
  EXPECT_EQ(coins(), 40);
  EXPECT_TRUE(logged("not enough coins to spin"));
}

TEST_F(Spinner, EachSegmentNamePaysItsPrize) {
  // Names must match exactly: "sa" and "Gold" pay nothing, yet they still end the spin. "SA" and
  // "Spin500" grant a free spin but never a second one, so the count goes from 0 to 1 and stays at
  // 1.
  struct Case {
    const char* name;
    int coins;
    int spincountBefore, spincountAfter;
  } cases[] = {
      {"bLNT", 0, 0, 0},      {"5000", 5000, 0, 0},   {"1000", 1000, 0, 0}, {"500", 500, 0, 0},
      {"SA", 0, 1, 1},        {"SA", 0, 0, 1},        {"50", 50, 0, 0},     {"10", 10, 0, 0},
      {"Spin500", 500, 1, 1}, {"Spin500", 500, 0, 1}, {"BLNT", 0, 0, 0},    {"200", 200, 0, 0},
      {"2000", 2000, 0, 0},   {"75", 75, 0, 0},       {"4000", 4000, 0, 0}, {"sa", 0, 0, 0},
      {"Gold", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.spincountBefore) +
                 " free spins");
    pointerScript::spincount = c.spincountBefore;
    store().setInt(keys::TotalCoins, 1000);
    // The state of a wheel that has just stopped with its payout still due. OnTriggerEnter pays
    // only with Speed at 0 or below and spinned true, and it clears spinned, which is what turns
    // the second contact away.
    pointer().Rotation = false;
    pointer().Speed = 0;
    pointer().spinned = true;
    const int bursts = coinBursts();
    pointer().OnTriggerEnter(segment(c.name));
    EXPECT_EQ(coins(), 1000 + c.coins);
    EXPECT_EQ(pointerScript::spincount, c.spincountAfter);
    EXPECT_FALSE(pointer().spinned);
    EXPECT_EQ(gm().spinnerTriggerName, c.name);
    step();
    EXPECT_EQ(coinBursts(), bursts + 1);
    // A second contact before a new spin pays nothing.
    pointer().OnTriggerEnter(segment("5000"));
    EXPECT_EQ(coins(), 1000 + c.coins);
  }
}

TEST_F(Spinner, AFreeSpinWonIsThereAtTheNextLaunchUntilItIsUsed) {
  pointer().spinned = true;
  pointer().Speed = 0;
  pointer().OnTriggerEnter(segment("SA"));
  ASSERT_EQ(pointerScript::spincount, 1);
  relaunch();
  openSpinner();
  EXPECT_EQ(pointerScript::spincount, 1);
  EXPECT_TRUE(on("SpinFreeButton"));
  click("SpinFreeButton");
  EXPECT_TRUE(pointer().Rotation);
  // The relaunch comes while the wheel is still turning, so the free spin must be stored as used
  // when the spin starts, not when it ends.
  relaunch();
  openSpinner();
  EXPECT_EQ(pointerScript::spincount, 0) << "used up";
  EXPECT_TRUE(on("SpinBuyButton"));
}

TEST_F(Spinner, TheStoredFreeSpinReadsAsAtMostOne) {
  // A file from before the free spin was kept has no key: no free spin.
  ASSERT_FALSE(store().hasKey(keys::FreeSpin));
  EXPECT_EQ(pointerScript::spincount, 0);
  EXPECT_TRUE(on("SpinBuyButton"));
  struct Case {
    int stored;
    int32_t spins;
  } cases[] = {{1, 1}, {0, 0}, {7, 1}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The key is changed between the relaunch and the scene load, because the stored value is read
    // on the way in. Any positive number gives one spin and a negative one gives none.
    relaunch();
    store().setInt(keys::FreeSpin, c.stored);
    openSpinner();
    EXPECT_EQ(pointerScript::spincount, c.spins);
    EXPECT_EQ(on("SpinFreeButton"), c.spins == 1);
  }
}

TEST_F(Spinner, NothingPaysWhileTheWheelTurnsAndPayoutsSaturate) {
  store().setInt(keys::TotalCoins, INT_MAX - 10);
  pointer().spinned = true;
  // A contact at speed 3 must leave spinned true, so the payout is still due when the wheel stops.
  // Then 5000 on a balance 10 below INT_MAX ends at INT_MAX.
  pointer().Speed = 3;
  pointer().OnTriggerEnter(segment("5000"));
  EXPECT_EQ(coins(), INT_MAX - 10);
  EXPECT_TRUE(pointer().spinned);
  pointer().Speed = 0;
  pointer().OnTriggerEnter(segment("5000"));
  EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(Spinner, TheBackdropShowsTheMenuStageWithoutItsButtonsThenTheDailyReward) {
  for (const char* op : {"SpinnerEnable", "spinnerclose"}) {
    SCOPED_TRACE(op);
    // Without this wait, the daily panel scheduled by the previous opening could appear during the
    // checks below and pass for this one's.
    runFor(5.5);  // the daily panel the last opening scheduled has come
    obj("dailyreward").setActive(false);
    ASSERT_TRUE(gm().call(op));
    EXPECT_TRUE(on("LoadingScreen"));
    runFor(2.05);
    EXPECT_FALSE(on("LoadingScreen"));
    EXPECT_TRUE(on("MainMenu"));
    EXPECT_FALSE(on("MainMenuUI"));
    EXPECT_TRUE(on("SpinnerUI")) << "the backdrop leaves the spinner panel as it was";
    // This is 6.95 s after the operation, just before the daily panel is due; 0.2 s later, at 7.15
    // s, it must be active.
    runFor(4.9);
    EXPECT_FALSE(obj("dailyreward").activeSelf());
    runFor(0.2);
    EXPECT_TRUE(obj("dailyreward").activeSelf());
  }
}

TEST_F(Spinner, TheBackControlReturnsToTheMenu) {
  click("SpinnerBackButton");
  // The way back also takes about two seconds, so the screens are checked only after that.
  runFor(2.1);
  EXPECT_FALSE(on("SpinnerUI"));
  EXPECT_TRUE(on("MainMenuUI"));
}

}  // namespace
