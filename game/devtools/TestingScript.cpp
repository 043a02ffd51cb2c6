/*
 * Lets a developer open and close the eye overlay and show or hide an image, through three named
 * operations and a pointer check in Update.
 */
#include "game/devtools/TestingScript.h"

#include "platform/engine/Engine.h"

namespace game {

void TestingScript::describe(engine::Fields& f) {
  FIELD(eyeUi);
  FIELD(Image);
}

const engine::OpTable& TestingScript::operations() const {
  static const auto table = engine::OpTable::of<TestingScript>({
      {"buttonclick", &TestingScript::buttonclick},
      {"buttonclickcancel", &TestingScript::buttonclickcancel},
      {"Imageclickcancel", &TestingScript::Imageclickcancel},
  });
  return table;
}

void TestingScript::Update() {
  // Image is used without a null check, so it must be assigned.
  if (engine().input().pointer().down) Image->setActive(true);
}

void TestingScript::buttonclick() { engine().instantiate(eyeUi); }

// The overlay is found by its tag, since buttonclick keeps no handle to what it creates.
void TestingScript::buttonclickcancel() {
  if (engine::GameObject* eyes = engine().findWithTag("eyesUI")) engine().destroy(*eyes);
}

void TestingScript::Imageclickcancel() { Image->setActive(false); }

}  // namespace game
