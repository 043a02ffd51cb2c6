// The one URL opener: which addresses leave the program, and how they are handed on.
#include "platform/android/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using android::UrlOpener;

TEST(UrlOpener, OnlyHttpsAndTheStoreSchemePass) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://store.example.com/store/apps/details?id=com.kovra.a", true},
      {"HTTPS://store.example.com/", true},
      {"market://details?id=com.kovra.a", true},
      {"http://store.example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc", false},
      {"https://-n/evil", false},
      {"https://a.example.com/x y", false},
      {"https://a.example.com/$(reboot)\"", false},
      {"https://a.example.com/`id`", false},
      {"https://a.example.com/\n", false},
      {"marketplace://x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::allowed(c.url, "market"), c.ok) << c.url;
  // With no store scheme set, none is taken, not even an empty one.
  for (const char* url : {"market://x", "://host/x"})
    EXPECT_FALSE(UrlOpener::allowed(url, "")) << url;
}

TEST(UrlOpener, HandsTheAddressAsOneArgumentAndKeepsTheQueryOutOfTheLog) {
  std::vector<std::vector<std::string>> launched;
  std::vector<std::string> said;
  UrlOpener opener(
      "market",
      [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
      },
      [&](const std::string& s) { said.push_back(s); });

  const std::string url = "https://store.example.com/store/apps/developer?id=Kovra+Games;rm -rf";
  EXPECT_FALSE(opener.open(url)) << "a space refuses it";
  EXPECT_TRUE(launched.empty());

  EXPECT_TRUE(opener.open("https://store.example.com/store/apps/developer?id=Kovra+Games"));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{
                             "xdg-open", "https://store.example.com/store/apps/developer?id=Kovra+Games"}));
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "url refused: not an https or store address");
  EXPECT_EQ(said[1], "open url: https://store.example.com/store/apps/developer?...");
}

TEST(UrlOpener, ALaunchThatFailsIsReportedOnceAndARefusedAddressIsNot) {
  std::vector<std::string> said;
  int failed = 0;
  UrlOpener opener(
      "market", [](const std::vector<std::string>&) { return false; },
      [&](const std::string& s) { said.push_back(s); }, [&] { ++failed; });
  EXPECT_FALSE(opener.open("market://details?id=com.kovra.a"));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "url not opened: no program to open it");
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  EXPECT_EQ(failed, 1) << "refused, not failed";
}

// The opener program runs on its own; how it ends is heard from the thread that waits for it.
TEST(UrlOpener, TheSystemLauncherTellsWhenTheProgramFails) {
  struct Case {
    std::vector<std::string> argv;
    bool started;
    bool failed;
  } cases[] = {
      {{"false"}, true, true},
      {{"sh", "-c", "exit 4"}, true, true},
      {{"true"}, true, false},
      {{"no-such-opener-program-here"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[0]);
    auto told = std::make_shared<std::promise<void>>();
    std::future<void> heard = told->get_future();
    UrlOpener::Launch launch = UrlOpener::systemLauncher([told] { told->set_value(); });
    EXPECT_EQ(launch(c.argv), c.started);
    // A failure is waited for as long as it takes to come; a success is given a moment.
    auto wait = c.failed ? std::chrono::seconds(10) : std::chrono::seconds(1);
    EXPECT_EQ(heard.wait_for(wait) == std::future_status::ready, c.failed);
  }
}

TEST(UrlOpener, AnAddressWithAUserOrPasswordBeforeTheHostIsRefused) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://user:pw@store.example.com/store/apps", false},
      {"https://user@store.example.com", false},
      {"https://store.example.com@evil.example/", false},
      {"https://store.example.com:443@evil.example?x", false},
      {"market://user@details?id=com.kovra.a", false},
      {"https://store.example.com/@kovra", true},
      {"https://store.example.com/apps?mail=a@b.example", true},
      {"https://store.example.com#top@x", true},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::allowed(c.url, "market"), c.ok) << c.url;
}

TEST(UrlOpener, AnAddressOpensAtMostOnceASecond) {
  using namespace std::chrono;
  int launched = 0;
  std::vector<std::string> said;
  UrlOpener opener(
      "market",
      [&](const std::vector<std::string>&) {
        ++launched;
        return true;
      },
      [&](const std::string& s) { said.push_back(s); });
  const steady_clock::time_point start{};
  double now = 0;
  opener.setClock(
      [&] { return start + duration_cast<steady_clock::duration>(duration<double>(now)); });
  const std::string a = "market://details?id=com.kovra.a", b = "https://store.example.com/";

  // A flood of 2,000 taps within a tenth of a second is one browser.
  for (int tap = 0; tap < 2000; ++tap, now += 0.00005) opener.open(a);
  EXPECT_EQ(launched, 1);
  EXPECT_EQ(said.back(), "url not opened again: opened less than a second ago");
  now = 0.5;
  EXPECT_TRUE(opener.open(b)) << "another address is not held back";
  EXPECT_EQ(launched, 2);
  now = 0.999;
  EXPECT_FALSE(opener.open(a));
  now = 1.0;
  EXPECT_TRUE(opener.open(a)) << "a second later it opens again";
  EXPECT_FALSE(opener.open(b)) << "b opened at 0.5";
  now = 1.5;
  EXPECT_TRUE(opener.open(b));
  EXPECT_EQ(launched, 4);
}

}  // namespace
