// The desktop's outside clients as a run wires them into the main scene: where the store links
// of the game and of the publisher's panels go, and what the player hears when they cannot.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Outside.h"
#include "platform/android/Toast.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/ServiceIds.h"
#include "tests/support/Fixture.h"

namespace {

class OutsideRun : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    app::Outside::Setup setup;
    setup.idsFile = std::string(BOXING_ASSETS_DIR) + "/publisher/services.txt";
    setup.launch = [this](const std::vector<std::string>& argv) {
      opened.push_back(argv.at(1));
      return browser;
    };
    // The opener lets one address through once a second; each press here comes later than that.
    setup.clock = [this] { return now; };
    outside = std::make_unique<app::Outside>(eng(), setup, [](const std::string&) {});
  }
  void TearDown() override {
    outside.reset();
    GameFixture::TearDown();
    publisher::clients() = publisher::Clients{};
  }
  void rateInTheStore() {
    click("RateButton");
    step();
    click("RateStar4");
    click("RateStoreButton");
    now += std::chrono::seconds(2);
  }
  void rateUsFromTheQuitDialog() {
    pressKey(engine::Key::Escape);
    step();
    ASSERT_TRUE(on("QuitDialog"));
    click("QuitRate");
    now += std::chrono::seconds(2);
  }

  std::chrono::steady_clock::time_point now{};
  int toasts() { return eng().log().count(std::string("Toast: ") + app::Outside::kCannotOpen); }

  std::vector<std::string> opened;
  bool browser = true;  // whether the desktop has a program that opens addresses
  std::unique_ptr<app::Outside> outside;
};

// Both rate controls lead to the one store page the publisher's settings name.
TEST_F(OutsideRun, TheRatePanelOpensTheGamesOwnPageLikeTheQuitDialog) {
  publisher::ServiceIds ids;
  std::string error;
  ASSERT_TRUE(publisher::ServiceIds::load(
      std::string(BOXING_ASSETS_DIR) + "/publisher/services.txt", ids, error));
  toMainMenu();
  rateInTheStore();
  EXPECT_FALSE(on("RateUI"));
  rateUsFromTheQuitDialog();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], opened[1]) << "RATE IN THE STORE and RATE US";
  EXPECT_EQ(opened[0].rfind(ids.storeWeb + "/", 0), 0u) << opened[0];
  const std::string tail = "id=" + ids.package;
  ASSERT_GE(opened[0].size(), tail.size());
  EXPECT_EQ(opened[0].substr(opened[0].size() - tail.size()), tail) << opened[0];
  step();
  EXPECT_EQ(toasts(), 0);
}

// Without a browser a press is not lost in silence: each one says so, once.
TEST_F(OutsideRun, APageThatCannotBeOpenedSaysSoOncePerPress) {
  browser = false;
  toMainMenu();
  rateInTheStore();
  step();
  EXPECT_EQ(toasts(), 1);
  const android::ToastOverlay* shown = android::ToastOverlay::showing(eng());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), app::Outside::kCannotOpen);
  rateInTheStore();
  step(30);
  EXPECT_EQ(toasts(), 2);
  rateUsFromTheQuitDialog();
  step(30);
  EXPECT_EQ(toasts(), 3) << "the publisher's links too";
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
