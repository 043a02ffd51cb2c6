// The figures (assets/figures) and the clips that pose them (assets/animations): every part the
// clips move is there, every state the game plays has a clip, punches land when the game
// counts the hit, and the demo scene goes through every state.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/store/SettingsStore.h"

namespace {

using engine::Vec3;
using nlohmann::json;

// Each name is also a file name: spawn() includes figures/<name>.json. The body clip test runs its
// clips over all four, so a new figure listed here must have every part those clips move.
const char* const kFigures[] = {"boxer_red", "boxer_blue", "referee", "presenter"};
// Paths start below the fighter object and are walked one name at a time by part(). Tracks in the
// body clips use the same form, so renaming a part means changing the figures, the clips and this
// list together.
const char* const kParts[] = {"Hips",
                              "Hips/Torso",
                              "Hips/Torso/Head",
                              "Hips/Torso/ArmL",
                              "Hips/Torso/ArmL/ForearmL",
                              "Hips/Torso/ArmL/ForearmL/GloveL",
                              "Hips/Torso/ArmR",
                              "Hips/Torso/ArmR/ForearmR",
                              "Hips/Torso/ArmR/ForearmR/GloveR",
                              "Hips/LegL",
                              "Hips/LegL/ShinL",
                              "Hips/LegR",
                              "Hips/LegR/ShinR"};

// A file that cannot be opened leaves the text empty, and parsing empty text throws, so a wrong
// path fails the test instead of passing with nothing to check.
json readJson(const std::string& rel) {
  std::ifstream in(std::string(BOXING_ASSETS_DIR) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// Every test starts with an engine of its own from SetUp. Tests that go through several figures or
// states call makeEngine() again for each, so no object or pose is left over from the one before.
class Figures : public ::testing::Test {
 protected:
  void SetUp() override { makeEngine(); }

  void makeEngine() {
    // The old engine goes before the new one is built; assigning alone would have both alive for a
    // moment. References from an earlier spawn() or part() end here.
    engine_.reset();
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    cfg.animatePoses = true;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
  }

  // A fighter object at the origin, facing +z, wearing a figure; its animator knows `states`
  // (each state plays the clip of the same name).
  engine::GameObject& spawn(const std::string& figure, const std::vector<std::string>& states) {
    // Starts as an object, not the default null, so that an empty list of states still writes {}
    // into the scene.
    json st = json::object();
    for (auto& s : states) st[s] = s;
    // The tests look for "Hips" directly under Fighter, so the included figure has to put its
    // parts there with no extra level between.
    json doc = {{"objects",
                 {{{"name", "Fighter"},
                   {"components", {{{"type", "Animator"}, {"states", st}}}},
                   {"children", {{{"include", "figures/" + figure + ".json"}}}}}}}};
    engine::BuiltScene built = engine::SceneLoader(*engine_).buildSceneText(doc.dump(), figure);
    // Taken before the move below, which hands the object to the engine and leaves the pointer in
    // built.roots empty. The returned reference is good until the next makeEngine().
    engine::GameObject* root = built.roots.front().get();
    engine_->attachRoot(std::move(built.roots.front()));
    engine_->activateNew(*root);
    return *root;
  }

  // Follows the path from child to child: "Hips/LegL" asks the root for Hips, then Hips for LegL.
  // The first missing name ends the walk with null, and an empty path gives the root itself.
  static engine::GameObject* part(engine::GameObject& root, const std::string& path) {
    engine::GameObject* o = &root;
    std::stringstream ss(path);
    std::string name;
    while (o && std::getline(ss, name, '/')) o = o->child(name);
    return o;
  }

  // Declared before engine_, so it is built first and destroyed last. Every engine a test makes is
  // given this same store.
  store::SettingsStore store_;
  std::unique_ptr<engine::Engine> engine_;
};

// No state is given and no step is run, so this measures the figure as its file places it, not a
// pose from a clip.
TEST_F(Figures, EveryFigureHasItsPartsAndStandsOnTheFloor) {
  for (const char* fig : kFigures) {
    SCOPED_TRACE(fig);
    makeEngine();
    engine::GameObject& f = spawn(fig, {});
    for (const char* p : kParts) EXPECT_NE(part(f, p), nullptr) << p;
    std::vector<engine::MeshRenderer*> meshes;
    f.getComponentsInChildren(meshes);
    EXPECT_GE(meshes.size(), 15u);
    // The lowest point of any part, from each mesh's box of eight corners.
    float lowest = 1e9f;
    for (auto* m : meshes) {
      ASSERT_NE(m->material, nullptr) << m->gameObject().name() << " has no material";
      for (int c = 0; c < 8; ++c) {
        // The three bits of c choose the sides: c = 5 has bits 1 and 4 set, which gives (0.5,
        // -0.5, 0.5). For a round mesh these corners lie outside the surface, so a tilted one may
        // measure a little lower than it looks.
        Vec3 corner{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f};
        lowest = std::min(lowest, m->transform().transformPoint(corner).y);
      }
    }
    EXPECT_NEAR(lowest, 0.0f, 0.06f) << "feet on the floor";
  }
}

// An eye is set into the head, its front just out of the skull: one that stands off it floats
// beside the head when the face is seen from three quarters. In the skull's own space, where
// it is a ball of radius 0.5, every extreme point of an eye lies within a few percent of it.
TEST_F(Figures, EyesSitInTheHead) {
  for (const char* fig : kFigures) {
    SCOPED_TRACE(fig);
    makeEngine();
    engine::GameObject& f = spawn(fig, {});
    engine::GameObject* skull = part(f, "Hips/Torso/Head/Skull");
    ASSERT_NE(skull, nullptr);
    for (const char* eye : {"EyeL", "EyeR"}) {
      SCOPED_TRACE(eye);
      engine::GameObject* e = part(f, std::string("Hips/Torso/Head/") + eye);
      ASSERT_NE(e, nullptr);
      float out = 0, in = 1e9f;
      // The ends of the eye's three axes, taking its mesh as a ball of radius 0.5 in its own
      // space.
      for (Vec3 d : {Vec3{0.5f, 0, 0}, Vec3{-0.5f, 0, 0}, Vec3{0, 0.5f, 0}, Vec3{0, -0.5f, 0},
                     Vec3{0, 0, 0.5f}, Vec3{0, 0, -0.5f}}) {
        // From the eye's space to the world and back into the skull's, so the place, turn and
        // scale of the head drop out and 0.5 is the skull's surface.
        float r = skull->transform().inverseTransformPoint(e->transform().transformPoint(d)).length();
        out = std::max(out, r);
        in = std::min(in, r);
      }
      // Together the bounds keep the outermost point between 0.505 and 0.53, while the innermost
      // must be under 0.5, inside the skull.
      EXPECT_LT(out, 0.5f * 1.06f) << "stands off the head";
      EXPECT_GT(out, 0.5f * 1.01f) << "sunk out of sight";
      EXPECT_LT(in, 0.5f) << "not set into the head";
    }
  }
}

TEST_F(Figures, EveryStateTheGamePlaysHasAClip) {
  const char* const states[] = {"idle",
                                "walkfront",
                                "defend",
                                "block",
                                "Straight right punch",
                                "StraightLeftPunch",
                                "combopunch",
                                "ragepunchstraighthook",
                                "ragepunchleft",
                                "Ragepunchright",
                                "Gethit",
                                "Gethit2",
                                "rageleftgethit",
                                "ragerightgethit",
                                "straightknockout",
                                "leftknockout",
                                "rightknockout",
                                "standup",
                                "Downstandup",
                                "Victory",
                                "Defeat",
                                "playermovement",
                                "counting",
                                "refereeidle",
                                "Take 001",
                                "Headshake",
                                "getupanimation",
                                "Death",
                                "Title",
                                "eyescloseanim",
                                "fadinout",
                                "fadeinfadeout",
                                "cheergirlCamera"};
  for (const char* s : states) {
    SCOPED_TRACE(s);
    engine::AnimationClipRef c = engine_->assets().animation(s);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length, 0);
    // A clip without tracks would be found by name and still move nothing.
    EXPECT_FALSE(c->tracks.empty());
  }
}

// Every clip is tried on every figure, whoever it was made for, so the referee's clips must also
// fit a boxer. The files are read directly to keep the check to the clips of these three.
TEST_F(Figures, EveryBodyClipFindsItsPartsOnEveryFigure) {
  for (const char* file :
       {"animations/boxer.json", "animations/referee.json", "animations/presenter.json"}) {
    json doc = readJson(file);
    for (const char* fig : kFigures) {
      makeEngine();
      engine::GameObject& f = spawn(fig, {});
      for (auto& [name, clip] : doc.at("clips").items())
        for (auto& [path, keys] : clip.at("tracks").items()) {
          // The fight camera rides on the opponent beside his figure: his clips move it too.
          if (path == "MatchCamera") continue;
          EXPECT_NE(part(f, path), nullptr)
              << file << ": " << name << ": " << path << " on " << fig;
        }
    }
  }
}

// Goes by each clip's own loop flag, so a new looping clip is checked without being listed. Keys
// must span the whole clip, from 0 to its length, and the last must repeat the first or the part
// jumps at the wrap.
TEST_F(Figures, LoopsEndWhereTheyBegin) {
  for (auto& [name, clip] : engine_->assets().animations()) {
    if (!clip->loop) continue;
    SCOPED_TRACE(name);
    for (auto& [path, keys] : clip->tracks) {
      ASSERT_FALSE(keys.empty());
      EXPECT_FLOAT_EQ(keys.front().t, 0) << path;
      EXPECT_FLOAT_EQ(keys.back().t, clip->length) << path;
      // Both missing counts as the same, one missing does not. Values are compared number by
      // number, so a rotation going from 0 to 360 counts as a jump.
      auto same = [](const std::optional<Vec3>& a, const std::optional<Vec3>& b) {
        return a.has_value() == b.has_value() && (!a || (*a - *b).length() < 1e-4f);
      };
      EXPECT_TRUE(same(keys.front().rotation, keys.back().rotation)) << path;
      EXPECT_TRUE(same(keys.front().position, keys.back().position)) << path;
    }
  }
}

// The glove's reach towards the opponent (along +z of the fighter) over the state, sampled
// finely; the punch lands at the moment of the longest reach.
TEST_F(Figures, PunchesReachFurthestWhenTheGameCountsTheHit) {
  struct Case {
    const char* state;
    const char* glove;
    float speed;
    float hitAfter;  // game seconds from the play to the impact call
  };
  // The times are in game seconds, so speed stretches them: the clip that reaches furthest at 0.2
  // s does so at 0.2 / 0.5 = 0.4 s at half speed.
  const Case cases[] = {
      {"Straight right punch", "GloveR", 1, 0.17f}, {"StraightLeftPunch", "GloveL", 1, 0.17f},
      {"combopunch", "GloveR", 1, 0.17f},           {"ragepunchleft", "GloveL", 1, 0.2f},
      {"Ragepunchright", "GloveR", 1, 0.2f},        {"ragepunchstraighthook", "GloveR", 1, 0.2f},
      {"Ragepunchright", "GloveR", 0.5f, 0.4f},  // the power shot, at half speed
  };
  const double dt = 1.0 / 240;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at speed " + std::to_string(c.speed));
    makeEngine();
    engine::GameObject& f = spawn("boxer_red", {"idle", c.state});
    auto* anim = f.getComponent<engine::Animator>();
    // Character 5 of the glove's name is its side: "GloveR" gives Hips/Torso/ArmR/ForearmR/GloveR.
    engine::GameObject* glove = part(
        f, std::string("Hips/Torso/Arm") + c.glove[5] + "/Forearm" + c.glove[5] + "/" + c.glove);
    ASSERT_NE(glove, nullptr);
    engine_->step(dt);
    anim->play("idle");
    engine_->step(dt);
    // The glove's reach in the idle pose, the base line for how far the punch goes out.
    float guard = glove->transform().position().z;
    anim->play(c.state);
    anim->setSpeed(c.speed);
    float best = -1e9f;
    double bestAt = 0;
    for (int i = 1; i * dt < 1.0; ++i) {
      engine_->step(dt);
      float z = glove->transform().position().z;
      // Strictly greater, so when the glove holds its furthest point the first moment of it counts
      // as the landing.
      if (z > best) {
        best = z;
        bestAt = i * dt;
      }
    }
    // Allows two steps of 1/240 s either way, since the peak is only seen at whole steps: 0.17 s
    // falls between steps 40 and 41.
    EXPECT_NEAR(bestAt, c.hitAfter, 1.0 / 120);
    EXPECT_GT(best - guard, 0.05f) << "the glove goes out towards the opponent";
  }
}

TEST_F(Figures, OneShotsEndInTheGuardOrOnTheFloor) {
  struct Case {
    const char* state;
    bool down;  // ends lying on the floor
  };
  const Case cases[] = {
      {"Straight right punch", false},
      {"StraightLeftPunch", false},
      {"combopunch", false},
      {"ragepunchleft", false},
      {"Ragepunchright", false},
      {"ragepunchstraighthook", false},
      {"Gethit", false},
      {"Gethit2", false},
      {"rageleftgethit", false},
      {"ragerightgethit", false},
      {"standup", false},
      {"Downstandup", true},  // tries to rise and falls back
      {"straightknockout", true},
      {"leftknockout", true},
      {"rightknockout", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    makeEngine();
    engine::GameObject& f = spawn("boxer_blue", {"idle", c.state});
    auto* anim = f.getComponent<engine::Animator>();
    anim->play("idle");
    engine_->step(1.0 / 60);
    std::vector<Vec3> guard;
    // Kept in the order of kParts, so guard[i] and kParts[i] are the same part when the poses are
    // compared at the end.
    for (const char* p : kParts) guard.push_back(part(f, p)->transform().position());
    anim->play(c.state);
    ASSERT_FALSE(engine_->assets().animation(c.state)->loop);
    // The loop below steps until the state's time reaches this length, so the pose is read at the
    // end of the clip or less than a frame past it at normal speed.
    float length = engine_->assets().animation(c.state)->length;
    while (anim->stateTime() < length) engine_->step(1.0 / 60);
    float hips = part(f, "Hips")->transform().position().y;
    // A fighter on the floor is judged by the height of the hips alone; the comparison with the
    // guard is for those who end on their feet.
    if (c.down) {
      EXPECT_LT(hips, 0.3f) << "lying down";
      continue;
    }
    // Back in the guard: the state can go on to "idle" without a jump.
    for (size_t i = 0; i < guard.size(); ++i)
      EXPECT_LT((part(f, kParts[i])->transform().position() - guard[i]).length(), 0.01f)
          << kParts[i];
  }
}

TEST_F(Figures, TheDemoSceneGoesThroughEveryState) {
  engine_->loadSceneNow("FigureDemo");
  engine::GameObject* boxer = engine_->find("DemoBoxer");
  ASSERT_NE(boxer, nullptr);
  auto* anim = boxer->getComponent<engine::Animator>();
  std::set<std::string> seen;
  // 2400 frames, 40 seconds of game time: the demo has to get through all its states within that,
  // and a longer show needs a higher count here.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    engine_->step(1.0 / 60);
    seen.insert(anim->currentState());
  }
  // The list comes from the boxer's own animator, so a state added to the demo must also be
  // reached by it.
  for (auto& [state, clip] : anim->states) {
    EXPECT_TRUE(seen.count(state)) << state;
    // Only the text before the first '>' names the clip; without one, find gives npos and substr
    // keeps the whole string.
    std::string clipName = clip.substr(0, clip.find('>'));
    EXPECT_NE(engine_->assets().animation(clipName), nullptr) << clipName;
  }
  // The looping states are shown beside it.
  for (const char* name : {"DemoOpponent", "DemoReferee", "DemoPresenter", "DemoVictory",
                           "DemoDefeat", "DemoWalk", "DemoEntrance"}) {
    SCOPED_TRACE(name);
    engine::GameObject* o = engine_->find(name);
    ASSERT_NE(o, nullptr);
    // Read after the 40 seconds above, so this is the state each one is still in by then. Its name
    // is looked up as a clip name directly, so here the two must match.
    const std::string& state = o->getComponent<engine::Animator>()->currentState();
    ASSERT_NE(engine_->assets().animation(state), nullptr) << state;
    EXPECT_TRUE(engine_->assets().animation(state)->loop) << state;
  }
}

}  // namespace
