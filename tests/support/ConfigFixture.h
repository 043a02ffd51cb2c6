#pragma once

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Network.h"
#include "publisher/config/AdIDs.h"
#include "publisher/config/KovraAdsManager.h"
#include "publisher/config/KovraReadXML.h"
#include "publisher/sdk/Clients.h"
#include "tests/support/Fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"

namespace testing_support {

// A remote configuration document, every value settable; text() writes it out.
struct ConfigDoc {
  std::string game = "g2";
  std::map<std::string, std::string> gameAttrs = {
      {"st", "1_apd_adm_1"}, {"popupst", "p"}, {"popupstLeft", "pl"}, {"popupstRight", "pr"}};
  std::string publisher = "<publisher name=\"Remote Pub\"/>";
  std::string moreGames = "<MoreGames url=\"pub.more\" need=\"true\"/>";
  std::string promo = "<Promo code=\"ABCDE1234\"/>";
  std::string mg1 = "<mg1 linkto=\"https://mg/portrait\" exitlinkto=\"https://exit/portrait\"/>";
  std::string mg2 = "<mg2 linkto=\"https://mg/landscape\" exitlinkto=\"https://exit/landscape\"/>";
  std::string adDelay = "<AdDelay seconds=\"30\"/>";
  // Pop-up attributes over the defaults; "-" leaves the attribute out.
  std::map<std::string, std::string> menu, fail;
  std::string mpad = "<mpad img1=\"\" img2=\"\" linkto=\"https://promo/target\"/>";
  std::string extra;

  static std::string popup(const std::string& tag, const std::string& prefix,
                           const std::map<std::string, std::string>& over) {
    std::string s = "<" + tag;
    for (const char* a : {"leftlinkto", "rightlinkto", "left1linkto", "right1linkto", "thirdlinkto",
                          "third1linkto", "lefticonlinkto", "righticonlinkto", "lefticon1linkto",
                          "righticon1linkto", "thirdiconlinkto", "thirdicon1linkto"}) {
      auto it = over.find(a);
      if (it != over.end() && it->second == "-") continue;
      s += std::string(" ") + a + "=\"" + (it != over.end() ? it->second : prefix + a) + "\"";
    }
    return s + "/>";
  }
  std::string text() const {
    std::string g = "<" + game;
    for (auto& [k, v] : gameAttrs) g += " " + k + "=\"" + v + "\"";
    g += "/>";
    return "<?xml version=\"1.0\"?><gameconfigs>" + g + publisher + moreGames + promo + mg1 + mg2 +
           adDelay + popup("menupopup", "m-", menu) + popup("levelfailpopup", "f-", fail) + mpad +
           extra + "</gameconfigs>";
  }
};

// The game's engine, a configuration server on this machine, a network with short time-outs
// and a setup document of the test's own.
class ConfigFixture : public GameFixture {
 protected:
  static net::Settings quick() {
    net::Settings s;
    s.connectTimeoutSeconds = 1;
    s.totalTimeoutSeconds = 1.5;
    return s;
  }

  void SetUp() override {
    GameFixture::SetUp();
    publisher::clients().ids.developerId = kDeveloper;
    useNetwork(quick());
  }
  void TearDown() override {
    GameFixture::TearDown();
    network_.reset();
    publisher::clients() = publisher::Clients{};
  }
  // The publisher's developer identifier in the services' settings.
  static constexpr const char* kDeveloper = "Test+Publisher";

  void useNetwork(net::Settings s) {
    network_.reset();
    network_ = std::make_unique<net::Network>(s);
  }
  void goOffline() {
    net::Settings s = quick();
    s.offline = true;
    useNetwork(s);
  }

  // A setup document with these addresses (and the shipped values otherwise), read instead of
  // the shipped one; `replace` swaps whole elements ("<XmlID>1</XmlID>").
  void setup(const std::string& primary, const std::string& backup,
             const std::vector<std::pair<std::string, std::string>>& replace = {}) {
    std::ifstream in(std::string(BOXING_ASSETS_DIR) + "/resources/EditorDetails.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto swap = [&text](const std::string& from, const std::string& to) {
      size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    swap("<XmlUrl></XmlUrl>", "<XmlUrl>" + primary + "</XmlUrl>");
    swap("<BackUpXmlUrl></BackUpXmlUrl>", "<BackUpXmlUrl>" + backup + "</BackUpXmlUrl>");
    for (auto& [from, to] : replace) swap(from, to);
    writeSetup(text);
  }
  void writeSetup(const std::string& text) {
    std::string path = (dir_.path() / "EditorDetails.xml").string();
    std::ofstream(path) << text;
    publisher::KovraReadXML::setupFile = path;
  }
  std::string setupPath() const { return (dir_.path() / "EditorDetails.xml").string(); }

  // Steps frames, letting real time pass for downloads, until `done` or `seconds` of real time.
  template <class Pred>
  bool stepUntil(Pred done, double seconds = 8) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  // Blocks until every download under way has ended, each by its time-out at worst, without
  // stepping a frame: what happens after a number of frames stays put on a slow machine.
  void waitForDownloads() { network_->waitIdle(); }
  bool reachMainMenu(double seconds = 8) {
    return stepUntil([this] { return eng().sceneName() == "MainMenu"; }, seconds);
  }

  publisher::KovraAdsManager* manager() { return publisher::KovraAdsManager::Instance(); }

  // URLs handed to the system opener.
  std::vector<std::string> opened;
  void catchOpenedUrls() {
    eng().onOpenUrl = [this](const std::string& u) { opened.push_back(u); };
  }

  TestServer server;

 private:
  TempDir dir_;
  std::unique_ptr<net::Network> network_;
};

}  // namespace testing_support
