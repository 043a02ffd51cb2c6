// The one URL opener: which addresses leave the program, and how they are handed on.
#include "platform/android/UrlOpener.h"

#include <gtest/gtest.h>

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

TEST(UrlOpener, ALaunchThatFailsIsReported) {
  std::vector<std::string> said;
  UrlOpener opener(
      "market", [](const std::vector<std::string>&) { return false; },
      [&](const std::string& s) { said.push_back(s); });
  EXPECT_FALSE(opener.open("market://details?id=com.kovra.a"));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "url not opened: no program to open it");
}

}  // namespace
