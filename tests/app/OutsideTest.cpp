// The desktop's outside clients as a run wires them into the main scene: where the store links
// of the game and of the publisher's panels go.
#include "app/Outside.h"

#include <memory>
#include <string>
#include <vector>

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
      return true;
    };
    outside = std::make_unique<app::Outside>(eng(), setup, [](const std::string&) {});
  }
  void TearDown() override {
    outside.reset();
    GameFixture::TearDown();
    publisher::clients() = publisher::Clients{};
  }
  void toMainMenu() {
    launchReturning();
    runFor(6);
    ASSERT_TRUE(on("MainMenuUI"));
  }
  void rateInTheStore() {
    click("RateButton");
    step();
    click("RateStar4");
    click("RateStoreButton");
  }
  void rateUsFromTheQuitDialog() {
    pressKey(engine::Key::Escape);
    step();
    ASSERT_TRUE(on("QuitDialog"));
    click("QuitRate");
  }

  std::vector<std::string> opened;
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
}

}  // namespace
