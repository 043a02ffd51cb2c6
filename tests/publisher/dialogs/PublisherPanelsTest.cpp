// The publisher's panels in the shipped main scene: the quit dialog from the back key and its
// buttons, the mask, the more-games list and the promotion interstitial's pages.
#include <gtest/gtest.h>

#include "game/GameManagerScript.h"
#include "platform/ads/DesktopAds.h"
#include "platform/android/DesktopAndroid.h"
#include "platform/android/Messages.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/dialogs/PromotionPanels.h"
#include "publisher/dialogs/QuitGameNormal.h"
#include "publisher/sdk/Clients.h"
#include "tests/support/Fixture.h"

namespace {

using publisher::UISdkInterstitial;

// Runs the game's main scene with the publisher's ids read from the shipped services file and a
// desktop Android whose effects are only recorded: links go to opened, trips to the background to
// minimised. Tests reach the main menu, press the back key or click objects by name, step frames,
// and then read panels, labels, sprites, stored numbers and the log. The clients are one shared
// object, so set-up fills it before the game starts and tear-down empties it after the game has
// gone. The page index of the promotion is static too, and the banner strip moves the same one.
class PublisherPanels : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    publisher::Clients& c = publisher::clients();
    // Starts from empty clients, so no id or network pointer from an earlier test stays behind.
    c = publisher::Clients{};
    std::string error;
    // A failed load leaves SetUp here, before the game is started with half-filled ids.
    ASSERT_TRUE(publisher::ServiceIds::load(
        std::string(BOXING_ASSETS_DIR) + "/publisher/services.txt", c.ids, error))
        << error;
    c.android = &android;
    GameFixture::SetUp();
  }
  void TearDown() override {
    // The game goes down first, while the clients it may still use are in place. Then the shared
    // object lets go of the pointer to this fixture's android member.
    GameFixture::TearDown();
    publisher::clients() = publisher::Clients{};
  }
  // The press needs a frame before the scene can react to it.
  void backKey() {
    pressKey(engine::Key::Escape);
    step();
  }

  std::vector<std::string> opened;
  // Must stay above android, which is built from it, since members are initialised in the order
  // they are declared. The lambda keeps the second argument, the URL, and launches nothing.
  android::UrlOpener opener{"market",
                            [this](const std::vector<std::string>& argv) {
                              opened.push_back(argv.at(1));
                              return true;
                            },
                            {}};
  int minimised = 0;
  android::DesktopAndroid android{"com.kovra.knockoutchamp", opener, [this] { ++minimised; }};
};

TEST_F(PublisherPanels, TheBackKeyOnTheMainMenuOpensTheDialogAndSendsTheGameBack) {
  toMainMenu();
  EXPECT_FALSE(on("QuitDialog"));
  EXPECT_FALSE(on("PanelMaskImage"));
  backKey();
  EXPECT_TRUE(on("QuitDialog"));
  EXPECT_TRUE(on("PanelMaskImage"));
  EXPECT_EQ(minimised, 1) << "the same press sent the game to the background";
  backKey();
  EXPECT_TRUE(on("QuitDialog")) << "the back key never closes it";
}

// QuitNo is the one button that closes the dialog. QuitYes asks the engine to quit and leaves the
// dialog standing.
TEST_F(PublisherPanels, TheDialogsFourButtons) {
  struct Case {
    const char* button;
    bool stillOpen;
    const char* opens;  // empty: nothing
    bool quits;
  } cases[] = {
      {"QuitNo", false, "", false},
      {"QuitRate", true, "/store/apps/details?id=com.kovra.knockoutchamp", false},
      {"QuitMore", true, "/store/apps/developer?id=Kovra+Games", false},
      {"QuitYes", true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A new launch for each case, so a dialog left open or a quit request does not reach the next
    // button. The list of links belongs to the fixture and survives the relaunch, which is why it
    // is cleared separately.
    relaunch();
    opened.clear();
    toMainMenu();
    backKey();
    ASSERT_TRUE(on("QuitDialog"));
    click(c.button);
    EXPECT_EQ(on("QuitDialog"), c.stillOpen);
    if (*c.opens) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], "https://store.example.com" + std::string(c.opens));
    } else {
      EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(eng().quitRequested(), c.quits);
  }
}

TEST_F(PublisherPanels, TheMoreGamesListShowsTheShippedCatalogue) {
  toMainMenu();
  // The count is static and comes from the shipped catalogue; the rows and promotion pages named
  // in these tests rely on it being three.
  ASSERT_EQ(publisher::MoreGames::count, 3);
  backKey();
  click("QuitOurGames");
  step();  // its rows fill as it starts
  ASSERT_TRUE(on("MoreGamesPanel"));
  EXPECT_TRUE(on("PanelMaskImage"));
  engine::GameObject& row = obj("Item1");
  EXPECT_EQ(row.findInChildren("Title")->getComponent<engine::Label>()->text, "Ring Kings Manager");
  EXPECT_NE(row.findInChildren("Icon")->getComponent<engine::Image>()->sprite, nullptr);
  // Item1 is the second entry, so the click must open that entry's package and store 2 under
  // url_1.
  click("Item1");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://store.example.com/store/apps/details?id=com.kovra.ringkings");
  EXPECT_EQ(store().getInt("url_1", 0), 2);
}

TEST_F(PublisherPanels, ThePromotionPagesTurnInGameTimeAndAPictureOpensItsTitle) {
  toMainMenu();
  engine::GameObject& promo = obj("PromoInterstitial");
  promo.setActive(true);
  auto* panel = promo.getComponent<UISdkInterstitial>();
  // Each text is seven characters such as (3,045): one digit from 1 to 4, a comma and three digits
  // between brackets.
  for (const std::string& p : panel->pinglunNum) {
    ASSERT_EQ(p.size(), 7u) << p;
    EXPECT_TRUE(p[0] == '(' && p[1] >= '1' && p[1] <= '4' && p[2] == ',' && p[6] == ')') << p;
  }
  runFor(1);
  EXPECT_EQ(UISdkInterstitial::_index, 0);
  EXPECT_EQ(obj("PromoName").getComponent<engine::Label>()->text, "Iron Jaw Rumble");
  // Now 3.5 s of game time have passed: the first turn is over and the slide has come to rest, so
  // distance is back at 0.
  runFor(2.5);
  EXPECT_EQ(UISdkInterstitial::_index, 1);
  EXPECT_FLOAT_EQ(panel->distance, 0) << "slid to page 1";
  // Paused, the cycle stands still.
  eng().setTimeScale(0);
  // These 600 frames add no game time. The next 3 s therefore bring the total to 6.5 s and just
  // one more page.
  step(600);
  EXPECT_EQ(UISdkInterstitial::_index, 1);
  eng().setTimeScale(1);
  runFor(3);
  EXPECT_EQ(UISdkInterstitial::_index, 2);
  click("PromoPage2");
  EXPECT_EQ(store().getInt("url_2", 0), 3);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "https://store.example.com/store/apps/details?id=com.kovra.speedbag");
  click("PromoClose");
  EXPECT_FALSE(promo.activeSelf());
  // Closing puts the static index back, so the next opening starts at the first page.
  EXPECT_EQ(UISdkInterstitial::_index, 0);
}

// 3005 splits into 3 and 5, and the 5 has to be padded to 005; without the padding it would read
// (3,5).
TEST(PromotionReviewCount, ThePartBelowAThousandKeepsThreeDigits) {
  struct Case {
    int n;
    const char* shown;
  } cases[] = {{1068, "(1,068)"}, {1000, "(1,000)"}, {3005, "(3,005)"},
               {3045, "(3,045)"}, {3500, "(3,500)"}, {4999, "(4,999)"}};
  for (const Case& c : cases) EXPECT_EQ(publisher::reviewCountText(c.n), c.shown) << c.n;
}

// Paused game time (the settings outside the main menu) cannot hold the panel's contents back:
// the call that opens it fills it, before any frame is drawn.
TEST_F(PublisherPanels, ThePromotionOpensFilledWithTheFirstTitleEvenPaused) {
  toMainMenu();
  // Stopped before the panel is opened, so filling that waits for game time to pass would leave it
  // empty. No step follows until the first checks are done.
  eng().setTimeScale(0);
  obj("PromoInterstitial").setActive(true);
  auto sprite = [&](const char* name) { return obj(name).getComponent<engine::Image>()->sprite; };
  auto text = [&](const char* name) { return obj(name).getComponent<engine::Label>()->text; };
  publisher::MoreGames* games = publisher::MoreGames::Instance();
  ASSERT_NE(games, nullptr);
  for (int i = 0; i < 3; ++i) {
    const std::string page = "PromoPage" + std::to_string(i);
    ASSERT_NE(sprite(page.c_str()), nullptr) << page;
    // Compares pointers: the page must show the very sprite the catalogue hands out for that
    // index.
    EXPECT_EQ(sprite(page.c_str()), games->GetBannerTexture(i)) << page;
  }
  EXPECT_EQ(sprite("PromoPage0")->text, "IRON JAW RUMBLE");
  ASSERT_NE(sprite("PromoIcon"), nullptr);
  EXPECT_EQ(sprite("PromoIcon"), games->GetBannerIconTexture(0));
  EXPECT_EQ(text("PromoName"), "Iron Jaw Rumble");
  EXPECT_EQ(text("PromoDes"), "Street brawls in twelve cities");
  // Only checked for being there, since this test does not fix the number.
  EXPECT_FALSE(text("PromoReviews").empty());
  step(120);
  EXPECT_NE(sprite("PromoPage0"), nullptr) << "still there while paused";
  EXPECT_EQ(text("PromoName"), "Iron Jaw Rumble");
}

// The current page's dot is gray, the other two white, through the whole cycle.
TEST_F(PublisherPanels, ThePromotionsCurrentPageDotIsGrayAndTheOthersWhite) {
  toMainMenu();
  obj("PromoInterstitial").setActive(true);
  const engine::Color kGray{0.5f, 0.5f, 0.5f, 1}, kWhite{1, 1, 1, 1};
  auto expectColour = [&](const char* name, engine::Color want) {
    const engine::Color c = obj(name).getComponent<engine::Image>()->color;
    EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b && c.a == want.a)
        << name << " is (" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  };
  // The times lie 3 s apart, one page turn each, and half a second past a multiple of three, so a
  // frame more or less does not change the page. The last one covers the step from page 2 back to
  // page 0.
  struct Page {
    double at;  // seconds since opening
    int current;
    const char* description;
  } pages[] = {{0, 0, "Street brawls in twelve cities"},
               {3.5, 1, "Run a boxing gym, train champions"},
               {6.5, 2, "Keep the rhythm, beat the clock"},
               {9.5, 0, "Street brawls in twelve cities"}};
  const char* dots[] = {"PromoDot1", "PromoDot2", "PromoDot3"};
  // A time here, hiding the fixture's list of links. Each target is counted from it, so frame
  // rounding does not add up from page to page.
  const double opened = eng().time();
  for (const Page& p : pages) {
    SCOPED_TRACE("at " + std::to_string(p.at) + " s");
    runUntil(opened + p.at);
    ASSERT_EQ(UISdkInterstitial::_index, p.current);
    // Dots are numbered from 1 and pages from 0: PromoDot1 belongs to page 0.
    for (int i = 0; i < 3; ++i) expectColour(dots[i], i == p.current ? kGray : kWhite);
    EXPECT_EQ(obj("PromoDes").getComponent<engine::Label>()->text, p.description);
  }
}

TEST_F(PublisherPanels, AttributionAnswersReachStartUpByName) {
  toMainMenu();
  android::sendMessage(eng(), "StartUp", "didReceiveConversionData", "{\"af_status\":\"Organic\"}");
  android::sendMessage(eng(), "StartUp", "didReceiveConversionData", "{\"af_status\":\"Organic\"}");
  android::sendMessage(eng(), "StartUp", "Purchase", "");
  step();
  // Counted, because a search for the line could not tell one answer from two. Equal answers must
  // each be logged.
  int lines = 0;
  for (auto& e : eng().log().entries())
    lines += e.text == "StartUp.didReceiveConversionData: {\"af_status\":\"Organic\"}" ? 1 : 0;
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(logged("message dropped: 'StartUp' takes no message 'Purchase'"));
}

TEST_F(PublisherPanels, RateMoreGameTurnsTheBackKeyIntoTheDialogAndTheMaskFollowsThePanels) {
  toMainMenu();
  engine::GameObject& screen = eng().createObject("SomeScreen");
  auto* rate = screen.addComponent<publisher::RateMoreGame>();
  // Lets the new component start before the key is pressed.
  step();
  backKey();  // the scene controller and this both react: one dialog
  EXPECT_TRUE(on("QuitDialog"));
  EXPECT_TRUE(on("PanelMaskImage"));
  click("QuitNo");
  // The mask is brought in line with the panels during a frame, so its state is read after a step.
  step();
  EXPECT_FALSE(on("PanelMaskImage")) << "the last panel went, so did the mask";
  rate->RateUs();
  rate->OpenMoreGame();
  EXPECT_EQ(opened.size(), 2u);
  // Opened directly, not through the dialog: the mask must follow the panel's state, whichever way
  // it was switched on.
  obj("MoreGamesPanel").setActive(true);
  step();
  EXPECT_TRUE(on("PanelMaskImage"));
}

// The strip turns at other times than the promotion: page 1 by 1.5 s, page 2 by 5.5 s, and page 0
// again by 10.5 s. The 300 paused frames do not count.
TEST_F(PublisherPanels, TheBannerStripTurnsItsPagesOnItsOwnClock) {
  toMainMenu();
  obj("MoreGamesPanel").setActive(true);
  step();
  EXPECT_EQ(UISdkInterstitial::_index, 0);
  runFor(1.5);
  EXPECT_EQ(UISdkInterstitial::_index, 1);
  runFor(4);
  EXPECT_EQ(UISdkInterstitial::_index, 2);
  eng().setTimeScale(0);
  step(300);
  EXPECT_EQ(UISdkInterstitial::_index, 2) << "paused, it stands";
  eng().setTimeScale(1);
  runFor(5);
  EXPECT_EQ(UISdkInterstitial::_index, 0) << "after 10 s it starts again";
}

// The game's own calls reach the desktop networks: the free-coins video pays 100.
TEST_F(PublisherPanels, TheGamesVideoPaysItsCoinsAfterTheVideo) {
  ads::DesktopAds net;
  publisher::clients().adNetwork = &net;
  publisher::clients().videoNetwork = &net;
  net.attach(eng());
  toMainMenu();
  const int before = store().getInt(game::keys::TotalCoins, 0);
  // Called by name, the way a button reaches it.
  game::GameManagerScript::Instance()->call("WatchVideo");
  runFor(ads::DesktopAds::kVideoSeconds - 1);
  EXPECT_EQ(store().getInt(game::keys::TotalCoins, 0), before) << "not before the end";
  // Brings the total to half a second past the video's end. The further 10 s below show that the
  // coins are paid once.
  runFor(1.5);
  EXPECT_EQ(store().getInt(game::keys::TotalCoins, 0), before + 100);
  runFor(10);
  EXPECT_EQ(store().getInt(game::keys::TotalCoins, 0), before + 100);
  // net is a local that dies when this test returns, before TearDown runs, so the shared pointers
  // to it must go first.
  publisher::clients().adNetwork = nullptr;
  publisher::clients().videoNetwork = nullptr;
}

}  // namespace
