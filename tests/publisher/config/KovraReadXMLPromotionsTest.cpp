// Promotion images of the three pop-up records, and the menu ad: its picture, taps and close.
#include "platform/engine/Render.h"
#include "publisher/config/KovraReadXML.h"
#include "publisher/config/MenuAdButtonHandler.h"
#include "tests/support/ConfigFixture.h"
#include "tests/support/Pictures.h"

namespace {

using publisher::AdIDs;
using publisher::KovraAdsManager;
using publisher::KovraReadXML;
using publisher::MenuAdButtonHandler;
using testing_support::ConfigDoc;
using testing_support::ConfigFixture;
using testing_support::picture;

// Serves a set of good and bad pictures and runs the fetch-and-apply routine on a manager made in
// code. The good ones differ in size, so a texture's width or height tells which address it came
// from.
class Promotions : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    server.serve("/a.png", picture(32, 16, true), "image/png");
    server.serve("/b.jpg", picture(24, 24, false), "image/jpeg");
    server.serve("/portrait.png", picture(72, 128, true), "image/png");
    server.serve("/landscape.jpg", picture(128, 72, false), "image/jpeg");
    std::string png = picture(64, 64, true);
    // The first half of a valid file: its beginning looks right, but the picture data breaks off,
    // so the failure shows only in decoding.
    server.serve("/cut.png", png.substr(0, png.size() / 2), "image/png");
    // 60000 x 60000 is 3.6 billion pixels, about 14.4 GB at four bytes each, so the claim has to
    // be turned down before memory is taken for it.
    server.serve("/giant.png", testing_support::pngClaiming(60000, 60000), "image/png");
    server.serve("/page.html", "<html/>", "text/html");
  }

  // The ads manager as the start-up scene holds it, its own start-up fetch stopped.
  KovraAdsManager& manager(const std::string& doc) {
    server.serve("/c.xml", doc);
    setup(server.url("/c.xml"), "");
    engine::GameObject& cam = eng().createObject("MenuCamera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    auto* c = cam.addComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
    auto* m = eng().createObject("KovraAdsManager").addComponent<KovraAdsManager>();
    // The frame comes before the stop so that the start-up has read the setup document and begun
    // its routine. Left running, that routine would load the main scene beside the one apply()
    // starts.
    step();
    m->stopAllRoutines();
    catchOpenedUrls();
    return *m;
  }
  // Only starts the routine and returns. Nothing has been fetched or read until frames are
  // stepped, so callers wait on a condition afterwards.
  void apply(KovraAdsManager& m) { m.startRoutine(m.LoadXMLData(server.url("/c.xml"))); }

  // Searches inside each entry, for lines whose full text a test does not want to spell out.
  bool loggedPart(const std::string& part) {
    for (const engine::LogEntry& e : eng().log().entries())
      if (e.text.find(part) != std::string::npos) return true;
    return false;
  }

  // Null until the ad has been made, which lets tests use it as the condition to wait for.
  MenuAdButtonHandler* menuAd() { return eng().findObjectOfType<MenuAdButtonHandler>(); }

  // The canvas point over a world point, through the orthographic camera above.
  engine::Vec2 canvasOf(engine::Vec3 w) {
    // Works for the camera at x = 0, y = 0 only. A point at y = -4 gives (-4 / 5 + 1) / 2 = 0.1, a
    // tenth of the canvas height; z plays no part in an orthographic view.
    const float halfH = 5, halfW = 5 * engine::kCanvasWidth / engine::kCanvasHeight;
    return {(w.x / halfW + 1) / 2 * engine::kCanvasWidth,
            (w.y / halfH + 1) / 2 * engine::kCanvasHeight};
  }

  ConfigDoc menuAdDoc() {
    ConfigDoc d;
    // The leading 1 switches the menu ad on.
    d.gameAttrs["st"] = "1_a_b_0";
    // Inside an XML attribute &quot; stands for a double quote, so the parsed link holds real
    // quotes. The opened address must carry them as %22.
    d.mpad = "<mpad img1=\"" + server.url("/portrait.png") + "\" img2=\"" +
             server.url("/landscape.jpg") +
             "\" linkto=\"https://promo.example/game?ref=&quot;menu&quot;\"/>";
    return d;
  }
};

TEST_F(Promotions, EachRecordFetchesItsPicturesAndGoesOnAfterAFailure) {
  ConfigDoc d;
  // The leading 0 keeps the menu ad off, so the picture requests are those of the pop-up records
  // alone.
  d.gameAttrs["st"] = "0_a_b_0";
  // Good and failing addresses are mixed, with a good one in last place: its texture can arrive
  // only if the routine goes on after a 404, a cut file and an oversized claim.
  d.menu = {
      {"lefticonlinkto", server.url("/a.png")},        {"righticonlinkto", server.url("/b.jpg")},
      {"thirdiconlinkto", server.url("/missing.png")}, {"lefticon1linkto", server.url("/cut.png")},
      {"righticon1linkto", server.url("/giant.png")},  {"thirdicon1linkto", server.url("/a.png")}};
  // The last two entries name a good picture, so their empty textures further down mean that they
  // were never fetched and not that they failed.
  d.fail = {{"lefticonlinkto", server.url("/b.jpg")},
            {"righticonlinkto", server.url("/page.html")},
            {"lefticon1linkto", server.url("/a.png")},
            {"thirdiconlinkto", server.url("/a.png")}};
  KovraAdsManager& m = manager(d.text());
  apply(m);
  // MenuPopup is null until the document has been read, so it is tested before the texture behind
  // it.
  ASSERT_TRUE(stepUntil([&m] { return m.MenuPopup && m.MenuPopup->ThirdIcon1Texture; }));
  ASSERT_TRUE(stepUntil([this] { return server.hits("/page.html") > 0; }));
  // The pop-ups fetch side by side: the level-complete one may still be on its way.
  ASSERT_TRUE(stepUntil([&m] {
    return m.LevelCompletePopup && m.LevelCompletePopup->ThirdIcon1Texture;
  }));
  // A hit is counted when the request reaches the server, which is before its result is applied. A
  // few more frames let the last answers reach their records.
  step(3);
  const publisher::AdDetails& menu = *m.MenuPopup;
  ASSERT_TRUE(menu.LeftIconTexture);
  EXPECT_EQ(menu.LeftIconTexture->width, 32);
  ASSERT_TRUE(menu.RightIconTexture);
  EXPECT_EQ(menu.RightIconTexture->height, 24);
  EXPECT_FALSE(menu.ThirdIconTexture) << "404";
  EXPECT_FALSE(menu.LeftIcon1Texture) << "cut off";
  EXPECT_FALSE(menu.RightIcon1Texture) << "claims 60000 x 60000";
  EXPECT_TRUE(menu.ThirdIcon1Texture) << "fetched after the failures";
  EXPECT_TRUE(m.LevelCompletePopup->LeftIconTexture);
  const publisher::AdDetails& fail = *m.LevelFailPopup;
  EXPECT_TRUE(fail.LeftIconTexture);
  EXPECT_FALSE(fail.RightIconTexture) << "not a picture";
  EXPECT_FALSE(fail.LeftIcon1Texture) << "the level-fail pop-up fetches two pictures only";
  EXPECT_FALSE(fail.ThirdIconTexture);
  EXPECT_EQ(server.hits("/missing.png"), 2) << "menu and level complete, no retry";
}

TEST_F(Promotions, TheMenuAdShowsItsPictureOverTheViewUntilTapped) {
  KovraAdsManager& m = manager(menuAdDoc().text());
  apply(m);
  ASSERT_TRUE(stepUntil([this] { return menuAd() != nullptr; }));
  EXPECT_EQ(m.MenuAdImageURL, server.url("/portrait.png"));
  ASSERT_TRUE(m.MenuAdTexture);
  // 72 is the width of the portrait picture; the landscape one is 128 wide.
  EXPECT_EQ(m.MenuAdTexture->width, 72);
  EXPECT_TRUE(m.isMenuAdShown);
  engine::GameObject& pic = obj("MenuAdPicture");
  // The view's height is twice the orthographic size of 5. The picture must cover the whole view,
  // so its scale equals the view's size.
  const float h = 10, w = h * engine::kCanvasWidth / engine::kCanvasHeight;
  EXPECT_FLOAT_EQ(pic.transform().localScale().x, w);
  EXPECT_FLOAT_EQ(pic.transform().localScale().y, h);
  EXPECT_EQ(pic.getComponent<engine::MeshRenderer>()->material->texture, m.MenuAdTexture);
  EXPECT_FLOAT_EQ(obj("MenuAdClose").transform().localPosition().x, w / 2 - 0.8f);
  // It stays: the main scene waits for the player.
  runFor(3);
  EXPECT_NE(eng().sceneName(), "MainMenu");
  // The picture fills the view, so this point lies on it, away from the close button near the
  // right edge.
  tap(360, 400);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://promo.example/game?ref=%22menu%22");
  EXPECT_EQ(store().getInt("displayed", 0), 1);
  EXPECT_EQ(eng().sceneName(), "MainMenu") << "the frame after the tap";
}

TEST_F(Promotions, TheCloseButtonHidesTheAdAtOnceAndMovesOnHalfASecondLater) {
  KovraAdsManager& m = manager(menuAdDoc().text());
  apply(m);
  ASSERT_TRUE(stepUntil([this] { return menuAd() != nullptr; }));
  // Taken before the press, so the object can still be checked once it is hidden.
  engine::GameObject& handler = menuAd()->gameObject();
  engine::Vec2 p = canvasOf(obj("MenuAdClose").transform().position());
  // Press and release are queued apart, because the ad has to vanish on the press alone. The half
  // second also counts from there: 0.45 is too early and 0.55 is past it.
  eng().input().queuePointerDown(p);
  step();
  EXPECT_FALSE(handler.activeSelf());
  EXPECT_TRUE(opened.empty());
  eng().input().queuePointerUp(p);
  runFor(0.45);
  EXPECT_NE(eng().sceneName(), "MainMenu");
  runFor(0.1);
  EXPECT_EQ(eng().sceneName(), "MainMenu");
  (void)m;
}

TEST_F(Promotions, LandscapeGamesShowTheSecondPicture) {
  KovraAdsManager& m = manager(menuAdDoc().text());
  // Has to come after manager(), whose frame reads the setup document and would set the flag back
  // to true.
  AdIDs::IsPortraitGame = false;  // the setup document said True
  // showMenuAd() is started directly here, without the routine that would fetch a document, so the
  // test holds one itself.
  KovraReadXML::xmlDoc = std::make_shared<xml::Document>();
  std::string error;
  ASSERT_TRUE(KovraReadXML::xmlDoc->parse(menuAdDoc().text(), error));
  m.startRoutine(m.showMenuAd());
  ASSERT_TRUE(stepUntil([this] { return menuAd() != nullptr; }));
  EXPECT_EQ(m.MenuAdImageURL, server.url("/landscape.jpg"));
  EXPECT_EQ(m.MenuAdTexture->width, 128);
}

TEST_F(Promotions, AShownAdIsNeverShownOrMadeTwice) {
  KovraAdsManager& m = manager(menuAdDoc().text());
  apply(m);
  ASSERT_TRUE(stepUntil([this] { return menuAd() != nullptr; }));
  // The count is taken while the ad is up. A second showMenuAd() must not fetch, must not make
  // another ad and must not move on to the main scene either.
  const int hits = server.hits("/portrait.png");
  m.startRoutine(m.showMenuAd());
  m.createObj();
  runFor(2);
  EXPECT_EQ(server.hits("/portrait.png"), hits);
  EXPECT_NE(eng().sceneName(), "MainMenu");
  // Counted over all components, since findObjectOfType() returns one object and could not show a
  // second.
  int handlers = 0;
  for (engine::Behaviour* b : eng().allComponents())
    if (dynamic_cast<MenuAdButtonHandler*>(b)) ++handlers;
  EXPECT_EQ(handlers, 1);
}

TEST_F(Promotions, AFailedPictureSkipsTheAd) {
  ConfigDoc d = menuAdDoc();
  d.mpad = "<mpad img1=\"" + server.url("/giant.png") + "\" img2=\"\" linkto=\"\"/>";
  KovraAdsManager& m = manager(d.text());
  apply(m);
  // Waiting for the request first proves that the ad was tried and given up because of its
  // picture, and was not simply passed over.
  ASSERT_TRUE(stepUntil([this] { return server.hits("/giant.png") > 0; }));
  ASSERT_TRUE(reachMainMenu());
  EXPECT_FALSE(m.isMenuAdShown);
  EXPECT_FALSE(m.MenuAdTexture);
}

TEST_F(Promotions, TouchesWaitWhileAPageIsOnScreenAndMissesOnlyCount) {
  KovraAdsManager& m = manager(menuAdDoc().text());
  apply(m);
  ASSERT_TRUE(stepUntil([this] { return menuAd() != nullptr; }));
  // While this flag is set a tap is ignored entirely: neither the link nor the "displayed" key is
  // touched.
  m.IsMoreGamesShowing = true;
  tap(360, 400);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(store().hasKey("displayed"));
  m.IsMoreGamesShowing = false;
  // Another collider under the finger: only the key is written.
  obj("MenuAdPicture").transform().setLocalScale({1, 1, 1});
  // The picture has just been shrunk around the middle of the view, so this collider at (-2.5, -4)
  // lies clear of it and takes the tap by itself.
  engine::GameObject& other = eng().createObject("Backdrop");
  other.transform().setLocalPosition({-2.5f, -4, 0});
  other.addComponent<engine::Collider>();
  tap(canvasOf({-2.5f, -4, 0}).x, canvasOf({-2.5f, -4, 0}).y);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(store().getInt("displayed", 0), 1);
  // Put back to 0 so that a write by the next tap could be told from the one before.
  store().setInt("displayed", 0);
  tap(700, 20);  // nothing at all
  EXPECT_EQ(store().getInt("displayed", 0), 0);
  runFor(1);
  EXPECT_NE(eng().sceneName(), "MainMenu");
}

TEST_F(Promotions, ARefusedMenuAdLinkIsNotOpenedButTheGameGoesOn) {
  // The last link is an ordinary web address, but over http. It is refused like the others, while
  // the https link of menuAdDoc() is opened.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "http://plain.example/"}) {
    ConfigDoc d = menuAdDoc();
    d.mpad =
        "<mpad img1=\"" + server.url("/portrait.png") + "\" img2=\"\" linkto=\"" + link + "\"/>";
    KovraAdsManager& m = manager(d.text());
    apply(m);
    ASSERT_TRUE(stepUntil([this] { return menuAd() != nullptr; })) << link;
    tap(360, 400);
    EXPECT_TRUE(opened.empty()) << link;
    EXPECT_TRUE(loggedPart(std::string("link refused: ") + link)) << link;
    // A refused link must not hold the player on the ad: the scene changes after the tap as it
    // does with an opened link.
    EXPECT_EQ(eng().sceneName(), "MainMenu") << link;
    // The next round waits for a menu ad to appear, and one left over from this round would end
    // that wait at once.
    relaunch();
  }
}

}  // namespace
