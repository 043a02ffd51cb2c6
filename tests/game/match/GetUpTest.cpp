// The get-up mini-game on the shipped eye overlay and knocked-down view, and the drag pad with the
// body it pushes.
#include <cmath>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/KnockdownView.h"
#include "game/match/PlayerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

using game::GameManagerScript;
using game::JoystickCircle;
using testing_support::GameFixture;
using testing_support::kFrame;

constexpr float kStartBlur = 0.404f;
constexpr float kStep = 0.1f;

class GetUp : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    runFor(6.5);
    GameManagerScript::gameplaytype = GameManagerScript::Gameplaytype::Quickplay;
  }
  // A behaviour that threw is logged by the engine and the rest of its operation skipped.
  void TearDown() override {
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }
  GameManagerScript& gm() { return obj("GameManager").require<GameManagerScript>(); }

  // The player goes down: the controller's knock-down cut-scene makes a fresh overlay and resets
  // the view. The view's object is shown with the referee's cut-scene.
  void knockDown() {
    gm().refreecutscene();
    ASSERT_TRUE(on("Cameraheadshake"));
    step();  // the overlay's circles start and find the view
    ASSERT_NE(overlay(), nullptr);
  }
  engine::GameObject* overlay() { return eng().findWithTag("eyesUI"); }
  engine::GameObject& eyes() {
    if (engine::GameObject* o = overlay()) return *o;
    ADD_FAILURE() << "no eye overlay";
    throw std::runtime_error("no eye overlay");
  }
  engine::GameObject& part(const char* name) { return obj(eyes(), name); }
  engine::Vec3 at(const char* name) { return part(name).transform().position(); }
  // Puts a circle on the eyeball and runs until a physics step has seen it.
  void touchEyeball(const char* eye) {
    part(eye).transform().setPosition(at("eyeball"));
    step(2);
  }
  void pullAway(const char* eye) {
    part(eye).transform().setPosition({20, 20, 0});
    step(2);
  }
  float blur() { return obj("Cameraheadshake").require<engine::DistortionEffect>().intensity; }
  engine::Animator& viewAnimator() { return obj("Cameraheadshake").require<engine::Animator>(); }
  int headshakes() { return viewAnimator().playCount("Headshake"); }
  bool countRunning() { return gm().isInvoking("CountDown") || gm().isInvoking("countdown2"); }
  // One alignment: eye1 first, then eye2.
  void align() {
    touchEyeball("eye1");
    touchEyeball("eye2");
  }
};

bool near(engine::Vec3 a, engine::Vec3 b, float tol = 0.01f) { return (a - b).length() < tol; }

TEST_F(GetUp, FourAlignmentsLiftThePlayer) {
  ASSERT_NO_FATAL_FAILURE(knockDown());
  EXPECT_NEAR(blur(), kStartBlur, 1e-5);
  EXPECT_EQ(JoystickCircle::blurcount, 0);
  const engine::Vec3 start1 = at("eye1"), start2 = at("eye2");
  const int shakesBefore = headshakes();

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("alignment " + std::to_string(i + 1));
    touchEyeball("eye1");
    EXPECT_NEAR(blur(), kStartBlur - kStep * i, 1e-5) << "one circle alone is no alignment";
    touchEyeball("eye2");
    EXPECT_NEAR(blur(), kStartBlur - kStep * (i + 1), 1e-5);
    EXPECT_EQ(headshakes(), shakesBefore + i + 1);
    EXPECT_TRUE(JoystickCircle::firstcorrect && JoystickCircle::secondcorrect);
    if (i == 3) break;
    runFor(2.9);
    EXPECT_TRUE(near(at("eye1"), at("eyeball"))) << "circles stay put until 3 s have passed";
    runFor(0.15);
    EXPECT_TRUE(near(at("eye1"), start1));
    EXPECT_TRUE(near(at("eye2"), start2));
    EXPECT_FALSE(JoystickCircle::firstcorrect);
    EXPECT_FALSE(JoystickCircle::secondcorrect);
    EXPECT_EQ(JoystickCircle::blurcount, i + 1);
  }

  // The get-up follows the fourth alignment by 3 s and ends the referee's count.
  EXPECT_TRUE(countRunning());
  gm().timercount = 4;
  runFor(2.9);
  EXPECT_NE(overlay(), nullptr);
  runFor(0.15);
  EXPECT_EQ(overlay(), nullptr) << "the get-up removes the eye overlay";
  EXPECT_EQ(viewAnimator().currentState(), "getupanimation");
  EXPECT_FALSE(countRunning());
  EXPECT_EQ(gm().timercount, 0);
  EXPECT_TRUE(logged("enemywin false"));
  EXPECT_EQ(JoystickCircle::blurcount, 3);
  // Both flags stay set for the next knock-down.
  EXPECT_TRUE(JoystickCircle::firstcorrect && JoystickCircle::secondcorrect);

  // 2 s later the view hands over to the controller's second cut-scene.
  runFor(1.9);
  EXPECT_FALSE(on("RefreeCutScene2"));
  runFor(0.2);
  EXPECT_TRUE(on("RefreeCutScene2"));
  EXPECT_FALSE(on("RefreeCutscene"));
  // The last blur step was scheduled on a circle of the overlay, which is gone.
  runFor(3);
  EXPECT_NEAR(blur(), kStartBlur - 4 * kStep, 1e-5);
}

// The knock-down's eye range stays on until the round ends: it must not take the fight's
// buttons from the player who got up.
TEST_F(GetUp, FightButtonsWorkAgainAfterTheGetUp) {
  obj("GameplayUI").setActive(true);
  ASSERT_NO_FATAL_FAILURE(knockDown());
  ASSERT_TRUE(on("eyerange"));
  gm().regainEnergy();
  step();
  ASSERT_TRUE(on("Player"));
  ASSERT_TRUE(on("eyerange"));
  click("DefendButton");
  EXPECT_TRUE(game::PlayerScript::defence);
}

TEST_F(GetUp, NoGetUpAfterTheCountIsOver) {
  ASSERT_NO_FATAL_FAILURE(knockDown());
  for (int i = 0; i < 3; ++i) {
    align();
    runFor(3.05);
  }
  align();
  game::EnemyScript::enemywin = true;
  runFor(3.05);
  EXPECT_TRUE(logged("enemywin true"));
  EXPECT_NE(overlay(), nullptr);
  EXPECT_NE(viewAnimator().currentState(), "getupanimation");
  EXPECT_TRUE(countRunning());
  runFor(2.5);
  EXPECT_FALSE(on("RefreeCutScene2"));
}

TEST_F(GetUp, ContactsWhileBothFlagsAreSetCountAsFurtherAlignments) {
  ASSERT_NO_FATAL_FAILURE(knockDown());
  align();
  pullAway("eye2");
  touchEyeball("eye2");  // within the 3 s: another alignment
  EXPECT_NEAR(blur(), kStartBlur - 2 * kStep, 1e-5);
  runFor(3.05);
  EXPECT_EQ(JoystickCircle::blurcount, 2) << "each alignment resets once";
}

TEST_F(GetUp, FlagsCarryOverToTheNextKnockDown) {
  ASSERT_NO_FATAL_FAILURE(knockDown());
  for (int i = 0; i < 4; ++i) {
    align();
    runFor(3.05);
  }
  ASSERT_EQ(overlay(), nullptr);
  runFor(8);  // back on the feet
  ASSERT_NO_FATAL_FAILURE(knockDown());
  EXPECT_NEAR(blur(), kStartBlur, 1e-5);
  EXPECT_EQ(JoystickCircle::blurcount, 0);
  touchEyeball("eye2");  // the first contact of either circle already aligns
  EXPECT_NEAR(blur(), kStartBlur - kStep, 1e-5);
}

TEST_F(GetUp, OtherNamesAreLoggedAndIgnored) {
  struct Case {
    const char* circle;  // the overlay circle that moves, renamed to this
    const char* other;   // the name of the object it touches
  } cases[] = {{"eye1", "Eyeball"}, {"eye1", "eyeball2"}, {"eye2", "eye"}, {"eye3", "eyeball"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.circle) + " on " + c.other);
    ASSERT_NO_FATAL_FAILURE(knockDown());
    JoystickCircle::firstcorrect = JoystickCircle::secondcorrect = false;
    engine::GameObject& mover = part(std::string(c.circle) == "eye2" ? "eye2" : "eye1");
    if (std::string(c.circle) == "eye3") mover.setName("eye3");
    engine::GameObject* target = &part("eyeball");
    if (std::string(c.other) != "eyeball") {
      target = &eng().createObject(c.other, &eyes());
      auto* col = target->addComponent<engine::Collider2D>();
      col->radius = 40;
      col->isTrigger = true;
      target->transform().setPosition({600, 150, 0});
    }
    const float before = blur();
    mover.transform().setPosition(target->transform().position());
    step(2);
    EXPECT_TRUE(logged(std::string("triggerconnected") + c.other));
    EXPECT_FALSE(JoystickCircle::firstcorrect);
    EXPECT_FALSE(JoystickCircle::secondcorrect);
    // the other circle joins on the real eyeball: still no alignment
    part(std::string(c.circle) == "eye2" ? "eye1" : "eye2").transform().setPosition(at("eyeball"));
    step(2);
    EXPECT_FLOAT_EQ(blur(), before);
    eng().destroy(eyes());
    step();
  }
}

TEST_F(GetUp, DraggingBothCirclesWithThePointerAligns) {
  ASSERT_NO_FATAL_FAILURE(knockDown());
  auto centre = [&](const char* n) {
    return part(n).require<engine::RectTransform>().worldRect().center();
  };
  const engine::Vec2 eye = centre("eyeball");
  for (const char* circle : {"eye1", "eye2"}) {
    engine::Vec2 from = centre(circle);
    swipe(from.x, from.y, eye.x, eye.y, 12);
    step(2);
  }
  EXPECT_NEAR(blur(), kStartBlur - kStep, 1e-5);
  EXPECT_LT(eng().time(), 8.0) << "a quick drag is enough";
}

TEST_F(GetUp, KeyZShakesAndClearsTheViewWhileItIsShown) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    obj("RefreeCutscene").setActive(shown);
    step();
    const float before = blur();
    const int shakes = headshakes();
    pressKey(engine::Key::Z);
    step();
    EXPECT_NEAR(blur(), shown ? before - kStep : before, 1e-5);
    EXPECT_EQ(headshakes(), shakes + (shown ? 1 : 0));
  }
}

TEST_F(GetUp, ResetBlurPlacesTheViewAndClearsTheCount) {
  engine::GameObject& view = obj("Cameraheadshake");
  view.transform().setPosition({5, 5, 5});
  view.require<engine::DistortionEffect>().intensity = 0;
  JoystickCircle::blurcount = 3;
  view.require<game::RefreeCameraGameplayScript>().resetblur();
  EXPECT_TRUE(near(view.transform().position(), {0.23f, 0.77f, -1.35f}, 1e-4f));
  EXPECT_NEAR(blur(), kStartBlur, 1e-6);
  EXPECT_EQ(JoystickCircle::blurcount, 0);
  EXPECT_TRUE(view.require<engine::Animator>().enabled());
}

// ---------------------------------------------------------------- drag pad

class DragPad : public GameFixture {
 protected:
  // A pad of 200 x 200 with its lower-left corner at (100, 100) and a knob, on its own canvas.
  void build(engine::Vec2 pivot) {
    engine::GameObject& canvas = eng().createObject("PadCanvas");
    canvas.addComponent<engine::RectTransform>()->anchorMax = {1, 1};
    canvas.rectTransform()->anchorMin = {0, 0};
    canvas.rectTransform()->sizeDelta = {0, 0};
    canvas.addComponent<engine::Canvas>()->sortOrder = 9;
    pad = &eng().createObject("Pad", &canvas);
    auto* r = pad->addComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = pivot;
    r->sizeDelta = {200, 200};
    r->anchoredPosition = {100 + pivot.x * 200, 100 + pivot.y * 200};
    pad->addComponent<engine::Image>();
    stick = pad->addComponent<game::VirtualJoystick>();
    knob = &eng().createObject("Knob", pad);
    knob->addComponent<engine::RectTransform>()->sizeDelta = {60, 60};
    knob->addComponent<engine::Image>()->raycastTarget = false;
    step();
  }
  engine::Vec2 knobAt() { return knob->rectTransform()->anchoredPosition; }
  void press(engine::Vec2 p) {
    eng().input().queuePointerDown(p);
    step();
  }
  void moveTo(engine::Vec2 p) {
    eng().input().queuePointerMove(p);
    step();
  }
  void release(engine::Vec2 p) {
    eng().input().queuePointerUp(p);
    step();
  }
  engine::GameObject* pad = nullptr;
  engine::GameObject* knob = nullptr;
  game::VirtualJoystick* stick = nullptr;
};

bool near(engine::Vec2 a, engine::Vec2 b) { return (a - b).length() < 0.01f; }

TEST_F(DragPad, DirectionAndKnobFollowThePointer) {
  const float third = 200.0f / 3;
  const float diag = std::sqrt(0.5f);
  struct Case {
    engine::Vec2 pivot;
    engine::Vec2 drag;  // canvas point, the pad spans (100..300, 100..300)
    engine::Vec3 dir;
  } cases[] = {
      {{0, 0}, {200, 200}, {0, 0, 0}},      // the middle
      {{0, 0}, {250, 200}, {0.5f, 0, 0}},   // half way to the right edge
      {{0, 0}, {200, 120}, {0, 0, -0.8f}},  // near the bottom
      {{0, 0}, {2000, 200}, {1, 0, 0}},     // far outside: clamped to length 1
      {{0, 0}, {-900, -900}, {-diag, 0, -diag}},
      {{1, 1}, {200, 200}, {0, 0, 0}},  // a pad anchored by its top-right corner
      {{1, 1}, {250, 250}, {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drag.x) + "," + std::to_string(c.drag.y));
    build(c.pivot);
    EXPECT_EQ(stick->InputDirection(), (engine::Vec3{0, 0, 0}));
    press({200, 200});
    moveTo(c.drag);
    engine::Vec3 d = stick->InputDirection();
    EXPECT_NEAR(d.x, c.dir.x, 1e-4);
    EXPECT_EQ(d.y, 0);
    EXPECT_NEAR(d.z, c.dir.z, 1e-4);
    EXPECT_LE(d.length(), 1.0f + 1e-5f);
    EXPECT_TRUE(near(knobAt(), {c.dir.x * third, c.dir.z * third}))
        << knobAt().x << "," << knobAt().y;
    release(c.drag);
    eng().destroy(*pad->parent());
    step();
  }
}

TEST_F(DragPad, PressAloneSetsTheDirection) {
  build({0, 0});
  press({300, 300});
  EXPECT_NEAR(stick->InputDirection().x, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(stick->InputDirection().z, std::sqrt(0.5f), 1e-4);
}

TEST_F(DragPad, ReleaseKeepsTheDirectionAndTheKnob) {
  build({0, 0});
  press({200, 200});
  moveTo({3000, 200});
  const engine::Vec3 dir = stick->InputDirection();
  const engine::Vec2 k = knobAt();
  release({3000, 200});
  step(5);
  EXPECT_EQ(stick->InputDirection(), dir);
  EXPECT_TRUE(near(knobAt(), k));
}

TEST_F(DragPad, PadWithoutWidthOrHeightKeepsTheLastDirection) {
  for (engine::Vec2 size : {engine::Vec2{0, 200}, engine::Vec2{200, 0}, engine::Vec2{0, 0}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    build({0, 0});
    press({200, 200});
    moveTo({250, 250});
    const engine::Vec3 dir = stick->InputDirection();
    pad->rectTransform()->sizeDelta = size;
    engine::PointerEvent e;
    e.position = {280, 120};
    stick->OnDrag(e);
    stick->OnPointerDown(e);
    EXPECT_EQ(stick->InputDirection(), dir);
    EXPECT_TRUE(std::isfinite(knobAt().x) && std::isfinite(knobAt().y));
    release({250, 250});
    eng().destroy(*pad->parent());
    step();
  }
}

TEST_F(DragPad, BodyIsPushedAlongTheDirectionUntilTheNextDrag) {
  for (float speed : {150.0f, 300.0f}) {
    SCOPED_TRACE(speed);
    build({0, 0});
    engine::GameObject& body = eng().createObject("Body");
    auto* rb = body.addComponent<engine::Rigidbody>();
    auto* mover = body.addComponent<game::PlayerMovement>();
    mover->joystick = engine::Ptr<game::VirtualJoystick>(stick);
    mover->speed = speed;
    step();
    ASSERT_EQ(mover->rigid.get(), rb);
    press({200, 200});
    moveTo({5000, 200});  // full right
    release({5000, 200});
    const engine::Vec3 v0 = rb->velocity;
    const int frames = 60;
    step(frames);
    // Each frame adds direction x speed x frame time to the force, which each physics step
    // turns into velocity over its own length (unit mass).
    const float expected = speed * static_cast<float>(kFrame) * frames * engine::Engine::kFixedStep;
    const engine::Vec3 dv = rb->velocity - v0;
    EXPECT_NEAR(dv.x, expected, expected * 0.05f);
    EXPECT_NEAR(dv.y, 0, 1e-5);
    EXPECT_NEAR(dv.z, 0, 1e-5);
    eng().destroy(body);
    eng().destroy(*pad->parent());
    step();
  }
}

}  // namespace
