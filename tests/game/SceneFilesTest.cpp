// Every scene and template the game ships loads without a refusal.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

using testing_support::GameFixture;

class SceneFiles : public GameFixture {};

TEST_F(SceneFiles, MainSceneAndSplashLoad) {
  for (const char* name : {"MainMenu", "Splash"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(loadScene(name));
  }
}

void collectLabels(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
  if (o.getComponent<engine::Label>()) out.push_back(&o);
  for (const auto& c : o.children()) collectLabels(*c, out);
}

// Every screen is built: no caption, shown or hidden, stands in for a missing one.
TEST_F(SceneFiles, NoCaptionSaysAScreenIsNotOpenYet) {
  loadScene("MainMenu");
  std::vector<const engine::GameObject*> labels;
  for (const auto& r : eng().roots()) collectLabels(*r, labels);
  ASSERT_FALSE(labels.empty());
  for (const engine::GameObject* o : labels) {
    std::string text = o->getComponent<engine::Label>()->text;
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(text.find("not open yet"), std::string::npos) << o->name() << ": " << text;
  }
}

// The control back to the main menu is one control on every screen: a look of its own on some
// (a grey one reads as switched off) would make it seem another.
TEST_F(SceneFiles, EveryBackToTheMenuControlLooksTheSame) {
  loadScene("MainMenu");
  std::vector<const engine::GameObject*> labels;
  for (const auto& r : eng().roots()) collectLabels(*r, labels);
  struct Look {
    std::string name;
    engine::Color image, text;
    float radius, width, height, fontSize;
    bool bold;
  };
  std::vector<Look> looks;
  for (const engine::GameObject* o : labels) {
    const auto& l = *o->getComponent<engine::Label>();
    if (l.text != "< Menu") continue;
    const engine::GameObject* control = o->parent();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->getComponent<engine::Button>(), nullptr) << control->name();
    const auto& img = control->require<engine::Image>();
    const engine::Rect r = control->rectTransform()->worldRect();
    looks.push_back(
        {control->name(), img.color, l.color, img.cornerRadius, r.w, r.h, l.fontSize, l.bold});
  }
  ASSERT_GE(looks.size(), 2u);
  auto same = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
  };
  const Look& first = looks.front();
  for (const Look& k : looks) {
    SCOPED_TRACE(k.name + " against " + first.name);
    EXPECT_TRUE(same(k.image, first.image)) << "its colour";
    EXPECT_TRUE(same(k.text, first.text)) << "its text's colour";
    EXPECT_EQ(k.radius, first.radius);
    EXPECT_EQ(k.width, first.width);
    EXPECT_EQ(k.height, first.height);
    EXPECT_EQ(k.fontSize, first.fontSize);
    EXPECT_EQ(k.bold, first.bold);
  }
}

}  // namespace
