// The catalogue: whole records, the click record, the pop-up rule and the store links; the
// more-games rows and the promotion interstitial's pages.
#include <gtest/gtest.h>

#include "platform/android/DesktopAndroid.h"
#include "platform/engine/Ui.h"
#include "publisher/PublisherRegistry.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/dialogs/PromotionPanels.h"
#include "publisher/sdk/Clients.h"
#include "tests/support/PublisherScratch.h"

namespace {

using publisher::MoreGames;

// Feeds catalogue text through parsed(), which hands it to a new MoreGames by SetContents, and
// reads back three parallel lists: titles, packages and descriptions. One index must name the same
// entry in all three, so a record is kept or left out as a whole. The click test goes on from a
// parsed catalogue to the stored url_ numbers, the opened links and the pop-up objects. The last
// test calls entryIndex directly and needs no catalogue.
class Catalogue : public testing_support::PublisherScratch<MoreGames> {
 protected:
  void SetUp() override {
    testing_support::PublisherScratch<MoreGames>::SetUp();
    publisher::registerPublisherComponents(eng->registry());
  }
  // Adds another object on each call, so a loop over cases reads lists that no earlier case has
  // filled. The engine object owns the component; the reference is good only while that object
  // lives.
  MoreGames& parsed(const std::string& text) {
    MoreGames& m = *eng->createObject("Catalogue").addComponent<MoreGames>();
    m.SetContents(text);
    return m;
  }
};

TEST_F(Catalogue, RecordsAreReadWholeAndABrokenOneIsSkipped) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> titles, packages, des;
    bool complaint;
  } cases[] = {
      {"three records",
       "A\ncom.a\nda\nB\ncom.b\ndb\nC\ncom.c\ndc",
       {"A", "B", "C"},
       {"com.a", "com.b", "com.c"},
       {"da", "db", "dc"},
       false},
      {"a closing line feed", "A\ncom.a\nda\n", {"A"}, {"com.a"}, {"da"}, false},
      {"a package without com.", "A\nnet.a\nda\nB\ncom.b\ndb", {"B"}, {"com.b"}, {"db"}, true},
      {"an empty description", "A\ncom.a\n\nB\ncom.b\ndb", {"B"}, {"com.b"}, {"db"}, true},
      {"a last record cut short", "A\ncom.a\nda\nB\ncom.b", {"A"}, {"com.a"}, {"da"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log outlives a case. Without this, the complaint of one broken record would also satisfy
    // the check for the next.
    eng->log().clear();
    MoreGames& m = parsed(c.text);
    EXPECT_EQ(m.moregame_titles, c.titles);
    EXPECT_EQ(m.moregame_url, c.packages);
    EXPECT_EQ(m.moregame_des, c.des);
    EXPECT_EQ(logged("skipped: a field is missing"), c.complaint);
  }
}

TEST_F(Catalogue, LongFieldsAreCutAtLoadAndALongPackageLeavesItsRecordOut) {
  // The log lines below spell this cap as 200, so changing the constant means changing those texts
  // too.
  const size_t cap = MoreGames::kMaxFieldBytes;
  const std::string huge(250000, 'T');
  // "é" is two bytes; one starting at byte 199 would be split by a cut at 200.
  const std::string accented = std::string(cap - 1, 'a') + "\xc3\xa9" + "tail";
  struct Case {
    const char* what;
    std::string title, package, description;
    // Only the first record's part; the loop adds the B record that every case ends with.
    std::vector<std::string> titles, des;  // what is kept
    std::string logLine;                   // empty: nothing said
  };
  // The accented title is 199 + 2 + 4 = 205 bytes. A plain cut at 200 would keep half of the
  // two-byte character, so 199 bytes are expected. A package is not shortened, because a shortened
  // id would name a different app; its record goes instead.
  const Case cases[] = {
      {"a title of 250 KB",
       huge,
       "com.a",
       "d",
       {huge.substr(0, cap)},
       {"d"},
       "catalogue record at line 1: its title is longer than 200 bytes and is cut"},
      {"a description of 250 KB",
       "A",
       "com.a",
       huge,
       {"A"},
       {huge.substr(0, cap)},
       "catalogue record at line 1: its description is longer than 200 bytes and is cut"},
      {"a cut between the bytes of a character",
       accented,
       "com.a",
       "d",
       {accented.substr(0, cap - 1)},
       {"d"},
       "its title is longer than 200 bytes and is cut"},
      {"fields of exactly the cap",
       std::string(cap, 't'),
       "com." + std::string(cap - 4, 'p'),
       std::string(cap, 'd'),
       {std::string(cap, 't')},
       {std::string(cap, 'd')},
       ""},
      {"a package of 250 KB",
       "A",
       "com." + huge,
       "d",
       {},
       {},
       "catalogue record at line 1 skipped: its package is longer than 200 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng->log().clear();
    // The B record shows that reading finds the next record again after a cut or skipped one.
    MoreGames& m = parsed(c.title + "\n" + c.package + "\n" + c.description + "\nB\ncom.b\ndb");
    std::vector<std::string> titles = c.titles, des = c.des;
    titles.push_back("B");
    des.push_back("db");
    EXPECT_EQ(m.moregame_titles, titles);
    EXPECT_EQ(m.moregame_des, des);
    if (c.logLine.empty())
      EXPECT_TRUE(eng->log().entries().empty());
    else
      EXPECT_TRUE(logged(c.logLine)) << c.logLine;
  }
}

// Two lines cannot make one record, so no title is taken and the same complaint appears twice,
// once for each line.
TEST_F(Catalogue, FewerThanThreeLinesTakeNothingAndComplainPerLine) {
  MoreGames& m = parsed("A\ncom.a");
  EXPECT_TRUE(m.moregame_titles.empty());
  int complaints = 0;
  for (auto& e : eng->log().entries()) complaints += e.text == "contents has error." ? 1 : 0;
  EXPECT_EQ(complaints, 2);
}

TEST_F(Catalogue, OpeningEntriesRecordsThemAndStopsThePopUpForGood) {
  MoreGames& m = parsed("A\ncom.a\nda\nB\ncom.b\ndb\nC\ncom.c\ndc\nD\ncom.d\ndd");
  for (const char* n : {"Pop", "More", "Quit"}) eng->createObject(n);
  m.popAdObj = engine::Ptr<engine::GameObject>(any("Pop"));
  m.moreGameObj = engine::Ptr<engine::GameObject>(any("More"));
  m.quitGameObj = engine::Ptr<engine::GameObject>(any("Quit"));

  // The key carries the index and the value is the index plus one: entry 1 stores 2 under url_1.
  // That keeps entry 0 apart from the default 0 of a key that was not written.
  m.ClickUrl(1);
  EXPECT_EQ(memory.getInt("url_1", 0), 2);
  EXPECT_EQ(opened.back(), "https://store.example.com/store/apps/details?id=com.b");
  m.ClickUrl(3);  // opens, records nothing
  EXPECT_EQ(opened.size(), 2u);
  m.ClickUrl(9);  // outside the catalogue: nothing at all
  EXPECT_EQ(opened.size(), 2u);
  m.ClickSpecialUrl(2);
  // Entry 0 has not been opened yet, so the pop-up still comes up, and the more-games object goes
  // off with the same call.
  m.ShowLocalAd();
  EXPECT_TRUE(any("Pop")->activeSelf());
  EXPECT_FALSE(any("More")->activeSelf());
  // Switched off by hand, so that the last check can tell whether ShowLocalAd turned it on again.
  any("Pop")->setActive(false);
  m.ClickUrl(0);
  // True although the click on entry 3 stored nothing: the fourth entry does not hold the rule
  // open.
  EXPECT_TRUE(m.AllClickUrl());
  m.ShowLocalAd();
  EXPECT_FALSE(any("Pop")->activeSelf());
}

// The second argument is the length of the prefix to skip, 4 for Item and 6 for Banner. What
// follows must be a plain number that fits an int; no digits, a letter, a minus sign or
// 99999999999 give -1, which callers must check before indexing.
TEST_F(Catalogue, RowAndBannerNamesGiveTheEntry) {
  EXPECT_EQ(publisher::entryIndex("Item1", 4), 1);
  EXPECT_EQ(publisher::entryIndex("Banner0", 6), 0);
  EXPECT_EQ(publisher::entryIndex("Item", 4), -1);
  EXPECT_EQ(publisher::entryIndex("ItemX", 4), -1);
  EXPECT_EQ(publisher::entryIndex("Item-1", 4), -1);
  EXPECT_EQ(publisher::entryIndex("Item99999999999", 4), -1);
}

}  // namespace
