// The bridge: what each request hands the Android side, in order, and the messages back.
#include <algorithm>

#include "platform/android/AndroidSide.h"
#include "publisher/bridge/KovraMoreGames.h"
#include "publisher/config/AdIDs.h"
#include "publisher/config/KovraAdsManager.h"
#include "publisher/sdk/Clients.h"
#include "tests/support/Fixture.h"

namespace {

using publisher::AdIDs;
using publisher::KovraMoreGames;

// Records every call; a class named in `missing` raises like a missing Android class.
class RecordingSide : public android::AndroidSide {
 public:
  struct Call {
    std::string cls, method;
    std::vector<std::string> args;
  };
  std::vector<Call> calls;
  std::string missing;
  void callStatic(const std::string& c, const std::string& m,
                  const std::vector<std::string>& a) override {
    if (c == missing) throw android::AndroidError("no class " + c);
    calls.push_back({c, m, a});
  }
  void callOnStaticField(const std::string& c, const std::string& f,
                         const std::string& m) override {
    if (c == missing) throw android::AndroidError("no class " + c);
    calls.push_back({c, f + "." + m, {}});
  }
  std::string packageName() override { return "com.kovra.test"; }
  void moveTaskToBack() override {}
  void setPortrait() override {}
  void setRunInBackground(bool) override {}
  void showToast(const std::string&) override {}
  bool openUrl(const std::string&) override { return true; }
};

class BridgeRequests : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    publisher::clients().android = &side;
    loadScene("FigureDemo");
    engine::GameObject& o = eng().createObject("Bridge");
    bridge = o.addComponent<KovraMoreGames>();
    bridge->GameObjName = "Bridge";
  }
  void TearDown() override {
    publisher::clients().android = nullptr;
    GameFixture::TearDown();
  }
  RecordingSide side;
  KovraMoreGames* bridge = nullptr;
};

TEST_F(BridgeRequests, EachRequestHandsItsArgumentsInOrder) {
  AdIDs::GameUrl = "https://store/k";
  AdIDs::GameName = "Knockout";
  AdIDs::Description = "Fight";
  bridge->ShowMoreGames();
  bridge->AndroidCallNonStatic();
  bridge->Share();
  bridge->ShowRatePopup();
  bridge->ShowPromoPopup("");
  bridge->ShowToast("hello");
  using V = std::vector<std::string>;
  ASSERT_EQ(side.calls.size(), 6u);
  EXPECT_EQ(side.calls[0].cls, "xxx");
  EXPECT_EQ(side.calls[0].method, "showWebView");
  EXPECT_EQ(side.calls[0].args, (V{"", "xxx"}));
  EXPECT_EQ(side.calls[1].cls, "com.xxxx.webViewClass");
  EXPECT_EQ(side.calls[1].method, "mContext.setupViewStatic");
  EXPECT_EQ(side.calls[2].cls, "com.xxx.webViewClass");
  EXPECT_EQ(side.calls[2].args, (V{"https://store/k", "Knockout\nFight"}));
  EXPECT_EQ(side.calls[3].args, (V{"Knockout"}));
  EXPECT_EQ(side.calls[4].method, "showPromo");
  EXPECT_EQ(side.calls[4].args, (V{"Knockout", "Bridge", "PromoCallBack", ""}));
  EXPECT_EQ(side.calls[5].args, (V{"hello"}));
  EXPECT_EQ(eng().log().count("Showing Rate popup"), 3);
  EXPECT_TRUE(bridge->showWebView);
  EXPECT_TRUE(bridge->IsShowingWebview()) << "nothing clears it";
}

TEST_F(BridgeRequests, ShareWithNothingSetSendsTheLineFeedAlone) {
  bridge->Share();
  ASSERT_EQ(side.calls.size(), 1u);
  EXPECT_EQ(side.calls[0].args, (std::vector<std::string>{"", "\n"}));
}

TEST_F(BridgeRequests, AnAndroidErrorReachesTheCallerAndTheFlagStays) {
  side.missing = "xxx";
  EXPECT_THROW(bridge->ShowMoreGames(), android::AndroidError);
  EXPECT_TRUE(bridge->showWebView);
  // Through a scene button the engine catches and logs it.
  EXPECT_TRUE(bridge->call("ShowMoreGames"));
  const auto& entries = eng().log().entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
    return e.text.find("ShowMoreGames") != std::string::npos &&
           e.text.find("no class xxx") != std::string::npos;
  }));
}

TEST_F(BridgeRequests, MessagesReachOnlyTheMessageOperations) {
  bridge->IsMoreGamesShowing = true;
  bridge->IsExitShowing = true;
  EXPECT_TRUE(bridge->receiveMessage("nativehideWebView", "ignored"));
  EXPECT_FALSE(bridge->IsMoreGamesShowing);
  EXPECT_FALSE(bridge->IsExitShowing);
  EXPECT_TRUE(bridge->receiveMessage("nativehideWebView", ""));  // neither set: still fine
  bridge->IsExitShowing = true;
  EXPECT_TRUE(bridge->receiveMessage("Delay", ""));
  EXPECT_FALSE(bridge->IsExitShowing);
  for (const char* op : {"ShowMoreGames", "Share", "ShowToast", "Nothing"})
    EXPECT_FALSE(bridge->receiveMessage(op, "x")) << op;
  EXPECT_TRUE(side.calls.empty());
}

TEST_F(BridgeRequests, TwoGplusMessagesScheduleTwoPairs) {
  EXPECT_TRUE(bridge->receiveMessage("nativehideGplus", ""));
  runFor(0.5);
  EXPECT_TRUE(bridge->receiveMessage("nativehideGplus", ""));
  int hide = 0;
  for (int i = 0; i < 400 && bridge->isInvoking("ShowGplus"); ++i) {
    if (bridge->isInvoking("HideGplus")) ++hide;
    step();
  }
  EXPECT_FALSE(bridge->isInvoking("HideGplus"));
  EXPECT_FALSE(bridge->isInvoking("ShowGplus"));
  EXPECT_GT(hide, 0);
  EXPECT_GE(eng().time(), 3.0 - 1e-6) << "the second pair's ShowGplus is due at 3 s";
}

TEST_F(BridgeRequests, InstanceIsTheFirstActiveBridge) {
  EXPECT_EQ(KovraMoreGames::Instance(), bridge);
}

}  // namespace
