// The desktop's play of the bridge's requests: the web view in the browser, share to the
// clipboard, the rate and promotion pop-ups as panels.
#include <gtest/gtest.h>

#include "platform/android/BridgePanel.h"
#include "platform/android/DesktopAndroid.h"
#include "platform/engine/Engine.h"
#include "tests/support/ScratchEngine.h"

namespace {

class Bridge : public engine::Behaviour {
 public:
  static inline std::vector<std::string> heard;
  void nativehideWebView(const std::string&) { heard.push_back("closed"); }
  BOXING_OPERATIONS {
    static const engine::OpTable t = engine::OpTable::of<Bridge>({
        {"nativehideWebView", &Bridge::nativehideWebView, engine::OpAccess::Message},
    });
    return t;
  }
};

class DesktopBridge : public testing_support::ScratchEngine<Bridge> {
 protected:
  void forget() override { Bridge::heard.clear(); }
  std::vector<std::vector<std::string>> launched;
  android::UrlOpener opener{"market",
                            [this](const std::vector<std::string>& argv) {
                              launched.push_back(argv);
                              return true;
                            },
                            [this](const std::string& s) { eng->write(s); }};
};

TEST_F(DesktopBridge, TheWebViewOpensThePageAndReportsItClosed) {
  spawn("KovraAdsManager");
  android::DesktopAndroid side("com.kovra.test", opener);
  side.setWebView("https://store.example.com/developer?id=Kovra", "KovraAdsManager");
  side.callStatic("xxx", "showWebView", {"", "xxx"});
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://store.example.com/developer?id=Kovra");
  EXPECT_TRUE(Bridge::heard.empty()) << "the message arrives next frame";
  step();
  EXPECT_EQ(Bridge::heard, std::vector<std::string>{"closed"});
  // A page named in the request wins; a refused one is not opened but still reported closed.
  side.callStatic("xxx", "showWebView", {"javascript:alert(1)", "xxx"});
  step();
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_EQ(Bridge::heard.size(), 2u);
}

TEST_F(DesktopBridge, ShareGoesToTheClipboardAndTheLog) {
  android::DesktopAndroid side("com.kovra.test", opener);
  std::string clip;
  side.setClipboard([&clip](const std::string& t) { clip = t; });
  side.callStatic("com.xxx.webViewClass", "nativeshare",
                  {"https://store.example.com/details?id=k", "Knockout\nFight"});
  EXPECT_EQ(clip, "Knockout\nFight\nhttps://store.example.com/details?id=k");
  EXPECT_TRUE(logged("shared to the clipboard: Knockout"));
  android::DesktopAndroid headless("com.kovra.test", opener);
  headless.callStatic("com.xxx.webViewClass", "nativeshare", {"", "\n"});
  EXPECT_TRUE(logged("shared to the clipboard:"));
}

TEST_F(DesktopBridge, RateAndPromotionPopupsArePanelsThatClose) {
  android::DesktopAndroid side("com.kovra.test", opener);
  EXPECT_EQ(android::BridgePanel::showing(*eng), nullptr);
  side.callStatic("com.xxx.webViewClass", "showRatePopup", {"Knockout Champ"});
  const android::BridgePanel* p = android::BridgePanel::showing(*eng);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->title(), "Rate Knockout Champ");
  side.callStatic("com.xxx.webViewClass", "showPromo",
                  {"Knockout Champ", "KovraAdsManager", "PromoCallBack", "Two free gloves"});
  p = android::BridgePanel::showing(*eng);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->title(), "Knockout Champ");
  EXPECT_EQ(p->text(), "Two free gloves");
  ASSERT_TRUE(const_cast<android::BridgePanel*>(p)->call("Close"));
  EXPECT_EQ(android::BridgePanel::showing(*eng), nullptr);
}

}  // namespace
