// Objects of the running scene: find by name and tag, deferred destroy and the references that
// turn empty, copies of templates, and scene loads (kept objects, refused files).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/ScratchEngine.h"

using namespace engine;

namespace {

std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}
void note(std::string what) { events().push_back(std::move(what)); }
int countOf(const std::string& what) {
  int n = 0;
  for (auto& e : events()) n += e == what;
  return n;
}

// Notes its life calls as "<object>.<call>" (frame calls only when `noisy`) and runs the
// test's hooks. `target` and `peer` are references a scene file may set.
class Script : public Behaviour {
 public:
  using Hook = std::function<void(Script&)>;
  Hook onStart, onUpdate, onLate, onDisable, onDestroy;
  Ptr<GameObject> target;
  Ptr<Script> peer;
  bool noisy = false;

  void describe(Fields& f) override {
    FIELD(target);
    FIELD(peer);
    FIELD(noisy);
  }
  const std::string& name() const { return gameObject().name(); }
  void Awake() override { note(name() + ".Awake"); }
  void OnEnable() override { note(name() + ".OnEnable"); }
  void OnDisable() override {
    note(name() + ".OnDisable");
    if (onDisable) onDisable(*this);
  }
  void Start() override {
    note(name() + ".Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (noisy) note(name() + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (onLate) onLate(*this);
  }
  void OnDestroy() override {
    note(name() + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

class SceneObjectsTest : public testing_support::ScratchEngine<Script> {
 protected:
  void forget() override { events().clear(); }

  Script& script(const std::string& name) {
    GameObject* o = any(name);
    if (!o || !o->getComponent<Script>()) throw std::runtime_error("no script on " + name);
    return *o->getComponent<Script>();
  }
};

using Events = std::vector<std::string>;

// ---------------------------------------------------------------- find

TEST_F(SceneObjectsTest, FindSeesOnlyActiveObjectsAndByNameTheFirstInSceneOrder) {
  writeScene("Find", R"([
    {"name": "Root", "tag": "root", "children": [
      {"name": "Dup", "tag": "enemy", "active": false},
      {"name": "Dup", "tag": "enemy", "children": [{"name": "Deep", "tag": "boss"}]}]},
    {"name": "Other", "children": [{"name": "Dup", "tag": "enemy"}]}
  ])");
  eng->loadSceneNow("Find");
  GameObject& root = *eng->roots()[0];
  GameObject& other = *eng->roots()[1];
  GameObject* first = root.children()[0].get();
  GameObject* second = root.children()[1].get();
  GameObject* third = other.children()[0].get();
  GameObject* deep = second->children()[0].get();

  struct Case {
    const char* name;
    std::function<void()> act;
    GameObject* byName;   // find("Dup")
    GameObject* byTag;    // findWithTag("enemy")
    GameObject* deepOne;  // find("Deep") and findWithTag("boss")
  };
  std::vector<Case> cases = {
      {"as loaded: the switched-off first one is skipped", [] {}, second, second, deep},
      {"first switched on", [&] { first->setActive(true); }, first, first, deep},
      {"its parent switched off", [&] { root.setActive(false); }, third, third, nullptr},
      {"everything off", [&] { other.setActive(false); }, nullptr, nullptr, nullptr},
      {"parent on again", [&] { root.setActive(true); }, first, first, deep},
      {"the one in between off", [&] { second->setActive(false); }, first, first, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(eng->find("Dup"), c.byName);
    EXPECT_EQ(eng->findWithTag("enemy"), c.byTag);
    EXPECT_EQ(eng->find("Deep"), c.deepOne);
    EXPECT_EQ(eng->findWithTag("boss"), c.deepOne);
  }
  EXPECT_EQ(eng->find("Nobody"), nullptr);
  EXPECT_EQ(eng->findWithTag(""), nullptr);  // untagged objects are not found by an empty tag
}

// ---------------------------------------------------------------- destroy

TEST_F(SceneObjectsTest, DestroyWaitsForTheFrameEndThenReferencesTurnEmpty) {
  writeScene("Destroy", R"([
    {"name": "Holder", "components": [{"type": "Script", "target": "X", "peer": "X/Y"}]},
    {"name": "X", "components": [{"type": "Script", "noisy": true}], "children": [
      {"name": "Y", "components": [{"type": "Script", "noisy": true}]}]},
    {"name": "After", "components": [{"type": "Script", "noisy": true}]}
  ])");
  eng->loadSceneNow("Destroy");
  Script& holder = script("Holder");
  ASSERT_TRUE(holder.target);
  ASSERT_TRUE(holder.peer);
  EXPECT_EQ(holder.peer->name(), "Y");
  step();

  std::vector<std::string> seen;
  auto look = [&](const char* when) {
    seen.push_back(std::string(when) + (eng->find("X") ? " X found" : " X gone") +
                   (holder.target ? " ref set" : " ref empty"));
  };
  int frames = 0;
  holder.onUpdate = [&](Script& me) {
    ++frames;
    if (frames == 1) {
      me.engine().destroy(*me.target);
      look("update");
    }
    if (frames == 2) {
      look("next frame");
      me.target->setActive(true);  // follows the empty reference: throws
      note("not reached");
    }
  };
  holder.onLate = [&](Script&) {
    if (frames == 1) look("late");
  };
  events().clear();
  step();
  // The destroyed objects still ran this frame; then they were switched off and destroyed.
  EXPECT_EQ(events(), (Events{"X.Update", "Y.Update", "After.Update", "X.OnDisable", "Y.OnDisable",
                              "X.OnDestroy", "Y.OnDestroy"}));
  EXPECT_FALSE(holder.target);
  EXPECT_FALSE(holder.peer);
  EXPECT_EQ(any("X"), nullptr);
  EXPECT_EQ(any("Y"), nullptr);

  events().clear();
  step();
  EXPECT_EQ(seen, (std::vector<std::string>{"update X found ref set", "late X found ref set",
                                            "next frame X gone ref empty"}));
  EXPECT_TRUE(logged("error in Script.Update on 'Holder': reference to a destroyed object"))
      << logText();
  EXPECT_EQ(events(), (Events{"After.Update"}));  // the frame went on
}

TEST_F(SceneObjectsTest, DestroyCallsOnDisableAndOnDestroyByWhatTheObjectWentThrough) {
  struct Case {
    const char* name;
    bool startsOn;
    bool switchedOffBefore;
    Events expected;
  };
  std::vector<Case> cases = {
      {"active", true, false, {"V.OnDisable", "V.OnDestroy"}},
      {"on once, then off", true, true, {"V.OnDestroy"}},
      {"never on", false, false, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script& v = spawn("V", nullptr, {}, c.startsOn);
    step();
    if (c.switchedOffBefore) v.gameObject().setActive(false);
    events().clear();
    eng->destroy(v.gameObject());
    eng->destroy(v.gameObject());  // twice is once
    EXPECT_TRUE(events().empty());
    step();
    EXPECT_EQ(events(), c.expected);
    EXPECT_EQ(any("V"), nullptr);
  }
}

TEST_F(SceneObjectsTest, DestroyingFromOnDisableOrOnDestroyIsSafe) {
  Script& parent = spawn("Parent");
  Script& child = spawn("Child", &parent.gameObject());
  Script& grandChild = spawn("GrandChild", &child.gameObject());
  Script& bystander = spawn("Bystander");
  Script& late = spawn("Late");
  step();
  // Each handler destroys things already on their way out, and one more object.
  parent.onDisable = [&](Script& me) { me.engine().destroy(me.gameObject()); };
  parent.onDestroy = [&](Script& me) {
    me.engine().destroy(child.gameObject());
    me.engine().destroy(bystander.gameObject());
  };
  child.onDestroy = [&](Script& me) {
    me.engine().destroy(grandChild.gameObject());
    me.engine().destroy(late.gameObject());
  };
  events().clear();
  eng->destroy(parent.gameObject());
  eng->destroy(grandChild.gameObject());
  step();
  for (const char* n : {"Parent", "Child", "GrandChild", "Bystander", "Late"}) {
    EXPECT_EQ(countOf(std::string(n) + ".OnDestroy"), 1) << n;
    EXPECT_EQ(any(n), nullptr) << n;
  }
  EXPECT_TRUE(eng->roots().empty());
  step(2);
}

// ---------------------------------------------------------------- templates

TEST_F(SceneObjectsTest, InstantiateMakesIndependentCopiesOfATemplate) {
  writeFile("templates/gun.json", R"({"objects": [
    {"name": "Gun", "tag": "weapon", "position": [1, 2, 3], "components": [
      {"type": "Script", "target": "Barrel", "peer": "#tip"}],
     "children": [{"name": "Barrel", "children": [
       {"name": "Tip", "id": "tip", "components": [{"type": "Script"}]}]}]}
  ]})");
  TemplateRef gun = SceneLoader(*eng).loadTemplate("templates/gun.json");
  ASSERT_TRUE(gun);
  Script& holder = spawn("Rack");

  GameObject& a = eng->instantiate(gun, Vec3{5, 0, 0}, Quat::euler({0, 90, 0}));
  GameObject& b = eng->instantiate(gun, &holder.gameObject());
  EXPECT_EQ(countOf("Gun.Awake"), 2);  // woken at instantiation, not later
  EXPECT_EQ(countOf("Tip.Awake"), 2);
  EXPECT_EQ(countOf("Gun.Start"), 0);

  EXPECT_EQ(a.transform().position(), (Vec3{5, 0, 0}));
  EXPECT_NEAR(a.transform().rotation().eulerDegrees().y, 90, 1e-3);
  EXPECT_EQ(b.parent(), &holder.gameObject());
  EXPECT_EQ(b.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(b.tag(), "weapon");
  // References inside a copy point into that copy.
  Script& sa = *a.getComponent<Script>();
  Script& sb = *b.getComponent<Script>();
  EXPECT_EQ(sa.target.get(), a.child("Barrel"));
  EXPECT_EQ(sb.target.get(), b.child("Barrel"));
  EXPECT_EQ(&sa.peer->gameObject(), a.child("Barrel")->child("Tip"));
  EXPECT_EQ(&sb.peer->gameObject(), b.child("Barrel")->child("Tip"));

  // Changing one copy leaves the other copies and the template alone.
  a.child("Barrel")->setActive(false);
  sa.target = nullptr;
  GameObject& c = eng->instantiate(gun);
  EXPECT_TRUE(c.child("Barrel")->activeSelf());
  EXPECT_TRUE(b.child("Barrel")->activeSelf());
  EXPECT_EQ(c.getComponent<Script>()->target.get(), c.child("Barrel"));
  EXPECT_EQ(sb.target.get(), b.child("Barrel"));

  // Under a switched-off parent a copy wakes when the parent is switched on.
  holder.gameObject().setActive(false);
  events().clear();
  GameObject& d = eng->instantiate(gun, &holder.gameObject());
  EXPECT_FALSE(d.activeInHierarchy());
  EXPECT_EQ(countOf("Gun.Awake"), 0);
  holder.gameObject().setActive(true);
  EXPECT_EQ(countOf("Gun.Awake"), 1);
  step();
  EXPECT_EQ(countOf("Gun.Start"), 4);  // a, b, c and d, each once
}

// ---------------------------------------------------------------- scene loads

TEST_F(SceneObjectsTest, ALoadReplacesTheSceneAtTheFrameEndButKeepsMarkedObjects) {
  writeScene("A", R"([
    {"name": "A1", "components": [{"type": "Script"}]},
    {"name": "Keeper", "components": [{"type": "Script", "noisy": true}]},
    {"name": "Holder", "position": [10, 0, 0], "rotation": [0, 90, 0], "children": [
      {"name": "KeptChild", "position": [0, 2, 3], "components": [{"type": "Script"}]}]},
    {"name": "Sleepy", "active": false, "children": [
      {"name": "Sleeper", "components": [{"type": "Script"}]}]}
  ])");
  writeScene("B", R"([{"name": "B1", "components": [{"type": "Script"}]}])");
  eng->loadSceneNow("A");
  EXPECT_EQ(eng->sceneName(), "A");
  Vec3 keptAt = any("KeptChild")->transform().position();
  EXPECT_NEAR(keptAt.x, 13, 1e-4);  // turned with its parent: local z is world x
  eng->dontDestroyOnLoad(*any("Keeper"));
  eng->dontDestroyOnLoad(*any("KeptChild"));
  // Taken out of its parent it stays where it was in the world.
  Vec3 nowAt = any("KeptChild")->transform().position();
  EXPECT_NEAR(nowAt.x, keptAt.x, 1e-4);
  EXPECT_NEAR(nowAt.y, keptAt.y, 1e-4);
  EXPECT_NEAR(nowAt.z, keptAt.z, 1e-4);
  // Out from under a switched-off parent, it is on by its own switch.
  EXPECT_EQ(countOf("Sleeper.Awake"), 0);
  eng->dontDestroyOnLoad(*any("Sleeper"));
  EXPECT_TRUE(any("Sleeper")->activeInHierarchy());
  EXPECT_EQ(countOf("Sleeper.Awake"), 1);
  step();

  std::vector<std::string> duringFrame;
  script("A1").onUpdate = [&](Script& me) {
    me.engine().loadScene("B");
    duringFrame.push_back(std::string("update: B1 ") + (eng->find("B1") ? "found" : "absent"));
  };
  script("A1").onLate = [&](Script&) {
    duringFrame.push_back(std::string("late: A1 ") + (eng->find("A1") ? "found" : "absent") +
                          ", scene " + eng->sceneName());
  };
  events().clear();
  step();
  EXPECT_EQ(duringFrame,
            (std::vector<std::string>{"update: B1 absent", "late: A1 found, scene A"}));
  EXPECT_EQ(eng->sceneName(), "B");
  EXPECT_EQ(any("A1"), nullptr);
  EXPECT_EQ(any("Holder"), nullptr);
  EXPECT_EQ(countOf("A1.OnDestroy"), 1);
  EXPECT_EQ(countOf("B1.Awake"), 1);
  ASSERT_NE(eng->find("Keeper"), nullptr);
  ASSERT_NE(eng->find("KeptChild"), nullptr);
  ASSERT_NE(eng->find("Sleeper"), nullptr);
  EXPECT_EQ(any("Sleepy"), nullptr);
  EXPECT_EQ(countOf("Keeper.OnDestroy"), 0);
  EXPECT_EQ(countOf("KeptChild.OnDestroy"), 0);

  events().clear();
  step();
  // The kept objects go on as they were; the new scene starts.
  EXPECT_EQ(events(), (Events{"B1.Start", "Keeper.Update"}));
}

TEST_F(SceneObjectsTest, ARefusedSceneFileLeavesTheRunningSceneAsItWas) {
  writeScene("A", R"([{"name": "A1", "components": [{"type": "Script", "noisy": true}]}])");
  writeFile("scenes/BadJson.json", "{\"objects\": [");
  writeScene("BadComponent", R"([{"name": "Z", "components": [{"type": "Nope"}]}])");
  writeScene("BadInclude", R"([{"name": "Z"}, {"include": "scenes/missing.json"}])");
  // Good scene files, but not scenes: a name must never lead to them.
  const std::string z = R"({"objects": [{"name": "Z"}]})";
  writeFile("outside.json", z);
  writeFile("scenes/parts/inner.json", z);
  eng->loadSceneNow("A");
  step();
  struct Case {
    const char* scene;
    const char* named;  // what the message names: the file, and the include where one is broken
  };
  std::vector<Case> cases = {
      {"Missing", "scenes/Missing.json: cannot open file"},
      {"BadJson", "scenes/BadJson.json: not valid JSON"},
      {"BadComponent", "scenes/BadComponent.json: object 'Z': unknown component 'Nope'"},
      {"BadInclude", "scenes/BadInclude.json: include refused: scenes/missing.json: cannot open"},
      {"../outside", "'../outside' is not a scene name (letters, digits and _ only)"},
      {"parts/inner", "'parts/inner' is not a scene name"},
      {"", "'' is not a scene name"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene);
    // At once: the call throws a message naming the file.
    try {
      eng->loadSceneNow(c.scene);
      ADD_FAILURE() << "not refused";
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    // From a behaviour: the frame goes on, the refusal is logged.
    eng->log().clear();
    events().clear();
    std::string scene = c.scene;
    script("A1").onUpdate = [scene](Script& me) {
      me.engine().loadScene(scene);
      me.engine().store().setInt("touched", 1);
      me.onUpdate = {};
    };
    uint64_t frame = eng->frameCount();
    EXPECT_NO_THROW(step());
    EXPECT_EQ(eng->frameCount(), frame + 1);
    EXPECT_FALSE(memory.dirty());  // the frame's commit still ran
    EXPECT_TRUE(logged(c.named)) << logText();
    EXPECT_EQ(eng->sceneName(), "A");
    ASSERT_NE(eng->find("A1"), nullptr);
    EXPECT_EQ(eng->find("Z"), nullptr);
    EXPECT_EQ(countOf("A1.OnDestroy"), 0);
    step();
    EXPECT_EQ(countOf("A1.Update"), 2);
  }
}

}  // namespace

// The components of one class, as a frame looks them up: in scene order, only that exact
// class, and current after objects came and went.
TEST_F(SceneObjectsTest, ComponentsOfAClassFollowObjectsThatComeAndGo) {
  writeScene("ByType", R"([
    {"name": "A", "components": [{"type": "Script"}], "children": [
      {"name": "B", "components": [{"type": "Script"}]}]},
    {"name": "C", "components": [{"type": "Script"}]}
  ])");
  eng->loadSceneNow("ByType");
  auto names = [&] {
    std::vector<std::string> out;
    for (Behaviour* b : eng->componentsOfExactType(typeid(Script)))
      out.push_back(b->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(eng->componentsOfExactType(typeid(Behaviour)).empty()) << "a base class is no match";

  eng->destroy(*any("A"));
  step();
  EXPECT_EQ(names(), (std::vector<std::string>{"C"}));
  any("C")->addComponent<Script>();
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "C"}));
}

// The lists are kept per root and only a changed tree is walked again: after every kind of
// change, anywhere in the scene, they must be what a walk of the whole scene gives, in order.
TEST_F(SceneObjectsTest, ComponentListsMatchAFreshWalkAfterEveryKindOfChange) {
  writeFile("templates/spark.json", R"({"objects": [
    {"name": "Spark", "components": [{"type": "Script", "noisy": true}],
     "children": [{"name": "Glow", "components": [{"type": "Script", "noisy": true}]}]}
  ]})");
  TemplateRef spark = SceneLoader(*eng).loadTemplate("templates/spark.json");
  ASSERT_TRUE(spark);
  writeScene("Lists", R"([
    {"name": "R1", "components": [{"type": "Script", "noisy": true}], "children": [
      {"name": "R1a", "components": [{"type": "Script", "noisy": true}], "children": [
        {"name": "R1a1", "components": [{"type": "Script", "noisy": true}]}]},
      {"name": "R1b", "components": [{"type": "Script", "noisy": true}]}]},
    {"name": "R2", "children": [
      {"name": "R2a", "components": [{"type": "Script", "noisy": true}]}]},
    {"name": "R3", "components": [{"type": "Script", "noisy": true}]}
  ])");
  eng->loadSceneNow("Lists");
  step();

  auto walk = [&] {
    std::vector<Behaviour*> out;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
      for (auto& c : o.components()) out.push_back(c.get());
      for (auto& ch : o.children()) visit(*ch);
    };
    for (auto& r : eng->roots()) visit(*r);
    return out;
  };
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  std::vector<Case> cases = {
      {"a child made deep in the first tree", [&] { eng->createObject("New1", any("R1a1")); }},
      {"a component on it",
       [&] { any("New1")->addComponent<Script>()->noisy = true; }},
      {"a copy under the middle tree", [&] { eng->instantiate(spark, any("R2a")); }},
      {"a copy as a new root", [&] { eng->instantiate(spark); }},
      {"a component on an object of a tree not changed before",
       [&] { any("R3")->addComponent<Script>()->noisy = true; }},
      {"a child in the middle of a tree destroyed",
       [&] { eng->destroy(*any("R1a")); }},
      {"a whole tree destroyed", [&] { eng->destroy(*any("R2")); }},
      {"a child taken out of its tree to be kept",
       [&] { eng->dontDestroyOnLoad(*any("R1b")); }},
      {"a root made by code", [&] { eng->createObject("New2").addComponent<Script>()->noisy = true; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    step();  // destroys happen at the frame's end
    const std::vector<Behaviour*> expected = walk();
    EXPECT_EQ(eng->allComponents(), expected);
    std::vector<Behaviour*> scripts;
    for (Behaviour* b : expected)
      if (typeid(*b) == typeid(Script)) scripts.push_back(b);
    EXPECT_EQ(eng->componentsOfExactType(typeid(Script)), scripts);
    // And the frame calls go by the same lists, in the same order.
    events().clear();
    step();
    Events updates;
    for (Behaviour* b : scripts) updates.push_back(b->gameObject().name() + ".Update");
    Events seen;
    for (auto& e : events())
      if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) seen.push_back(e);
    EXPECT_EQ(seen, updates);
  }
}

// ---------------------------------------------------------------- world axes

// Rotated, unevenly scaled and moved at every level, three deep: the world origin and axes
// from one walk up the parents are those of transformPoint at the origin and the axes' ends.
TEST_F(SceneObjectsTest, WorldAxesAreWhereTransformPointPutsTheUnitPoints) {
  GameObject& root = eng->createObject("Root");
  GameObject& arm = eng->createObject("Arm", &root);
  GameObject& hand = eng->createObject("Hand", &arm);
  root.transform().setLocalPosition({1, 2, 3});
  root.transform().setLocalRotation(Quat::euler({10, 40, -20}));
  root.transform().setLocalScale({2, 1, 0.5f});
  arm.transform().setLocalPosition({0, -1.5f, 0.25f});
  arm.transform().setLocalRotation(Quat::euler({-70, 5, 30}));
  arm.transform().setLocalScale({0.3f, 1.2f, 0.3f});
  hand.transform().setLocalPosition({0.1f, -0.5f, 0});
  hand.transform().setLocalRotation(Quat::euler({0, 0, 90}));
  hand.transform().setLocalScale({1, -1, 1});  // mirrored
  for (GameObject* o : {&root, &arm, &hand}) {
    SCOPED_TRACE(o->name());
    Vec3 origin, x, y, z;
    o->transform().worldAxes(origin, x, y, z);
    const Transform& t = o->transform();
    const Vec3 o0 = t.transformPoint({0, 0, 0});
    const Vec3 expect[4] = {o0, t.transformPoint({1, 0, 0}) - o0,
                            t.transformPoint({0, 1, 0}) - o0, t.transformPoint({0, 0, 1}) - o0};
    const Vec3 got[4] = {origin, x, y, z};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, expect[i].x, 1e-5f) << i;
      EXPECT_NEAR(got[i].y, expect[i].y, 1e-5f) << i;
      EXPECT_NEAR(got[i].z, expect[i].z, 1e-5f) << i;
    }
  }
}
