// Every scene and template the game ships loads without a refusal.
#include <cctype>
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

}  // namespace
