// The reader: the document into fields and pop-up records, where it stops, and the main scene
// at its end; the fetch-and-apply routine around it.
#include "publisher/config/KovraReadXML.h"
#include "tests/support/ConfigFixture.h"
#include "tests/support/Pictures.h"

namespace {

using publisher::AdIDs;
using publisher::KovraReadXML;
using testing_support::ConfigDoc;
using testing_support::ConfigFixture;

// Calls the reader on a document held by hand, so the parsing tests need no download. Only the
// last tests go through the fetch.
class Reader : public ConfigFixture {
 protected:
  // A reader on an object of its own, outside any scene file, holding `doc`.
  KovraReadXML& readerWith(const std::string& doc) {
    // The held document is static and shared by every reader, so a second call also replaces what
    // an earlier reader would read from.
    auto d = std::make_shared<xml::Document>();
    std::string error;
    // An ASSERT would return without a value, which this function cannot do, so a parse error is
    // only reported here.
    EXPECT_TRUE(d->parse(doc, error)) << error;
    KovraReadXML::xmlDoc = d;
    return *eng().createObject("Reader" + std::to_string(++made_)).addComponent<KovraReadXML>();
  }
  int made_ = 0;
};

TEST_F(Reader, AWholeDocumentFillsEveryField) {
  ConfigDoc doc;
  KovraReadXML& r = readerWith(doc.text());
  // Fields and records are filled within the call itself, so they can be checked without stepping
  // a frame. The load of the main scene comes later.
  r.readDataToVariables();
  EXPECT_EQ(r.CurrentIDInfo, "1_apd_adm_1");
  EXPECT_EQ(r.CurrentIDPopupInfo, "p");
  EXPECT_EQ(r.CurrentIDLeftPopupInfo, "pl");
  EXPECT_EQ(r.CurrentIDRightPopupInfo, "pr");
  EXPECT_EQ(r.PublisherName, "Remote Pub");
  EXPECT_EQ(r.MoreGamesPackageName, "pub.more");
  EXPECT_TRUE(r.NeedMoreGames);
  EXPECT_EQ(r.PromoCode, "ABCDE1234");
  EXPECT_TRUE(logged("current id info : 1_apd_adm_1 :: ABCDE1234"));
  EXPECT_TRUE(r.IsMenuAdOn);
  EXPECT_EQ(r.AppodealData, "apd");
  EXPECT_EQ(r.AdmobXmlData, "adm");
  EXPECT_TRUE(r.IsNoAdsButton);
  EXPECT_EQ(r.MoreGamesURL, "https://mg/portrait");
  EXPECT_EQ(r.ExitPageURL, "https://exit/portrait");
  EXPECT_FLOAT_EQ(AdIDs::AdDelayTime, 30);
  ASSERT_TRUE(r.MenuPopup && r.LevelCompletePopup && r.LevelFailPopup);
  EXPECT_EQ(r.MenuPopup->LeftIconURL, "m-leftlinkto");
  EXPECT_EQ(r.MenuPopup->thirdIcon1TextureURL, "m-thirdicon1linkto");
  // The level-complete record takes the menu record's addresses but is an object of its own, so
  // its pictures are kept separately.
  EXPECT_EQ(r.LevelCompletePopup->LeftIconURL, r.MenuPopup->LeftIconURL);
  EXPECT_EQ(r.LevelCompletePopup->ThirdIcon1URL, r.MenuPopup->ThirdIcon1URL);
  EXPECT_NE(r.LevelCompletePopup, r.MenuPopup);
  EXPECT_EQ(r.LevelFailPopup->RightIcon1TextureURL, "f-righticon1linkto");
  // The level-fail record's first step ran last: the slots hold its addresses.
  const std::pair<const std::string*, const char*> slots[] = {
      {&KovraReadXML::Texture1url, "f-lefticonlinkto"},
      {&KovraReadXML::link1url, "f-leftlinkto"},
      {&KovraReadXML::Texture2url, "f-righticonlinkto"},
      {&KovraReadXML::link2url, "f-rightlinkto"},
      {&KovraReadXML::Texture3url, "f-lefticon1linkto"},
      {&KovraReadXML::link3url, "f-left1linkto"},
      {&KovraReadXML::Texture4url, "f-righticon1linkto"},
      {&KovraReadXML::link4url, "f-right1linkto"},
      {&KovraReadXML::Texture5url, "f-thirdiconlinkto"},
      {&KovraReadXML::link5url, "f-thirdlinkto"},
      {&KovraReadXML::Texture6url, "f-thirdicon1linkto"},
      {&KovraReadXML::link6url, "f-third1linkto"}};
  for (auto& [field, value] : slots) EXPECT_EQ(*field, value);
}

TEST_F(Reader, StatusTextsSetWhatTheirPartsHold) {
  // The text is split at each underscore. The first part must be exactly "1" for the menu ad, the
  // next two are the ids, and the fourth sets the no-ads flag. "2_a_b_1_1" therefore gives no menu
  // ad, a, b and true, with the fifth part ignored; parts that are absent leave their fields empty
  // or false.
  struct Case {
    const char* st;
    bool menuAd;
    const char* appodeal;
    const char* admob;
    bool noAds;
  } cases[] = {
      {"1_a_b_1", true, "a", "b", true},    {"0_a_b_0", false, "a", "b", false},
      {"1_a", true, "a", "", false},        {"", false, "", "", false},
      {"2_a_b_1_1", false, "a", "b", true}, {"1__", true, "", "", false},
  };
  for (const Case& c : cases) {
    ConfigDoc doc;
    doc.gameAttrs["st"] = c.st;
    // A new reader for every case, so no field keeps a value from the case before.
    KovraReadXML& r = readerWith(doc.text());
    r.readDataToVariables();
    EXPECT_EQ(r.IsMenuAdOn, c.menuAd) << c.st;
    EXPECT_EQ(r.AppodealData, c.appodeal) << c.st;
    EXPECT_EQ(r.AdmobXmlData, c.admob) << c.st;
    EXPECT_EQ(r.IsNoAdsButton, c.noAds) << c.st;
    EXPECT_EQ(r.MoreGamesURL, "https://mg/portrait") << c.st << ": read on past a short text";
  }
}

TEST_F(Reader, TheGameElementFollowsTheDocumentId) {
  ConfigDoc doc;
  // The document holds g1 while the document id in force asks for g2. Once Xml_ID is 1, the same
  // text is read in full.
  doc.game = "g1";
  KovraReadXML& two = readerWith(doc.text());
  two.readDataToVariables();
  EXPECT_EQ(two.CurrentIDInfo, "");
  // The name that was there before the reading stays, since stopping does not clear any field.
  EXPECT_EQ(two.PublisherName, kDeveloper) << "stopped at the first step";
  EXPECT_EQ(two.MenuPopup, nullptr);
  EXPECT_TRUE(logged("configuration read stopped: no element gameconfigs/g2"));
  EXPECT_TRUE(reachMainMenu()) << "the last step runs all the same";
  relaunch();
  // Set after relaunch(), so that the fresh start cannot put the id back before the second reader
  // uses it.
  AdIDs::Xml_ID = 1;
  KovraReadXML& one = readerWith(doc.text());
  one.readDataToVariables();
  EXPECT_EQ(one.CurrentIDInfo, "1_apd_adm_1");
}

TEST_F(Reader, OptionalElementsKeepTheirValuesAndOrientationPicksThePages) {
  ConfigDoc doc;
  // An empty text leaves the element out of the document. Unlike the other elements these two may
  // be absent: the promo code and the delay of 90 stay and the reading goes on.
  doc.promo = "";
  doc.adDelay = "";
  AdIDs::IsPortraitGame = false;
  KovraReadXML& r = readerWith(doc.text());
  r.readDataToVariables();
  EXPECT_TRUE(logged("current id info : 1_apd_adm_1 :: PUNCH2026"));
  EXPECT_FLOAT_EQ(AdIDs::AdDelayTime, 90);
  EXPECT_EQ(r.MoreGamesURL, "https://mg/landscape");
  EXPECT_EQ(r.ExitPageURL, "https://exit/landscape");
}

TEST_F(Reader, AMissingOrUnconvertibleValueStopsTheReadingButNotTheStartUp) {
  // Each case spoils one value; its check then looks at a field read before that point, which must
  // be filled, and mostly at one read after it, which must be untouched. Moving a step in the
  // reader therefore breaks these checks.
  struct Case {
    const char* what;
    std::function<void(ConfigDoc&)> change;
    std::function<void(const KovraReadXML&)> check;
  } cases[] = {
      {"no mg1", [](ConfigDoc& d) { d.mg1 = ""; },
       [](const KovraReadXML& r) {
         EXPECT_EQ(r.PublisherName, "Remote Pub");
         EXPECT_EQ(r.MoreGamesURL, "");
         EXPECT_EQ(r.MenuPopup, nullptr);
       }},
      {"need is not a flag",
       [](ConfigDoc& d) { d.moreGames = "<MoreGames url=\"u\" need=\"1\"/>"; },
       [](const KovraReadXML& r) {
         // The url is taken before need fails to convert, and it stays: what has been read is not
         // rolled back.
         EXPECT_EQ(r.MoreGamesPackageName, "u");
         EXPECT_EQ(r.CurrentIDInfo, "1_apd_adm_1");
         EXPECT_FALSE(r.IsMenuAdOn) << "the status text comes later";
       }},
      {"seconds is not a number", [](ConfigDoc& d) { d.adDelay = "<AdDelay seconds=\"soon\"/>"; },
       [](const KovraReadXML& r) {
         EXPECT_FLOAT_EQ(AdIDs::AdDelayTime, 90);
         EXPECT_EQ(r.ExitPageURL, "https://exit/portrait");
       }},
      {"a game attribute missing", [](ConfigDoc& d) { d.gameAttrs.erase("popupstRight"); },
       [](const KovraReadXML& r) {
         // The left text is read before the right one, so it is kept, while the publisher's name
         // comes after all the game's attributes and is never reached.
         EXPECT_EQ(r.CurrentIDLeftPopupInfo, "pl");
         EXPECT_EQ(r.PublisherName, kDeveloper);
       }},
      {"a pop-up attribute missing", [](ConfigDoc& d) { d.fail["righticonlinkto"] = "-"; },
       [](const KovraReadXML& r) {
         // The "-" makes the fixture leave the attribute out. The record exists before it is
         // filled, so it is held half complete, with the addresses read up to that point.
         ASSERT_TRUE(r.LevelFailPopup);
         EXPECT_EQ(r.LevelFailPopup->LeftIcon1URL, "f-left1linkto");
         EXPECT_EQ(r.LevelFailPopup->RightIconTextureURL, "");
         // The shared slots are written by each record's routine. They still hold the menu
         // addresses because the level-fail routine, which would overwrite them, is not started
         // for an incomplete record.
         EXPECT_EQ(KovraReadXML::link1url, "m-leftlinkto") << "its routine never started";
       }},
  };
  for (const Case& c : cases) {
    ConfigDoc doc;
    c.change(doc);
    KovraReadXML& r = readerWith(doc.text());
    r.readDataToVariables();
    // Checked before waiting for the main scene, because that load may take the reader's object
    // with it.
    c.check(r);
    EXPECT_TRUE(reachMainMenu()) << c.what;
    relaunch();
  }
}

TEST_F(Reader, TheMenuAdWithoutNetworkGivesWayToTheMainScene) {
  goOffline();
  ConfigDoc doc;
  // A real picture is served, so zero hits means that the reader did not ask for it and not that
  // the request failed.
  server.serve("/ad.png", testing_support::picture(8, 8, true), "image/png");
  doc.mpad = "<mpad img1=\"" + server.url("/ad.png") + "\" img2=\"\" linkto=\"\"/>";
  KovraReadXML& r = readerWith(doc.text());
  r.readDataToVariables();
  EXPECT_TRUE(r.IsMenuAdOn);
  // The main scene is due after half a second: not yet at 0.4, but there at 0.4 + 0.2 = 0.6.
  runFor(0.4);
  EXPECT_NE(eng().sceneName(), "MainMenu");
  runFor(0.2);
  EXPECT_EQ(eng().sceneName(), "MainMenu");
  EXPECT_EQ(server.hits("/ad.png"), 0);
}

TEST_F(Reader, FetchAndApplyRetriesOnceThenUsesTheShippedCopy) {
  server.serve("/c.xml", "no", "text/plain", 404);
  setup(server.url("/c.xml"), "");
  // No manager runs in this test, so the setup document is read by hand before the routine uses
  // its values.
  AdIDs::GetAllIDs();
  KovraReadXML& r = *eng().createObject("Reader").addComponent<KovraReadXML>();
  r.startRoutine(r.LoadXMLData(server.url("/c.xml")));
  ASSERT_TRUE(reachMainMenu());
  // The first try and one retry, both answered with 404, before the shipped copy is read.
  EXPECT_EQ(server.hits("/c.xml"), 2);
  EXPECT_TRUE(logged("yes connected"));
  EXPECT_FALSE(logged("null"));
}

TEST_F(Reader, FetchAndApplyReadsTheDownloadedDocument) {
  ConfigDoc doc;
  doc.gameAttrs["st"] = "0_fetched_b_0";
  server.serve("/c.xml", doc.text());
  setup(server.url("/c.xml"), "");
  AdIDs::GetAllIDs();
  KovraReadXML& r = *eng().createObject("Reader").addComponent<KovraReadXML>();
  r.startRoutine(r.LoadXMLData(server.url("/c.xml")));
  // The download ends in some later frame, so the test waits for the first field to be filled. The
  // fields are compared before the main scene is awaited, while the reader is still there.
  ASSERT_TRUE(stepUntil([&r] { return !r.CurrentIDInfo.empty(); }));
  EXPECT_EQ(r.AppodealData, "fetched");
  EXPECT_TRUE(logged("null"));
  ASSERT_TRUE(reachMainMenu());
}

TEST_F(Reader, FetchAndApplyOfflineReadsTheShippedCopy) {
  goOffline();
  KovraReadXML& r = *eng().createObject("Reader").addComponent<KovraReadXML>();
  r.startRoutine(r.LoadXMLData(server.url("/c.xml")));
  // No download is waited for, so two frames are enough for the shipped copy to be read.
  step(2);
  EXPECT_EQ(r.CurrentIDInfo, "0___0");
  EXPECT_EQ(server.hits("/c.xml"), 0);
  ASSERT_TRUE(reachMainMenu());
}

}  // namespace
