// The match and menu cameras: turning and following with factors limited to 1, the delayed
// drift, the two circling menu cameras and the held referee pose.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/match/Cameras.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "tests/support/Fixture.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using testing_support::GameFixture;

// Degrees per radian: std::acos results are multiplied by it, and an angle in degrees is divided
// by it before going to std::sin or std::cos.
constexpr float kDeg = 180.0f / engine::kPi;

// Angle in degrees between where an object looks and the direction to a point.
float angleTo(const GameObject& o, Vec3 point) {
  // The point must differ from the object's own position, since a zero difference has no
  // direction.
  Vec3 want = (point - o.transform().position()).normalized();
  // Rounding can lift the dot product of two unit vectors just above 1, and std::acos would then
  // return NaN.
  float d = std::clamp(engine::dot(o.transform().forward().normalized(), want), -1.0f, 1.0f);
  return std::acos(d) * kDeg;
}

void expectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

class Cameras : public GameFixture {
 protected:
  GameObject& make(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = eng().createObject(name, parent);
    o.transform().setPosition(at);
    return o;
  }
  // One engine step of exactly this length, so a factor that depends on frame time can be worked
  // out by hand.
  void frame(float seconds) { eng().step(seconds); }
  // One frame of a turning camera at several frame times.
  template <class Turner>
  void checkTurning() {
    struct Case {
      float dt;
      // Starting from 90 degrees, 1/60 s gives a factor of 1/6 and leaves 75, and 0.05 s gives 1/2
      // and leaves 45. At 0.25 s the raw factor is 2.5, which unlimited would swing the camera
      // past its target.
      float remaining;  // degrees left to turn after one frame
    };
    // The factor is frame time x 10: a sixth of the way at 60 frames a second, all the way (and
    // no further) from a tenth of a second on.
    const Case kCases[] = {{1.0f / 60, 75}, {0.05f, 45}, {0.1f, 0}, {0.25f, 0}, {1.0f, 0}};
    for (const Case& c : kCases) {
      SCOPED_TRACE("frame of " + std::to_string(c.dt) + " s");
      GameObject& target = make("target", {5, 0, 0});
      GameObject& cam = make("camera", {0, 0, 0});
      cam.addComponent<Turner>()->target = &target;
      // The camera still has its initial rotation, looking along +z, so a target on +x is a right
      // angle away. The remaining angles in the table count on this start.
      ASSERT_NEAR(angleTo(cam, {5, 0, 0}), 90, 1e-3);
      frame(c.dt);
      EXPECT_NEAR(angleTo(cam, {5, 0, 0}), c.remaining, 0.05);
      EXPECT_NEAR(cam.transform().position().length(), 0, 1e-6) << "turning does not move";
      eng().destroy(cam);
      eng().destroy(target);
      // A step of no length lets the engine run a frame after the destroys, without moving the
      // clock, before the next case reuses the names.
      frame(0);
    }
  }
};

TEST_F(Cameras, ResultCameraTurnsTowardsItsTargetWithoutOvershooting) {
  checkTurning<game::CameraMovement>();
}

TEST_F(Cameras, RoundCameraTurnsTowardsItsTargetWithoutOvershooting) {
  checkTurning<game::RoundCameraScript>();
}

TEST_F(Cameras, KnockOutCameraGlidesToItsOffsetAndJumpsBackToItsStart) {
  GameObject& target = make("knockedOut", {2, 0, 0});
  GameObject& cam = make("knockoutCamera", {0, 1, -5});
  auto* follow = cam.addComponent<game::CameraMovement1>();
  follow->target = &target;
  follow->offset = {0, 1, -2};

  // The goal is target plus offset, (2, 1, -2). Here the factor is the frame time itself, so 0.25
  // s covers a quarter of the way from (0, 1, -5): x gains 0.5 and z gains 0.75.
  frame(0.25f);
  expectNear(follow->startpos, {0, 1, -5}, "start remembered at start-up");
  expectNear(cam.transform().position(), {0.5f, 1, -4.25f}, "a quarter of the way");
  // It looked at the target from where it stood before the move.
  Vec3 expectedLook = (Vec3{2, 0, 0} - Vec3{0, 1, -5}).normalized();
  expectNear(cam.transform().forward(), expectedLook, "looks at the target");

  // An unlimited factor of 2 would carry the camera on to (3.5, 1, 0.25).
  frame(2.0f);  // the factor stops at 1: onto the goal, not past it
  expectNear(cam.transform().position(), {2, 1, -2}, "at the goal");

  target.transform().setPosition({-1, 0, 3});
  frame(1.0f);
  expectNear(cam.transform().position(), {-1, 1, 1}, "follows a moved target");

  // No frame runs between this call and the check, so the jump has to happen inside the call.
  follow->resetposition();
  expectNear(cam.transform().position(), {0, 1, -5}, "back at the start");
}

TEST_F(Cameras, DriftingCameraWaitsHalfASecondThenGlidesToItsPlace) {
  GameObject& place = make("place", {4, 0, 0});
  GameObject& cam = make("drifter", {0, 0, 0});
  auto* drift = cam.addComponent<game::movecamera>();
  drift->placeposition = &place;

  for (int i = 0; i < 6; ++i) frame(0.1f);  // frames at 0.0 .. 0.5 s
  // The flag says that the drift has begun, not that the camera has arrived: the position is still
  // the starting one.
  EXPECT_TRUE(drift->reached) << "the drift began at 0.5 s";
  expectNear(cam.transform().position(), {0, 0, 0}, "still during the first half second");
  frame(0.1f);
  expectNear(cam.transform().position(), {0.4f, 0, 0}, "a tenth of the way");
  // From 0.4 an unlimited factor of 1.5 would end at 5.8, beyond the place at 4.
  frame(1.5f);
  expectNear(cam.transform().position(), {4, 0, 0}, "snaps onto the place, no further");
}

TEST_F(Cameras, MenuCamerasCircleTheirTargetsInOppositeDirections) {
  GameObject& centre = make("centre", {0, 0, 0});
  GameObject& first = make("menuCamera", {0, 0, -5});
  GameObject& second = make("menuCamera1", {0, 0, -5});
  auto* anim = first.addComponent<engine::Animator>();
  auto* circling = first.addComponent<game::MenuCamera>();
  circling->target = &centre;
  auto* other = second.addComponent<game::MenuCamera1>();
  other->target = &centre;
  // Unturned, this camera would already face the centre from (0, 0, -5), and the look check below
  // would prove nothing.
  second.transform().setRotation(Quat::angleAxis(40, {0, 1, 0}));

  frame(1.0f);
  expectNear(first.transform().position(), {0, 0, -5}, "MenuCamera waits for its switch");
  expectNear(second.transform().position(), {0, 0, -5}, "MenuCamera1 waits for animdone");
  EXPECT_NEAR(angleTo(second, {0, 0, 0}), 0, 0.05) << "but already looks at its target";

  circling->rotate = true;
  frame(1.0f);  // 15 degrees about the world's up axis
  // The expected offsets on the circle of radius 5 are about 1.29 sideways and 4.83 in depth. The
  // two cameras differ only in the sign of the sideways part.
  const float s = 5 * std::sin(15 / kDeg), c = 5 * std::cos(15 / kDeg);
  expectNear(first.transform().position(), {-s, 0, -c}, "MenuCamera after one second");
  EXPECT_NEAR(angleTo(first, {0, 0, 0}), 0, 0.05);
  expectNear(second.transform().position(), {0, 0, -5}, "MenuCamera1 still");

  // Called on the first camera, this sets the static switch of the other class, so it is what
  // releases the second camera. Setting circling->rotate above touched the first one only.
  circling->animdone();
  EXPECT_TRUE(game::MenuCamera1::rotate);
  EXPECT_FALSE(anim->enabled()) << "the intro animation is switched off";
  frame(1.0f);
  expectNear(second.transform().position(), {s, 0, -c}, "MenuCamera1 the other way round");
  EXPECT_NEAR(angleTo(second, {0, 0, 0}), 0, 0.05);
}

TEST_F(Cameras, RefereePoseIsHeldOnlyWhileItsCutSceneIsSwitchedOff) {
  struct Case {
    const char* what;
    bool parentOn;
    bool cutsceneOn;
    bool held;
  };
  // The last two rows show that the cut-scene's own switch decides, not whether it is active in
  // the hierarchy: under a switched-off parent it is invisible either way, yet the pose is held
  // only when its own switch is off.
  const Case kCases[] = {
      {"cut-scene off", true, false, true},
      {"cut-scene on", true, true, false},
      {"cut-scene on under a switched-off parent", false, true, false},
      {"cut-scene off under a switched-off parent", false, false, true},
  };
  GameObject& holder = make("poseKeeper", {0, 0, 0});
  GameObject& parent = make("cutsceneParent", {0, 0, 0});
  GameObject& cutscene = make("cutscene", {0, 0, 0}, &parent);
  GameObject& referee = make("referee", {1, 0, 0});
  auto* fixed = holder.addComponent<game::AnimationFixed>();
  fixed->origin = Quat::angleAxis(90, {0, 1, 0});
  fixed->refreeCutscene = &cutscene;
  fixed->refereeTpose = &referee;

  const Quat turned = Quat::angleAxis(-30, {1, 0, 0});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    parent.setActive(c.parentOn);
    cutscene.setActive(c.cutsceneOn);
    // Set again for each case, because a held frame overwrites the rotation and would leak into
    // the next row.
    referee.transform().setRotation(turned);
    frame(1.0f / 60);
    Quat r = referee.transform().rotation();
    Quat want = c.held ? fixed->origin : turned;
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1. The two candidate rotations give about 0.68 with each other, so they cannot
    // be confused.
    EXPECT_NEAR(std::fabs(r.x * want.x + r.y * want.y + r.z * want.z + r.w * want.w), 1, 1e-5);
  }
}

}  // namespace

namespace {

// The cameras as the shipped main scene places them.
class SceneCameras : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    step();
  }
  // The camera's bearing around a centre, in degrees about the world's up axis.
  float bearing(const GameObject& cam, const GameObject& centre) {
    // 0 lies along +z and 90 along +x; the result jumps from 180 to -180 behind the centre.
    Vec3 d = cam.transform().position() - centre.transform().position();
    return std::atan2(d.x, d.z) * kDeg;
  }
  // Height is left out, because the circle lies in the horizontal plane.
  float flatDistance(const GameObject& a, const GameObject& b) {
    Vec3 d = a.transform().position() - b.transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
};

TEST_F(SceneCameras, MainMenuCameraCirclesTheSparringBoxers) {
  GameObject& cam = obj("MenuCamera");
  GameObject& pivot = obj("MenuCameraPivot");
  const float r0 = flatDistance(cam, pivot), b0 = bearing(cam, pivot);
  runFor(2);
  EXPECT_NEAR(flatDistance(cam, pivot), r0, 1e-2) << "a circle";
  float turned = bearing(cam, pivot) - b0;
  // Brings a difference across the 180 degree jump back into range: from 170 to -160 reads as -330
  // and becomes 30.
  if (turned < -180) turned += 360;
  if (turned > 180) turned -= 360;
  EXPECT_NEAR(std::fabs(turned), 30, 1) << "15 degrees a second";
  EXPECT_LT(angleTo(cam, pivot.transform().position()), 1) << "aimed at the pivot";
}

// The opponent preview aims at the opponent from the start and turns around him once the
// first quick fight has been asked for.
TEST_F(SceneCameras, OpponentPreviewTurnsOnceQuickFightWasPressed) {
  GameObject& cam = obj("OpponentPreviewCamera");
  GameObject& centre = obj("OpponentPreviewLookAt");
  const Vec3 start = cam.transform().position();
  // A long wait without input shows that time alone does not start the circling.
  runFor(6);
  expectNear(cam.transform().position(), start, "still before the first quick fight");
  click("QuickPlayButton");
  runFor(3);
  ASSERT_TRUE(on("OpponentPreviewCamera"));
  const float b0 = bearing(cam, centre);
  runFor(1);
  EXPECT_NEAR(std::fabs(bearing(cam, centre) - b0), 15, 1);
  EXPECT_LT(angleTo(cam, centre.transform().position()), 1);
}

TEST_F(SceneCameras, RoundBreakCameraKeepsThePresenterInView) {
  GameObject& cam = obj("Cameraround");
  // The presenter is switched on and moved by hand, so the camera has to find her at a place this
  // test chose. It turns gradually, hence the second of running before the aim is measured.
  obj("Roundgirl").setActive(true);
  obj("girlwalk").transform().setPosition({1.2f, -0.61f, -1.11f});
  runFor(1);
  EXPECT_LT(angleTo(cam, obj("girlwalkLookAt").transform().position()), 2);
}

}  // namespace
