// The desktop's Android side: messages back by operation name, toasts, the background key.
#include "platform/android/DesktopAndroid.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/android/Messages.h"
#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"
#include "tests/support/ScratchEngine.h"

namespace {

// A receiver with one message operation and one that messages may not reach.
class Receiver : public engine::Behaviour {
 public:
  static inline std::vector<std::string> heard;
  static inline std::thread::id thread;
  void Hide(const std::string& text) {
    heard.push_back("Hide:" + text);
    thread = std::this_thread::get_id();
  }
  void Reset() { heard.push_back("Reset"); }
  BOXING_OPERATIONS {
    static const engine::OpTable t = engine::OpTable::of<Receiver>({
        {"Hide", &Receiver::Hide, engine::OpAccess::Message},
        {"Reset", &Receiver::Reset},
    });
    return t;
  }
};

class DesktopAndroidTest : public testing_support::ScratchEngine<Receiver> {
 protected:
  void forget() override { Receiver::heard.clear(); }
  android::UrlOpener opener{"market", [](const std::vector<std::string>&) { return true; },
                            [this](const std::string& s) { eng->write(s); }};
};

TEST_F(DesktopAndroidTest, MessagesFromAnotherThreadArriveOnTheEngineThreadNextFrame) {
  spawn("Bridge");
  std::thread([&] {
    android::sendMessage(*eng, "Bridge", "Hide", "page");
    android::sendMessage(*eng, "Bridge", "Reset", "");
    android::sendMessage(*eng, "Bridge", "Nothing", "");
    android::sendMessage(*eng, "Nobody", "Hide", "");
  }).join();
  EXPECT_TRUE(Receiver::heard.empty()) << "nothing runs before the next frame";
  step();
  EXPECT_EQ(Receiver::heard, std::vector<std::string>{"Hide:page"});
  EXPECT_EQ(Receiver::thread, std::this_thread::get_id());
  EXPECT_TRUE(logged("takes no message 'Reset'"));
  EXPECT_TRUE(logged("takes no message 'Nothing'"));
  EXPECT_TRUE(logged("message dropped: no object 'Nobody'"));
}

TEST_F(DesktopAndroidTest, AToastShowsAtTheBottomForItsTimeAndIsLogged) {
  android::DesktopAndroid side("com.kovra.test", opener);
  side.showToast("first");
  side.callStatic("com.xxx.webViewClass", "showToastMessage", {"second"});
  EXPECT_TRUE(logged("Toast: first"));
  EXPECT_TRUE(logged("Toast: second"));
  const android::ToastOverlay* t = android::ToastOverlay::showing(*eng);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "second") << "a new toast replaces the one showing";
  eng->setTimeScale(0);  // a paused game does not hold it
  step(static_cast<int>(android::ToastOverlay::kSeconds * 60) - 2);
  EXPECT_NE(android::ToastOverlay::showing(*eng), nullptr);
  step(3);
  EXPECT_EQ(android::ToastOverlay::showing(*eng), nullptr);
  ASSERT_EQ(side.calls().size(), 1u);
  EXPECT_EQ(side.calls()[0].args, std::vector<std::string>{"second"});
}

TEST_F(DesktopAndroidTest, AToastAskedForOffTheEngineThreadShowsNextFrame) {
  android::DesktopAndroid side("com.kovra.test", opener);
  std::thread([&] { side.showToast("later"); }).join();
  EXPECT_EQ(android::ToastOverlay::showing(*eng), nullptr);
  step();
  ASSERT_NE(android::ToastOverlay::showing(*eng), nullptr);
  EXPECT_EQ(android::ToastOverlay::showing(*eng)->text(), "later");
}

TEST_F(DesktopAndroidTest, TheBackgroundKeyMinimisesTheWindowOrLogsHeadless) {
  int minimised = 0;
  android::DesktopAndroid windowed("com.kovra.test", opener, [&] { ++minimised; });
  windowed.moveTaskToBack();
  EXPECT_EQ(minimised, 1);
  android::DesktopAndroid headless("com.kovra.test", opener);
  headless.moveTaskToBack();
  EXPECT_TRUE(logged("moveTaskToBack (no window to minimise)"));
  EXPECT_EQ(headless.packageName(), "com.kovra.test");
}

}  // namespace
