// The six-icon pop-up: its pictures on the icons and each icon's link.
#include "platform/engine/Render.h"
#include "publisher/config/KovraPopupAd.h"
#include "tests/support/Fixture.h"

namespace {

using publisher::KovraPopupAd;

// Builds the pop-up from code instead of a scene file and collects the links it opens. The icon
// numbers 0 to 5 used by popup() and tapIcon() follow one order: left, right, third, then the same
// three of the second set.
class PopupAd : public testing_support::GameFixture {
 protected:
  // Six icons in a row across the camera's view, y = 0; each 1 x 1 units.
  KovraPopupAd& popup(const std::function<void(KovraPopupAd&)>& fill) {
    // The orthographic size is half the view's height, so 5 gives a view 10 units high and 10
    // times the canvas's aspect ratio wide, the figures the height and width checks expect.
    engine::GameObject& cam = eng().createObject("PopupCam");
    cam.transform().setLocalPosition({0, 0, -10});
    auto* c = cam.addComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
    engine::GameObject& root = eng().createObject("Popup");
    // The root stays inactive until the camera, icons and the caller's fields are in place, so
    // that the pop-up's start-up finds them filled. Activating it and stepping one frame then runs
    // that start-up.
    root.setActive(false);
    auto* p = root.addComponent<KovraPopupAd>();
    p->PopupCamera = c;
    // All six renderers hold this one material, so a picture written straight into it would appear
    // on every icon.
    shared = std::make_shared<engine::Material>();
    shared->name = "icon";
    engine::Ptr<engine::GameObject>* icons[] = {&p->LeftIcon,  &p->RightIcon,  &p->MoreGames,
                                                &p->LeftICon1, &p->RightICon1, &p->MoreGames1};
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& icon = eng().createObject("Icon" + std::to_string(i), &root);
      // The centres run from -2.5 to 2.5 in steps of 1. The scale of 0.9 keeps neighbours apart,
      // so a tap at a centre belongs to one icon only.
      icon.transform().setLocalPosition({-2.5f + i * 1.0f, 0, 0});
      icon.transform().setLocalScale({0.9f, 0.9f, 0.9f});
      icon.addComponent<engine::MeshRenderer>()->material = shared;
      icon.addComponent<engine::Collider>();
      *icons[i] = &icon;
    }
    fill(*p);
    root.setActive(true);
    step();
    eng().onOpenUrl = [this](const std::string& u) { opened.push_back(u); };
    return *p;
  }
  // Reverses the camera's projection: the world x is divided by half the view's width to give -1
  // to 1, then (x + 1) / 2 turns that into a share of the canvas. World x = 0 would land on the
  // middle.
  void tapIcon(int i) {
    const float halfW = 5 * engine::kCanvasWidth / engine::kCanvasHeight;
    float x = (-2.5f + i) / halfW;
    tap((x + 1) / 2 * engine::kCanvasWidth, engine::kCanvasHeight / 2);
  }
  engine::MaterialRef shared;
  std::vector<std::string> opened;
};

TEST_F(PopupAd, PicturesGoOnTheirIconsOnly) {
  auto pic = std::make_shared<engine::Texture>();
  pic->name = "third1";
  KovraPopupAd& p = popup([&](KovraPopupAd& a) { a.MoreGamesIcon1Texture = pic; });
  EXPECT_FLOAT_EQ(p.height, 10);
  EXPECT_FLOAT_EQ(p.width, 10 * engine::kCanvasWidth / engine::kCanvasHeight);
  // The icon that receives a picture must end up with a material of its own; the checks after this
  // one hold the shared material and an icon without a picture to their old state.
  EXPECT_EQ(p.MoreGames1->getComponent<engine::MeshRenderer>()->material->texture, pic);
  EXPECT_EQ(shared->texture, nullptr) << "the shared material stays as it was";
  EXPECT_EQ(p.LeftIcon->getComponent<engine::MeshRenderer>()->material, shared);
  EXPECT_TRUE(logged("MoreGamesIcon1Texturethird1"));
}

// Icons 4 and 5 carry an empty link and one of a scheme that is not opened. All six are tapped,
// and the exact list shows that these two add nothing and that the others keep their order.
TEST_F(PopupAd, EachIconOpensItsOwnLink) {
  KovraPopupAd& p = popup([](KovraPopupAd& a) {
    a.LeftURL = "https://l";
    a.RightURL = "https://r";
    a.thirdURL = "https://t";
    a.Left1URL = "https://l1";
    a.Right1URL = "";
    a.third1URL = "javascript:alert(1)";
  });
  for (int i = 0; i < 6; ++i) tapIcon(i);
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://l", "https://r", "https://t", "https://l1"}));
  EXPECT_TRUE(logged("URL : https://r"));
  // The empty link is still logged, with nothing after the colon, although it is not opened.
  EXPECT_TRUE(logged("URL : "));
  (void)p;
}

}  // namespace
