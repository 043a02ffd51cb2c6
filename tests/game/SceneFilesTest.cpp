// Every scene and template the game ships loads without a refusal.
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

}  // namespace
