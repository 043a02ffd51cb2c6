// The in-game rate panel: the stars lit from the stored number, the thank-you and rate controls.
#include <string>
#include <vector>

#include "game/rewards/RateSystem.h"
#include "game/save/Keys.h"
#include "tests/support/Fixture.h"

namespace {

namespace keys = game::keys;
using testing_support::GameFixture;

// Each test begins with the rate panel open on the main menu. URLs the game asks to open are
// collected instead of followed, and a failed assertion in SetUp keeps the test body from running.
class Rate : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    runFor(6.5);
    eng().onOpenUrl = [this](const std::string& url) { opened.push_back(url); };
    click("RateButton");
    step();
    ASSERT_TRUE(on("RateUI"));
  }
  // One character for each star from left to right, so "***.." means that stars 0 to 2 are lit.
  std::string lit() {
    std::string s;
    for (int i = 0; i < 5; ++i) s += on("RateStarLit" + std::to_string(i)) ? '*' : '.';
    return s;
  }
  std::vector<std::string> opened;
};

// The stored number is the index of the last lit star, so 0, or no stored number, means one star.
TEST_F(Rate, TheFirstStarIsLitBeforeAnyTap) {
  EXPECT_EQ(lit(), "*....");
  EXPECT_TRUE(on("RateThanksButton"));
  EXPECT_FALSE(on("RateStoreButton"));
}

TEST_F(Rate, ATapLightsTheStarsUpToItAndPicksTheControl) {
  // Star 2 lights three stars and keeps the thank-you control; from star 3 on the rate control
  // takes its place. The last case goes from 4 back to 0 to show that stars also go out again.
  struct Case {
    int star;
    const char* lit;
    bool rate;  // the rate control, else the thank-you control
  } cases[] = {{2, "***..", false}, {3, "****.", true}, {4, "*****", true}, {0, "*....", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    click("RateStar" + std::to_string(c.star));
    EXPECT_EQ(store().getInt(keys::ratestars, -1), c.star);
    EXPECT_EQ(game::RateSystem::currentrateno, c.star);
    EXPECT_EQ(lit(), c.lit);
    EXPECT_EQ(on("RateStoreButton"), c.rate);
    EXPECT_EQ(on("RateThanksButton"), !c.rate);
  }
}

// An edited file must not pick a star that is not there.
TEST_F(Rate, AStoredNumberPastTheStarsLightsThemAllAndANegativeOneNone) {
  store().setInt(keys::ratestars, 99);
  step();
  EXPECT_EQ(lit(), "*****");
  // The stars are put out by hand first, so the check shows that -4 lights none, not that it puts
  // out lit ones.
  for (int i = 0; i < 5; ++i) obj("RateStarLit" + std::to_string(i)).setActive(false);
  store().setInt(keys::ratestars, -4);
  step();
  EXPECT_EQ(lit(), ".....");
}

TEST_F(Rate, TheThankYouControlClosesThePanel) {
  click("RateStar1");
  click("RateThanksButton");
  EXPECT_FALSE(on("RateUI"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(Rate, TheRateControlOpensTheGamesStorePageAndWithoutOneNothing) {
  const std::string page = "https://store.example.com/store/apps/details?id=com.kovra.test";
  eng().ownStorePage = page;
  click("RateStar4");
  click("RateStoreButton");
  EXPECT_FALSE(on("RateUI"));
  ASSERT_EQ(opened, std::vector<std::string>{page});

  // With no store page the control still closes the panel, but the list keeps its single URL.
  eng().ownStorePage.clear();
  click("RateButton");
  step();
  click("RateStoreButton");
  EXPECT_FALSE(on("RateUI"));
  EXPECT_EQ(opened.size(), 1u);
}

// The stars are drawn from the stored number, while the choice of control is made only by a tap,
// so four stars appear beside the thank-you control.
TEST_F(Rate, TheStarsComeBackAfterARelaunch) {
  click("RateStar3");
  relaunch();
  launchReturning();
  runFor(6.5);
  click("RateButton");
  step();
  EXPECT_EQ(lit(), "****.");
  EXPECT_TRUE(on("RateThanksButton")) << "the controls stay as the scene has them";
}

}  // namespace
