// The start-up fetch: setup document, primary and backup addresses, the shipped copy, and the
// one load of the main scene on every path.
#include "game/save/Keys.h"
#include "publisher/config/KovraAdsManager.h"
#include "tests/support/ConfigFixture.h"

namespace {

using publisher::AdIDs;
using publisher::KovraReadXML;
using testing_support::ConfigDoc;
using testing_support::ConfigFixture;

// The held document's status text, or "(none)".
std::string heldStatus() {
  // The pointer is tested first because the lookup goes through it. A held document without an st
  // attribute also gives "(none)", so tests that depend on a document being held check xmlDoc
  // themselves.
  if (!KovraReadXML::xmlDoc) return "(none)";
  return KovraReadXML::xmlDoc->first("gameconfigs/g2").attribute("st").value_or("(none)");
}

// Runs the start-up from the Splash scene, so the manager under test is the one that scene holds.
class StartUp : public ConfigFixture {
 protected:
  // FirstTimeUser is stored as 1 before the scene loads. The test that follows the splash's own
  // first launch needs 0, and therefore loads the scene itself instead of calling this.
  void launch() {
    store().setInt(game::keys::FirstTimeUser, 1);
    loadScene("Splash");
  }
};

TEST_F(StartUp, TheCreationReadsTheSetupDocumentAndLogsIt) {
  // Each pair in the last argument is a text in the setup document and what replaces it, here an
  // empty AdmobID that becomes app-7 and must turn up in the log line.
  setup(server.url("/c.xml"), "", {{"<AdmobID></AdmobID>", "<AdmobID>app-7</AdmobID>"}});
  launch();
  EXPECT_TRUE(logged("Admob id : app-7 :: GameObj name :: KovraAdsManager"));
  EXPECT_EQ(AdIDs::XML_Url, server.url("/c.xml"));
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(manager()->GameObjName, "KovraAdsManager");
  // The object has to outlive the Splash scene, because its routine loads the next scene and later
  // checks still read the manager there.
  EXPECT_TRUE(manager()->gameObject().keptAcrossLoads());
}

TEST_F(StartUp, WithoutNetworkTheMainSceneFollowsOneFrameAfterStartUp) {
  goOffline();
  setup(server.url("/c.xml"), server.url("/b.xml"));
  // The document is really served, so the zero hits at the end mean that no request was made and
  // not that the address was bad.
  server.serve("/c.xml", ConfigDoc().text());
  launch();
  step();  // start-up
  EXPECT_EQ(eng().sceneName(), "Splash");
  step();
  EXPECT_TRUE(logged("yes connected"));
  EXPECT_EQ(eng().sceneName(), "MainMenu");
  // "null" is the line that follows a successful primary download, so it has no place on the
  // offline path.
  EXPECT_FALSE(logged("null"));
  EXPECT_EQ(server.hits("/c.xml") + server.hits("/b.xml"), 0);
  EXPECT_EQ(KovraReadXML::xmlDoc, nullptr);
}

TEST_F(StartUp, ThePrimaryDocumentIsHeldButNotRead) {
  ConfigDoc d;
  // A reader would turn the leading 1 into IsMenuAdOn = true. The flag staying false below, with
  // CurrentIDInfo empty, is what shows that the document was kept without being read.
  d.gameAttrs["st"] = "1_x_y_1";
  server.serve("/c.xml", d.text());
  setup(server.url("/c.xml"), server.url("/b.xml"));
  launch();
  ASSERT_TRUE(reachMainMenu());
  EXPECT_LT(eng().log().firstTime("yes connected"), eng().log().firstTime("null"));
  EXPECT_EQ(heldStatus(), "1_x_y_1");
  EXPECT_EQ(server.hits("/b.xml"), 0);
  EXPECT_EQ(manager()->CurrentIDInfo, "");
  EXPECT_FALSE(manager()->IsMenuAdOn);
  EXPECT_EQ(manager()->MenuPopup, nullptr);
  // The manager survives the load and its routine is over: nothing loads the scene again.
  ASSERT_NE(manager(), nullptr);
  engine::GameObject* gm = eng().find("GameManager");
  ASSERT_NE(gm, nullptr);
  // The token can still be read after its object is destroyed. The scene name could not reveal a
  // second load, since it would be MainMenu both times, but a new load would replace this
  // GameManager.
  auto life = gm->lifeToken();
  // Fifteen seconds goes past the splash's twelve seconds of game time, so a load still pending
  // from either side would show.
  runFor(15);
  EXPECT_TRUE(*life);
}

TEST_F(StartUp, AnEmptyPrimaryFallsToTheBackupWithoutTheNullLine) {
  ConfigDoc d;
  d.gameAttrs["st"] = "0_from_backup_0";
  server.serve("/b.xml", d.text());
  // With no primary address the backup is fetched at once. Its document is held just the same, yet
  // "null" is not logged: that line belongs to the primary download.
  setup("", server.url("/b.xml"));
  launch();
  ASSERT_TRUE(reachMainMenu());
  EXPECT_EQ(heldStatus(), "0_from_backup_0");
  EXPECT_FALSE(logged("null"));
}

TEST_F(StartUp, FailingAddressesEndInTheShippedCopy) {
  server.serve("/c.xml", "gone", "text/plain", 404);
  // The body is 1,048,576 + 100 = 1,048,676 bytes, just over one mebibyte, and has to be turned
  // down for its size.
  server.huge("/huge.xml", (size_t{1} << 20) + 100);
  // The download must not follow a redirect from http to a local file; the case counts as a failed
  // address.
  server.redirect("/file", "file:///etc/passwd");
  server.slow("/slow.xml", 4);
  const int port = server.port();
  // Each case spoils both addresses in a different way, so the shipped copy is the only source
  // left.
  struct Case {
    const char* what;
    std::string primary, backup;
  } cases[] = {
      {"404 and a closed port", server.url("/c.xml"), "http://127.0.0.1:1/b.xml"},
      {"huge body and a redirect to a file", server.url("/huge.xml"), server.url("/file")},
      {"slow body and an address of another scheme", server.url("/slow.xml"),
       "ftp://127.0.0.1:" + std::to_string(port) + "/b.xml"},
  };
  for (const Case& c : cases) {
    setup(c.primary, c.backup);
    launch();
    // Measured on the real clock, because the download time-outs run in real time while frames can
    // advance game time much faster.
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(stepUntil([] { return KovraReadXML::xmlDoc != nullptr; })) << c.what;
    // The document is held in one frame and the main scene follows in the next, so exactly one
    // step is allowed here.
    step();
    EXPECT_EQ(eng().sceneName(), "MainMenu") << c.what;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4)
        << c.what << ": each download ends by its time-out";
    EXPECT_EQ(heldStatus(), "0___0") << c.what << ": the shipped copy";
    EXPECT_FALSE(logged("null")) << c.what;
    // xmlDoc is static and the log is checked for absent lines, so every case needs a fresh start.
    // With the last document still held, the wait at the top would end at once.
    relaunch();
  }
}

TEST_F(StartUp, BodiesThatAreNoDocumentGiveTheShippedCopy) {
  server.serve("/garbage.xml", "this is not <xml", "text/plain");
  // If the entity were expanded, the status would read "aaaa". The shipped copy's "0___0" shows
  // that a document with a DOCTYPE is refused as a whole.
  server.serve("/doctype.xml",
               "<?xml version=\"1.0\"?><!DOCTYPE g [<!ENTITY a \"aaaa\">]><gameconfigs>"
               "<g2 st=\"&a;\"/></gameconfigs>");
  for (const char* path : {"/garbage.xml", "/doctype.xml"}) {
    setup(server.url(path), "");
    launch();
    ASSERT_TRUE(reachMainMenu()) << path;
    EXPECT_TRUE(logged("null")) << path << ": the download itself succeeded";
    EXPECT_EQ(heldStatus(), "0___0") << path;
    relaunch();
  }
}

TEST_F(StartUp, AFetchThatOutlastsTheSplashDoesNotStartTheMainSceneAgain) {
  server.slow("/slow.xml", 3);
  server.slow("/slow2.xml", 3);
  setup(server.url("/slow.xml"), server.url("/slow2.xml"));
  // With 0 stored, the splash goes to the main scene by itself and the key then reads 1. Both
  // addresses are slow, so the fetch is still running at that moment.
  store().setInt(game::keys::FirstTimeUser, 0);
  loadScene("Splash");
  // The splash's twelve seconds of game time pass before the first download has failed.
  runFor(12.2);
  ASSERT_EQ(eng().sceneName(), "MainMenu");
  engine::GameObject* gm = eng().find("GameManager");
  ASSERT_NE(gm, nullptr);
  auto life = gm->lifeToken();
  // The default of -1 keeps an absent key apart from a stored 0.
  EXPECT_EQ(store().getInt(game::keys::FirstTimeUser, -1), 1) << "the first launch began";
  // Only here does the fetch end, with the main scene already up. The second of game time after it
  // gives the routine room to load the scene again, which the token would show.
  ASSERT_TRUE(stepUntil([] { return KovraReadXML::xmlDoc != nullptr; }));
  runFor(1);
  EXPECT_TRUE(*life) << "the main scene was loaded a second time";
  EXPECT_EQ(heldStatus(), "0___0");
}

TEST_F(StartUp, AnIncompleteSetupDocumentSkipsTheCreationLineButStartsUp) {
  goOffline();
  // "yes" does not convert to a flag, so reading the setup document stops at this element. Values
  // that stand before it, such as XML_Url, are kept.
  setup(server.url("/c.xml"), "",
        {{"<IsPortraitGame>True</IsPortraitGame>", "<IsPortraitGame>yes</IsPortraitGame>"}});
  launch();
  // The id is spelt empty because the setup document's AdmobID element is empty unless a test
  // replaces it.
  EXPECT_FALSE(logged("Admob id :  :: GameObj name :: KovraAdsManager"));
  EXPECT_EQ(AdIDs::XML_Url, server.url("/c.xml")) << "read before the failing element";
  step(2);
  EXPECT_TRUE(logged("yes connected"));
  EXPECT_EQ(eng().sceneName(), "MainMenu");
}

// The local fallback looks the resource up without its ending, and keeps the shorter name.
TEST_F(StartUp, TheLocalCopyIsFoundByNameWithOrWithoutItsEnding) {
  struct Case {
    const char* name;
    const char* stored;
    bool found;
  } cases[] = {{"GameConfigs.xml", "GameConfigs", true},
               {"GameConfigs", "GameConfigs", true},
               {"NoSuchConfigs.xml", "NoSuchConfigs", false},
               {"../scenes/Splash", "../scenes/Splash", false}};
  for (const Case& c : cases) {
    // Both addresses are empty, which leads straight to the local copy without a download.
    setup("", "",
          {{"<LocalXmlFileName>GameConfigs</LocalXmlFileName>",
            std::string("<LocalXmlFileName>") + c.name + "</LocalXmlFileName>"}});
    launch();
    ASSERT_TRUE(reachMainMenu()) << c.name;
    EXPECT_EQ(AdIDs::Resources_XML_FileName, c.stored) << c.name;
    // A failed lookup still leaves a document object held, only an empty one, so the pointer alone
    // does not tell the cases apart; empty() and the "Exception " line do.
    ASSERT_NE(KovraReadXML::xmlDoc, nullptr) << c.name;
    EXPECT_EQ(!KovraReadXML::xmlDoc->empty(), c.found) << c.name;
    EXPECT_EQ(logged("Exception "), !c.found) << c.name;
    relaunch();
  }
}

TEST_F(StartUp, LoadNextLevelWaitsInGameTime) {
  loadScene("FigureDemo");
  auto* r = eng().createObject("Loader").addComponent<KovraReadXML>();
  r->startRoutine(r->LoadNextLevel(0.5f));
  // At time scale 0 two seconds of frames add nothing to the half-second wait. After that 0.45 is
  // still short of 0.5, and 0.45 + 0.1 = 0.55 is past it.
  eng().setTimeScale(0);
  runFor(2);
  EXPECT_EQ(eng().sceneName(), "FigureDemo");
  eng().setTimeScale(1);
  runFor(0.45);
  EXPECT_EQ(eng().sceneName(), "FigureDemo");
  runFor(0.1);
  EXPECT_EQ(eng().sceneName(), "MainMenu");
}

}  // namespace
