// The frame loop's contract: life calls, frame order, delayed calls, time scale, routines,
// errors at the engine's boundary, messages from outside and the once-a-frame store commit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Ui.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/ScratchEngine.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// One displayed frame. Most counts below build on it: 0.1 s is six of these frames, 0.25 s is
// fifteen.
constexpr double kFrame = 1.0 / 60.0;

// What the test components saw, with the frame it happened in.
struct Event {
  std::string what;
  // frameCount() at the time of the note. It is 0 during the first step, and a note taken between
  // two steps carries the number of the frame that runs next.
  uint64_t frame;
};
// One list shared by the scripts, the free routines and the test bodies. It outlives a single
// test, so forget() has to empty it.
std::vector<Event>& events() {
  static std::vector<Event> e;
  return e;
}
// With no engine alive the event is stamped 0, the same number as the first frame, so the frame of
// such an event tells nothing.
void note(std::string what) {
  events().push_back({std::move(what), Engine::exists() ? Engine::current().frameCount() : 0});
}
std::vector<std::string> eventsIn(uint64_t frame) {
  std::vector<std::string> out;
  for (auto& e : events())
    if (e.frame == frame) out.push_back(e.what);
  return out;
}
std::vector<std::string> allEvents() {
  std::vector<std::string> out;
  for (auto& e : events()) out.push_back(e.what);
  return out;
}
// Matches the whole text, so "A.Ping" does not count "A.Pong" or "BA.Ping".
int countOf(const std::string& what) {
  int n = 0;
  for (auto& e : events()) n += e.what == what;
  return n;
}
// Frame of the first event named `what`, or -1.
long frameOf(const std::string& what) {
  // The result is signed so that -1 cannot be mistaken for frame 0, and so that tests can subtract
  // a starting frame from it.
  for (auto& e : events())
    if (e.what == what) return static_cast<long>(e.frame);
  return -1;
}

// A behaviour that notes every life call as "<object>.<call>" and runs what the test hands it.
class Script : public Behaviour {
 public:
  using Hook = std::function<void(Script&)>;
  // An empty hook means that the call is only noted. Hooks run after the note, so the note is
  // there even when the hook throws.
  Hook onAwake, onEnable, onDisable, onStart, onUpdate, onFixed, onLate, onDestroy, onPing, onHello;
  bool quietFrames = false;     // leave Update, FixedUpdate and LateUpdate out of the notes
  // Runs after the script's own onAwake, for each Script that wakes while it is set. Being static,
  // it would carry over into the next test if forget() did not reset it.
  static inline Hook anyAwake;  // for scripts that scene files make

  const std::string& name() const { return gameObject().name(); }
  void Awake() override {
    life("Awake", onAwake);
    if (anyAwake) anyAwake(*this);
  }
  void OnEnable() override { life("OnEnable", onEnable); }
  void OnDisable() override { life("OnDisable", onDisable); }
  void Start() override { life("Start", onStart); }
  void Update() override { frame("Update", onUpdate); }
  void FixedUpdate() override { frame("FixedUpdate", onFixed); }
  void LateUpdate() override { frame("LateUpdate", onLate); }
  void OnDestroy() override { life("OnDestroy", onDestroy); }

  // Goes through life(), so a test can hang work on it. Pong only notes, which suits it as a plain
  // second name beside Ping.
  void Ping() { life("Ping", onPing); }
  void Pong() { note(name() + ".Pong"); }
  // Throws without noting anything, so the engine's log is the only trace of the call.
  void Boom() { throw std::runtime_error("boom"); }
  void Hello() { life("Hello", onHello); }
  void Say(const std::string& s) { note(name() + ".Say(" + s + ")"); }
  // The macro stands for the head of operations(). Ended with a semicolon it is a declaration, and
  // the body follows the class; the local class Bad further down puts the body right behind it.
  BOXING_OPERATIONS;

 private:
  // The note comes first, so whatever the hook causes is listed after the call that caused it. The
  // test of `h` is needed because calling an empty std::function throws.
  void life(const char* call, Hook& h) {
    note(name() + "." + call);
    if (h) h(*this);
  }
  // quietFrames mutes the note only. The hook still runs, so a quiet script can go on acting in
  // its frames.
  void frame(const char* call, Hook& h) {
    if (!quietFrames) note(name() + "." + call);
    if (h) h(*this);
  }
};

// The names that invoke(), receiveMessage() and button actions look up. An entry without
// OpAccess::Message can be invoked later or by a button, but receiveMessage() refuses it. Say is
// the reverse: it takes a text, so it works as a message and invoke() turns it down.
const OpTable& Script::operations() const {
  static const OpTable t = OpTable::of<Script>({
      {"Ping", &Script::Ping},
      {"Pong", &Script::Pong},
      {"Boom", &Script::Boom},
      {"Hello", &Script::Hello, OpAccess::Message},
      {"Say", &Script::Say, OpAccess::Message},
  });
  return t;
}

class EngineLoopTest : public testing_support::ScratchEngine<Script> {
 protected:
  // Clears the two pieces of static state. A leftover anyAwake would be the worse one, since its
  // lambda may hold references to locals of a test that has ended.
  void forget() override {
    events().clear();
    Script::anyAwake = {};
  }

  // An engine over a store file in the test's folder.
  void useFileStore() {
    // The store is opened first because the engine is built over a reference to it. Both callers
    // do this before they spawn anything, so their objects belong to the new engine.
    fileStore = store::SettingsStore::open(storeFile().string());
    makeEngine(*fileStore);
  }
  // Tests open a second SettingsStore on this same path to see what has really reached the file.
  fs::path storeFile() const { return dir.path() / "settings.db"; }

  // Goes after the engine over it: TearDown drops the engine first.
  std::unique_ptr<store::SettingsStore> fileStore;
};

using Events = std::vector<std::string>;

// Has the shape of spawn()'s setup argument, so it can be passed there by name.
void quiet(Script& s) { s.quietFrames = true; }

// ---------------------------------------------------------------- life of a behaviour

TEST_F(EngineLoopTest, AwakeAndOnEnableRunAtCreationAndStartWaitsForTheNextFrame) {
  spawn("A", nullptr, [](Script& s) { s.onFixed = [](Script&) {}; });
  EXPECT_EQ(allEvents(), (Events{"A.Awake", "A.OnEnable"}));
  events().clear();
  eng->step(0.01);  // too short for a fixed step
  EXPECT_EQ(allEvents(), (Events{"A.Start", "A.Update", "A.LateUpdate"}));
  events().clear();
  // Together the two frames last 0.02 s. The fixed step falls into the second one and comes ahead
  // of Update; Start is not repeated.
  eng->step(0.01);
  EXPECT_EQ(allEvents(), (Events{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// `f` is taken by value, so the coroutine keeps its own copy until it resumes in a later frame. A
// reference could be dead by then.
Routine afterAWait(std::function<void()> f) {
  co_await nextFrame();
  f();
}

TEST_F(EngineLoopTest, StartOfAnObjectMadeDuringAFrameRunsBeforeAnyUpdateOfTheNextFrame) {
  using Make = std::function<void()>;
  struct Case {
    const char* madeIn;
    // Makes `early` call `make` once, in frame `first` (or the frame after, see `later`).
    std::function<void(Script& early, Make make, uint64_t first)> arm;
    // Added to `first` to get the frame in which Late wakes. The routine case has 1: it starts in
    // frame `first` and gets past its wait in `first` + 1.
    uint64_t later;
  };
  // The frame check makes the hook act once. Without it a new Late would be spawned in each frame
  // and the count of one Start would fail. Both values are captured by copy because the hook
  // outlives this call.
  auto inFrame = [](uint64_t f, Make make) {
    return [f, make](Script& me) {
      if (me.engine().frameCount() == f) make();
    };
  };
  std::vector<Case> cases = {
      {"Start", [](Script& e, Make make, uint64_t) { e.onStart = [make](Script&) { make(); }; }, 0},
      {"FixedUpdate", [&](Script& e, Make make, uint64_t f) { e.onFixed = inFrame(f, make); }, 0},
      {"Update", [&](Script& e, Make make, uint64_t f) { e.onUpdate = inFrame(f, make); }, 0},
      {"LateUpdate", [&](Script& e, Make make, uint64_t f) { e.onLate = inFrame(f, make); }, 0},
      {"a delayed call",
       [](Script& e, Make make, uint64_t) {
         // A delay of 0 set in Start comes due in the same frame, so Late is still made in frame
         // `first`.
         e.onStart = [](Script& me) { me.invoke("Ping", 0); };
         e.onPing = [make](Script&) { make(); };
       },
       0},
      {"a routine",
       [](Script& e, Make make, uint64_t) {
         e.onStart = [make](Script& me) { me.startRoutine(afterAWait(make)); };
       },
       1},
      // Posted work runs before the frame's start-ups: the switched-on object must still wait.
      {"a message from another thread",
       [this](Script& e, Make make, uint64_t f) {
         e.onHello = [make](Script&) { make(); };
         e.onUpdate = [this, f](Script& me) {
           if (me.engine().frameCount() != f) return;
           Script* self = &me;
           // The join ends the thread inside this Update, so the message is surely queued before
           // the frame is over. It is then handled at the beginning of the next frame, which is
           // why `later` is 1.
           std::thread([this, self] {
             eng->mainThread().post([self] { self->receiveMessage("Hello", ""); });
           }).join();
         };
       },
       1},
      // Clicks are handled before the frame's start-ups: the switched-on object must still wait.
      {"a button",
       [this](Script& e, Make, uint64_t f) {
         GameObject& ui = eng->createObject("UI");
         ui.addComponent<Canvas>();
         auto* rect = ui.addComponent<RectTransform>();
         // Anchors at the corners and no extra size stretch the rectangle over the whole parent,
         // so the pointer position used below lands on the button.
         rect->anchorMin = {0, 0};
         rect->anchorMax = {1, 1};
         rect->sizeDelta = {0, 0};
         ui.addComponent<Image>();
         // Made switched off, so it does not wake yet. The click switches it on, and its Awake
         // then marks the frame in which it was "made".
         Script& late = spawn("Late", nullptr, {}, false);
         ui.addComponent<Button>()->onClick.push_back(
             SceneAction{Ptr<GameObject>(&late.gameObject()), "", "", true});
         // The press is queued now and handled in frame `first`. The release is queued in that
         // frame's Update and handled in `first` + 1, and only then is the click complete.
         eng->input().queuePointerDown({360, 640});
         e.onUpdate = [f](Script& me) {
           if (me.engine().frameCount() == f) me.engine().input().queuePointerUp({360, 640});
         };
       },
       1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.madeIn);
    events().clear();
    // With one fixed step to a frame, the FixedUpdate hook fires exactly once in its frame. The
    // step also moves each case to a fresh frame number.
    eng->step(Engine::kFixedStep);  // frames of one fixed step each
    // Read between steps, so this is the number of the frame that the next step runs.
    const uint64_t first = eng->frameCount();
    Script& early = spawn("Early", nullptr, [&](Script& s) {
      c.arm(
          s, [this] { spawn("Late"); }, first);
    });
    // Three frames are `first` to `first` + 2. A case with `later` 1 makes its object in `first` +
    // 1 and is checked in the frame after that.
    for (int i = 0; i < 3; ++i) eng->step(Engine::kFixedStep);
    const uint64_t made = first + c.later;
    Events madeFrame = eventsIn(made);
    // Shows that Late was really made in this frame. Without it the checks for missing calls below
    // would pass on an object that never appeared.
    EXPECT_NE(std::find(madeFrame.begin(), madeFrame.end(), "Late.Awake"), madeFrame.end());
    for (const char* call : {"Late.Start", "Late.FixedUpdate", "Late.Update", "Late.LateUpdate"})
      EXPECT_EQ(std::find(madeFrame.begin(), madeFrame.end(), call), madeFrame.end()) << call;
    // The next frame begins with its Start, before Early's calls though Early comes first.
    Events next = eventsIn(made + 1);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "Late.Start");
    EXPECT_NE(std::find(next.begin(), next.end(), "Late.Update"), next.end());
    EXPECT_EQ(countOf("Late.Start"), 1);
    // A destroy is carried out at the end of a frame, so the step below is needed before the next
    // case. "UI" exists only in the button case, hence the test for null.
    eng->destroy(early.gameObject());
    for (const char* made : {"Late", "UI"})
      if (GameObject* o = eng->find(made)) eng->destroy(*o);
    eng->step(Engine::kFixedStep);
  }
}

TEST_F(EngineLoopTest, StartWaitsUntilTheBehaviourIsFirstActiveAndEnabledInAFrame) {
  struct Case {
    const char* name;
    std::function<void(Script& s, bool on)> set;
  };
  std::vector<Case> cases = {
      {"object switched off", [](Script& s, bool on) { s.gameObject().setActive(on); }},
      {"parent switched off", [](Script& s, bool on) { s.gameObject().parent()->setActive(on); }},
      {"behaviour disabled", [](Script& s, bool on) { s.setEnabled(on); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    Script& parent = spawn("P", nullptr, quiet);
    Script& s = spawn("S", &parent.gameObject(), quiet);
    // Awake has already run, as the object was active when spawned. Only Start is still open, and
    // switching off here holds it back.
    c.set(s, false);  // before its first frame
    step(3);
    EXPECT_EQ(countOf("S.Start"), 0);
    c.set(s, true);
    // The number of the next frame to run. Start has to carry exactly this number, so a Start one
    // frame late fails too.
    const uint64_t on = eng->frameCount();
    step(2);
    EXPECT_EQ(countOf("S.Start"), 1);
    EXPECT_EQ(frameOf("S.Start"), static_cast<long>(on));
    eng->destroy(parent.gameObject());
    step();
  }
}

TEST_F(EngineLoopTest, AwakeRunsOnceWhenTheObjectIsFirstActiveInTheScene) {
  writeFile("templates/made.json",
            R"({"objects": [{"name": "Made", "components": [{"type": "Script"}]}]})");
  writeScene("Life", R"([
    {"name": "Loaded", "components": [{"type": "Script"}]},
    {"name": "Off", "active": false, "components": [{"type": "Script"}]},
    {"name": "Parent", "active": false, "children": [
      {"name": "UnderOff", "components": [{"type": "Script"}]}]}
  ])");
  // Loads within the call, so the notes can be compared without a step. Off and UnderOff are in
  // the scene but have not woken.
  eng->loadSceneNow("Life");
  EXPECT_EQ(allEvents(), (Events{"Loaded.Awake", "Loaded.OnEnable"}));
  step(3);
  EXPECT_EQ(countOf("Off.Awake"), 0);
  EXPECT_EQ(countOf("UnderOff.Awake"), 0);

  // Walks the trees under the roots, because it must also find objects that are switched off. It
  // throws on a missing name, so a wrong name fails the test instead of dereferencing null.
  auto find = [&](const std::string& n) -> GameObject& {
    for (auto& r : eng->roots())
      if (GameObject* o = r->findInChildren(n)) return *o;
    throw std::runtime_error("no " + n);
  };
  struct Case {
    const char* object;
    std::function<void()> firstActivation;
  };
  // Loaded once before the cases run. Making an instance of it is what first puts Made into the
  // scene as an active object.
  auto made = SceneLoader(*eng).loadTemplate("templates/made.json");
  std::vector<Case> cases = {
      {"Off", [&] { find("Off").setActive(true); }},
      {"UnderOff", [&] { find("Parent").setActive(true); }},
      {"Made", [&] { eng->instantiate(made); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.object);
    std::string name = c.object;
    events().clear();
    c.firstActivation();
    EXPECT_EQ(allEvents(), (Events{name + ".Awake", name + ".OnEnable"}));
    // Off and on again: OnDisable and OnEnable each time, never a second Awake or Start.
    step(2);
    GameObject& o = find(name);
    for (int i = 0; i < 2; ++i) {
      o.setActive(false);
      step();
      o.setActive(true);
      step();
    }
    EXPECT_EQ(countOf(name + ".Awake"), 1);
    // One OnEnable from the first activation and one from each of the two rounds make 3. OnDisable
    // comes only from the rounds, so it is 2.
    EXPECT_EQ(countOf(name + ".OnEnable"), 3);
    EXPECT_EQ(countOf(name + ".OnDisable"), 2);
    EXPECT_EQ(countOf(name + ".Start"), 1);
  }
}

TEST_F(EngineLoopTest, OnEnableAndOnDisableRunInsideTheSwitchingCall) {
  Script& parent = spawn("P");
  Script& child = spawn("C", &parent.gameObject());
  // Switched off itself, so turning the parent on does not wake it. Its Awake appears only in the
  // last row.
  Script& offChild = spawn("Off", &parent.gameObject(), {}, false);
  step();
  struct Case {
    const char* name;
    std::function<void()> act;
    Events expected;
  };
  // The rows build on each other and must stay in this order. The child disabled in the fourth row
  // is still disabled in the next two, which is why only P is listed there.
  std::vector<Case> cases = {
      {"parent off", [&] { parent.gameObject().setActive(false); }, {"P.OnDisable", "C.OnDisable"}},
      {"parent off again", [&] { parent.gameObject().setActive(false); }, {}},
      {"parent on", [&] { parent.gameObject().setActive(true); }, {"P.OnEnable", "C.OnEnable"}},
      {"child disabled", [&] { child.setEnabled(false); }, {"C.OnDisable"}},
      {"parent off with child disabled",
       [&] { parent.gameObject().setActive(false); },
       {"P.OnDisable"}},
      {"parent on with child disabled",
       [&] { parent.gameObject().setActive(true); },
       {"P.OnEnable"}},
      {"child enabled", [&] { child.setEnabled(true); }, {"C.OnEnable"}},
      {"off child on",
       [&] { offChild.gameObject().setActive(true); },
       {"Off.Awake", "Off.OnEnable"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    c.act();
    EXPECT_EQ(allEvents(), c.expected);
  }
}

TEST_F(EngineLoopTest, UpdateRunsForEnabledBehavioursOnActiveObjectsInSceneOrder) {
  // Made out of scene order: C1 is made last but comes right after R1.
  Script& r1 = spawn("R1");
  Script& r2 = spawn("R2");
  spawn("D", &r2.gameObject());
  spawn("C2", &r1.gameObject(), [](Script& s) { s.setEnabled(false); });
  spawn("C3", &r1.gameObject(), {}, false);
  Script& c4 = spawn("C4", &r1.gameObject());
  // C1 hangs below C4, so the walk down the tree reaches it before R2 and D, although both were
  // made earlier.
  spawn("C1", &c4.gameObject());
  step(2);
  // The dot in ".Update" matters: without it the FixedUpdate and LateUpdate notes would end the
  // same way and be picked up too.
  std::vector<std::string> updates;
  for (auto& e : eventsIn(1))
    if (e.ends_with(".Update")) updates.push_back(e);
  EXPECT_EQ(updates, (Events{"R1.Update", "C4.Update", "C1.Update", "R2.Update", "D.Update"}));

  // Switching a parent off silences its subtree; disabling a behaviour silences it alone.
  c4.gameObject().setActive(false);
  // D is a child of R2's object and goes on updating, because disabling a behaviour leaves its
  // object active.
  r2.setEnabled(false);
  events().clear();
  step();
  EXPECT_EQ(countOf("C4.Update"), 0);
  EXPECT_EQ(countOf("C1.Update"), 0);
  EXPECT_EQ(countOf("R2.Update"), 0);
  EXPECT_EQ(countOf("R1.Update"), 1);
  EXPECT_EQ(countOf("D.Update"), 1);
}

// ---------------------------------------------------------------- frame order

TEST_F(EngineLoopTest, OneFrameRunsItsPhasesInOrder) {
  useFileStore();
  writeScene("Next", R"([{"name": "N", "components": [{"type": "Script"}]}])");

  // Filled in the Update of frame 0, so that Q's Start falls into frame 1, the frame whose order
  // is compared.
  Script* q = nullptr;
  int frames = 0;
  Script& p = spawn("P", nullptr, [&](Script& s) {
    s.onStart = [&](Script& self) {
      // This call and the routine's wait both begin at frame 0 with 0.01 s. One frame of about
      // 0.0167 s is enough to make both due in frame 1, where the call runs first.
      self.invoke("Ping", 0.01f);
      // The script is passed as a parameter and not captured. Parameters are copied into the
      // coroutine, while captures live in this temporary lambda, which is gone by the time the
      // routine resumes.
      self.startRoutine([](Script* me) -> Routine {
        co_await waitSeconds(0.01);
        note(me->name() + ".routine");
      }(&self));
    };
    s.onUpdate = [&](Script&) {
      if (frames++ == 0) {
        q = &spawn("Q", nullptr, [](Script& qs) {
          qs.onStart = [](Script& me) {
            // Noting the key from Start shows that queued input is already taken in when the
            // frame's start-ups run.
            note(std::string("Q.key ") +
                 (me.engine().input().keyDown(Key::Escape) ? "down" : "up"));
          };
        });
        return;
      }
      // Both requests are made in the middle of Update, yet Q still gets its LateUpdate. The
      // destroy and then the load are carried out after the frame's last calls.
      if (frames == 2) {
        eng->destroy(q->gameObject());
        eng->loadScene("Next");
      }
    };
  });
  // Keeps P through the scene change. Otherwise its own OnDisable and OnDestroy would show up in
  // the expected list.
  eng->dontDestroyOnLoad(p.gameObject());
  step();
  ASSERT_NE(q, nullptr);
  eng->input().queueKeyDown(Key::Escape);

  // The new scene's object saves a value as it wakes: the frame's commit comes after the load.
  Script::anyAwake = [](Script& s) {
    if (s.name() == "N") s.engine().store().setInt("loaded", 1);
  };
  events().clear();
  step();
  EXPECT_EQ(eventsIn(1),
            (Events{"Q.Start", "Q.key down", "P.FixedUpdate", "Q.FixedUpdate", "P.Update",
                    "Q.Update", "P.Ping", "P.routine", "P.LateUpdate", "Q.LateUpdate",
                    "Q.OnDisable", "Q.OnDestroy", "N.Awake", "N.OnEnable"}));
  EXPECT_EQ(eng->sceneName(), "Next");
  // A second store over the same file sees only what has been committed, so reading 1 and not the
  // fallback -1 proves that the commit came after N.Awake.
  auto other = store::SettingsStore::open(storeFile().string());
  EXPECT_EQ(other->getInt("loaded", -1), 1);
}

TEST_F(EngineLoopTest, ValuesSetDuringAFrameAreOnDiskAfterThatFrameOnly) {
  useFileStore();
  // Opens the file anew on each call, so it reports what is on disk and not what the engine's
  // store holds in memory. -1 stands for a missing key.
  auto onDisk = [&](const std::string& key) {
    auto other = store::SettingsStore::open(storeFile().string());
    return other->hasKey(key) ? other->getInt(key) : -1;
  };
  std::vector<std::string> seenDuringFrame;
  int frames = 0;
  spawn("Saver", nullptr, [&](Script& s) {
    s.quietFrames = true;
    s.onUpdate = [&](Script& self) {
      // The value is set in Update and looked for in LateUpdate of the same frame. A store that
      // wrote at once would give "early=1" there.
      if (++frames == 2) self.engine().store().setInt("early", 1);
    };
    s.onLate = [&](Script& self) {
      if (frames != 2) return;
      self.engine().store().setInt("late", 2);
      seenDuringFrame.push_back("early=" + std::to_string(onDisk("early")));
    };
  });
  step();
  EXPECT_EQ(onDisk("early"), -1);
  step();
  // Not written when set, only at the frame's end, together.
  EXPECT_EQ(seenDuringFrame, (std::vector<std::string>{"early=-1"}));
  EXPECT_EQ(onDisk("early"), 1);
  EXPECT_EQ(onDisk("late"), 2);
  // The commit has also cleared the mark for unsaved changes, so nothing is left over for a later
  // frame.
  EXPECT_FALSE(fileStore->dirty());
}

// ---------------------------------------------------------------- delayed calls

TEST_F(EngineLoopTest, DelayedCallsRunOnSwitchedOffObjectsButNotOnDestroyedOnes) {
  struct Case {
    const char* name;
    std::function<void(Script& target, Script& parent)> act;
    bool runs;
  };
  std::vector<Case> cases = {
      {"untouched", [](Script&, Script&) {}, true},
      {"object off", [](Script& t, Script&) { t.gameObject().setActive(false); }, true},
      {"parent off", [](Script&, Script& p) { p.gameObject().setActive(false); }, true},
      {"behaviour disabled", [](Script& t, Script&) { t.setEnabled(false); }, true},
      {"object destroyed", [this](Script& t, Script&) { eng->destroy(t.gameObject()); }, false},
      {"parent destroyed", [this](Script&, Script& p) { eng->destroy(p.gameObject()); }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    Script& parent = spawn("Parent");
    Script& target = spawn("T", &parent.gameObject());
    // Becomes empty once the parent is destroyed. The clean-up at the end of the case depends on
    // that, as one case has already destroyed the parent.
    Ptr<Script> parentRef(&parent);
    target.invoke("Ping", 0.1f);
    c.act(target, parent);
    // A destroyed behaviour's calls go with it, not when they come due.
    step();
    EXPECT_EQ(eng->pendingCallCount(), c.runs ? 1u : 0u) << "the frame after";
    // Ten frames in all, about 0.167 s, are well past the 0.1 s delay, so a call that was kept
    // must have run by now.
    step(9);
    EXPECT_EQ(countOf("T.Ping"), c.runs ? 1 : 0);
    EXPECT_EQ(eng->pendingCallCount(), 0u);
    if (parentRef) eng->destroy(parentRef->gameObject());
    step();
  }
}

TEST_F(EngineLoopTest, ACallScheduledDuringTeardownIsDroppedWithItsBehaviour) {
  struct Case {
    const char* name;
    std::function<void(Script& parent, Script& child)> arm;
  };
  // The delay is 0, so a call that outlived the teardown would be due in the very next frame.
  // `who` need not be the script whose hook runs: the last two rows schedule on the other one.
  auto ping = [](Script& who) { return [&who](Script&) { who.invoke("Ping", 0); }; };
  std::vector<Case> cases = {
      {"from its own OnDestroy", [&](Script&, Script& c) { c.onDestroy = ping(c); }},
      {"from its own OnDisable", [&](Script&, Script& c) { c.onDisable = ping(c); }},
      {"from a child's OnDestroy", [&](Script& p, Script& c) { c.onDestroy = ping(p); }},
      {"from the parent's OnDestroy", [&](Script& p, Script& c) { p.onDestroy = ping(c); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    Script& parent = spawn("P", nullptr, quiet);
    Script& child = spawn("C", &parent.gameObject(), quiet);
    step();
    // Armed after the first frame and just before the destroy, so the hook fires from the
    // teardown, which the next step carries out at its end.
    c.arm(parent, child);
    eng->destroy(parent.gameObject());
    step();
    EXPECT_EQ(eng->pendingCallCount(), 0u);
    step(3);
    EXPECT_EQ(countOf("P.Ping") + countOf("C.Ping"), 0);
  }
}

TEST_F(EngineLoopTest, TheSameNameMayBePendingManyTimesAndCancelWorksByNameOrAll) {
  Script& a = spawn("A");
  Script& b = spawn("B");
  struct Case {
    const char* name;
    std::function<void()> act;
    int aPing, aPong, bPing;
  };
  // The cases share A and B, so each one has to end with no call pending. Its sixteen frames,
  // about 0.267 s, outlast the longest delay of 0.2 s.
  std::vector<Case> cases = {
      {"nothing cancelled", [] {}, 2, 1, 1},
      {"cancel Ping of A", [&] { a.cancelInvoke("Ping"); }, 0, 1, 1},
      {"cancel all of A", [&] { a.cancelInvoke(); }, 0, 0, 1},
      {"cancel an unknown name", [&] { a.cancelInvoke("Nope"); }, 2, 1, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.2f);
    a.invoke("Pong", 0.1f);
    b.invoke("Ping", 0.1f);
    EXPECT_TRUE(a.isInvoking("Ping"));
    c.act();
    EXPECT_EQ(a.isInvoking("Ping"), c.aPing > 0);
    EXPECT_EQ(a.isInvoking("Pong"), c.aPong > 0);
    // Eight frames are about 0.133 s: past the calls at 0.1 s and short of the second Ping at 0.2
    // s.
    step(8);
    // One of the two Pings is still pending.
    EXPECT_EQ(a.isInvoking("Ping"), c.aPing > 1);
    step(8);
    EXPECT_EQ(countOf("A.Ping"), c.aPing);
    EXPECT_EQ(countOf("A.Pong"), c.aPong);
    EXPECT_EQ(countOf("B.Ping"), c.bPing);
    EXPECT_FALSE(a.isInvoking("Ping"));
  }
}

TEST_F(EngineLoopTest, CallsDueInOneFrameRunInDueOrderTiesInScheduleOrder) {
  Script& a = spawn("A", nullptr, quiet);
  Script& b = spawn("B", nullptr, quiet);
  step();
  // Scheduled out of due order on purpose: A.Pong is asked for first but runs fourth. At 0.2 s B
  // goes before A because it was scheduled first, although A comes first in the scene.
  a.invoke("Pong", 0.5f);
  b.invoke("Ping", 0.2f);
  a.invoke("Ping", 0.2f);
  b.invoke("Pong", 0.5f);
  a.invoke("Hello", 0.3f);
  events().clear();
  eng->step(1.0);  // one long frame: all of them are due in the next one
  eng->step(kFrame);
  EXPECT_EQ(allEvents(), (Events{"B.Ping", "A.Ping", "A.Hello", "A.Pong", "B.Pong"}));
}

TEST_F(EngineLoopTest, CallsDueAtTheSameGameTimeRunInScheduleOrderWhateverTheFrameTime) {
  struct Case {
    double frame;
    int between;  // frames from the first call's scheduling to the second's
    // On paper `first` equals the time between the two calls plus `second`, for example 6/60 + 0.2
    // = 0.3 or 36/144 + 0.25 = 0.5. In floating point the two sums can differ slightly, and that
    // must neither swap the calls nor put them into different frames.
    float first, second;
  };
  std::vector<Case> cases = {
      {1.0 / 60, 6, 0.3f, 0.2f},    {1.0 / 30, 3, 0.3f, 0.2f},   {1.0 / 50, 5, 0.3f, 0.2f},
      {1.0 / 144, 36, 0.5f, 0.25f}, {0.1, 1, 0.3f, 0.2f},        {1.0 / 60, 6, 0.17f, 0.07f},
      {1.0 / 60, 90, 2.0f, 0.5f},   {1.0 / 120, 12, 0.2f, 0.1f}, {1.0 / 90, 27, 0.4f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(1 / c.frame) + " fps, " + std::to_string(c.first) + " s");
    events().clear();
    Script& a = spawn("A", nullptr, quiet);
    Script& b = spawn("B", nullptr, quiet);
    // The calls then start from a game time built up out of many added frame times, also those of
    // the earlier cases, and not from a neat zero.
    step(7, c.frame);
    a.invoke("Ping", c.first);
    step(c.between, c.frame);
    b.invoke("Ping", c.second);
    // The quotient is cut to a whole number and 2 is added, so rounding cannot end the run early:
    // 0.3 s at 60 frames a second gives about 20 frames.
    step(static_cast<int>(c.first / c.frame) + 2, c.frame);
    Events pings;
    for (const std::string& e : allEvents())
      if (e.ends_with(".Ping")) pings.push_back(e);
    EXPECT_EQ(pings, (Events{"A.Ping", "B.Ping"}));
    EXPECT_EQ(frameOf("A.Ping"), frameOf("B.Ping"));
    eng->destroy(a.gameObject());
    eng->destroy(b.gameObject());
    step(1, c.frame);
  }
}

TEST_F(EngineLoopTest, ACallDueLaterInTheSameFrameCanBeCancelledOrSeenAsPending) {
  Script& b = spawn("B");
  std::vector<bool> pendingSeen;
  Script& a = spawn("A", nullptr, [&](Script& s) {
    s.onPing = [&](Script&) {
      // B.Pong is due in this same frame but has not had its turn. It still counts as pending, and
      // cancelling it now keeps it from running.
      pendingSeen.push_back(b.isInvoking("Pong"));
      b.cancelInvoke("Pong");
      pendingSeen.push_back(b.isInvoking("Pong"));
    };
  });
  step();
  // All three are due at the same time, so they run in this order. A.Ping has to come first to be
  // able to cancel B.Pong; B.Ping, scheduled last, is left alone.
  a.invoke("Ping", 0.1f);
  b.invoke("Pong", 0.1f);
  b.invoke("Ping", 0.1f);
  events().clear();
  eng->step(0.5);
  eng->step(kFrame);
  EXPECT_EQ(countOf("A.Ping"), 1);
  EXPECT_EQ(countOf("B.Pong"), 0);
  EXPECT_EQ(countOf("B.Ping"), 1);
  EXPECT_EQ(pendingSeen, (std::vector<bool>{true, false}));
}

TEST_F(EngineLoopTest, DelayZeroFromADelayedCallRunsNextFrameFromUpdateTheSameFrame) {
  int updates = 0;
  Script& s = spawn("A", nullptr, [&](Script& me) {
    me.quietFrames = true;
    // This call is made while delayed calls are being run, so it waits for the next frame. If it
    // ran in the same pass, an operation that invokes itself with 0 would never let the frame end.
    me.onPing = [](Script& self) { self.invoke("Pong", 0); };
    me.onUpdate = [&](Script& self) {
      // The third Update is in frame 2. Delayed calls follow Update, so Hello still runs in that
      // frame.
      if (++updates == 3) self.invoke("Hello", 0);
    };
  });
  step();
  s.invoke("Ping", 0);
  step(3);
  EXPECT_EQ(frameOf("A.Ping"), 1);
  EXPECT_EQ(frameOf("A.Pong"), 2);
  EXPECT_EQ(frameOf("A.Hello"), 2);
}

TEST_F(EngineLoopTest, AnUnknownOperationIsLoggedAndDropped) {
  Script& s = spawn("A");
  // "Say" takes a text: it cannot be called later without one.
  for (const char* op : {"Nope", "Say"}) {
    SCOPED_TRACE(op);
    eng->log().clear();
    // Refused when scheduled and not when due: the log line is there at once and nothing is
    // pending.
    s.invoke(op, 0.1f);
    EXPECT_TRUE(logged(std::string("Script has no operation '") + op + "'")) << logText();
    EXPECT_FALSE(s.isInvoking(op));
    EXPECT_EQ(eng->pendingCallCount(), 0u);
  }
  step(10);
}

// ---------------------------------------------------------------- time scale

TEST_F(EngineLoopTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  Script& s = spawn("A", nullptr, quiet);
  int fixedSteps = 0;
  // Starts at a value that no frame gives, so the 0 checked below must come from an Update that
  // ran while time stood still.
  float lastDelta = -1;
  s.onFixed = [&](Script&) { ++fixedSteps; };
  s.onUpdate = [&](Script& me) { lastDelta = me.engine().deltaTime(); };
  step();
  eng->setTimeScale(0);
  double frozenAt = eng->time();
  s.invoke("Ping", 0.1f);
  s.startRoutine([]() -> Routine {
    co_await waitSeconds(0.1);
    note("game wait over");
  }());
  s.startRoutine([]() -> Routine {
    co_await waitRealSeconds(0.1);
    note("real wait over");
  }());
  fixedSteps = 0;
  // Half a second of real time, five times the 0.1 s wait. Only the wait on real time may end in
  // it.
  step(30);
  EXPECT_EQ(countOf("A.Ping"), 0);
  EXPECT_EQ(countOf("game wait over"), 0);
  EXPECT_EQ(countOf("real wait over"), 1);
  EXPECT_EQ(fixedSteps, 0);
  EXPECT_EQ(lastDelta, 0.0f);
  // Compared exactly, because a frozen frame adds nothing at all to game time, not even a rounding
  // error.
  EXPECT_EQ(eng->time(), frozenAt);
  EXPECT_FLOAT_EQ(eng->unscaledDeltaTime(), static_cast<float>(kFrame));

  eng->setTimeScale(1);
  // About 0.133 s of game time. The call and the wait need their whole 0.1 s from here on, since
  // the frozen frames counted for nothing.
  step(8);
  EXPECT_EQ(countOf("A.Ping"), 1);
  EXPECT_EQ(countOf("game wait over"), 1);
  EXPECT_GE(fixedSteps, 5);
  EXPECT_FLOAT_EQ(lastDelta, static_cast<float>(kFrame));

  // Half speed: half the game time per frame.
  eng->setTimeScale(0.5f);
  double before = eng->time();
  // Sixty frames are one second of real time and so 0.5 s of game time at half speed. The
  // tolerance covers the rounding of the added frame times.
  step(60);
  EXPECT_NEAR(eng->time() - before, 0.5, 1e-4);
}

// ---------------------------------------------------------------- routines

Routine ticker(std::string tag) {
  // Noted inside the startRoutine() call, before any wait. After that the loop gives one note a
  // frame and has no end, so the routine stops only when the engine drops it.
  note(tag + ":begin");
  for (int i = 1;; ++i) {
    co_await nextFrame();
    note(tag + ":" + std::to_string(i));
  }
}

Routine waitThenNote(std::string tag, double seconds) {
  note(tag + ":begin");
  co_await waitSeconds(seconds);
  note(tag + ":end");
}

Routine failing(std::string tag) {
  note(tag + ":begin");
  // The wait makes the throw happen when the engine resumes the routine, not inside
  // startRoutine().
  co_await nextFrame();
  throw std::runtime_error("bad routine");
}

TEST_F(EngineLoopTest, ARoutineRunsToItsFirstWaitAtOnce) {
  std::vector<std::string> seenAtStart;
  spawn("A", nullptr, [&](Script& me) {
    me.quietFrames = true;
    me.onStart = [&](Script& self) {
      self.startRoutine(waitThenNote("w", 0.1));
      // Copied right after the call returns, before the other routines start, so its last entry
      // shows how far the first one got by itself.
      seenAtStart = allEvents();
      self.startRoutine(waitThenNote("zero", 0));
      self.startRoutine(ticker("t"));
    };
  });
  step();
  ASSERT_FALSE(seenAtStart.empty());
  EXPECT_EQ(seenAtStart.back(), "w:begin");
  step(5);  // frames 1 to 5: game time 0.083 s at the last one
  EXPECT_EQ(countOf("w:end"), 0);
  step();
  EXPECT_EQ(frameOf("w:end"), 6);  // time 0.1
  // A wait of no time, or for the next frame, still ends only in a later frame.
  EXPECT_EQ(frameOf("zero:begin"), 0);
  EXPECT_EQ(frameOf("zero:end"), 1);
  EXPECT_EQ(frameOf("t:1"), 1);
  EXPECT_EQ(frameOf("t:2"), 2);
}

TEST_F(EngineLoopTest, AGameTimeWaitStartedAfterAPauseCountsGameTimeOnly) {
  struct Case {
    float scaleAfter;
    // At double speed a frame is 1/30 s of game time. 0.25 s is then 7.5 frames, and the wait ends
    // in the first whole frame after it, the eighth.
    long frames;  // a quarter second of game time
  };
  for (Case c : {Case{1, 15}, Case{0.5f, 30}, Case{2, 8}}) {
    SCOPED_TRACE(c.scaleAfter);
    events().clear();
    Script& s = spawn("A", nullptr, quiet);
    step();
    eng->setTimeScale(0);
    step(30);  // half a second of real time that is no game time
    eng->setTimeScale(c.scaleAfter);
    const long from = static_cast<long>(eng->frameCount());
    s.startRoutine(waitThenNote("w", 0.25));
    // Long enough for the slowest case, which needs 30 frames at half speed.
    step(40);
    EXPECT_EQ(frameOf("w:end") - from, c.frames);
    eng->setTimeScale(1);
    eng->destroy(s.gameObject());
    step();
  }
}

TEST_F(EngineLoopTest, ARoutineStopsWhenItsObjectIsSwitchedOffOrDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Script& owner, Script& parent)> stop;
    const char* firstMissed;  // a destroy waits for the frame's end: that frame still ticks
  };
  std::vector<Case> cases = {
      {"object off", [](Script& o, Script&) { o.gameObject().setActive(false); }, "t:3"},
      {"object off and on again at once",
       [](Script& o, Script&) {
         // Stopping happens inside the switching call. Having the object active again before the
         // next frame does not save the routine.
         o.gameObject().setActive(false);
         o.gameObject().setActive(true);
       },
       "t:3"},
      {"parent off", [](Script&, Script& p) { p.gameObject().setActive(false); }, "t:3"},
      {"object destroyed", [this](Script& o, Script&) { eng->destroy(o.gameObject()); }, "t:4"},
      {"parent destroyed", [this](Script&, Script& p) { eng->destroy(p.gameObject()); }, "t:4"},
      {"stopped by hand", [](Script& o, Script&) { o.stopAllRoutines(); }, "t:3"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    Script& parent = spawn("Parent", nullptr, quiet);
    Script& owner = spawn("Owner", &parent.gameObject(), quiet);
    Script& other = spawn("Other", nullptr, quiet);
    // Some cases destroy the owner or the parent. These references turn empty then, while the
    // plain C++ references must not be touched any more.
    Ptr<Script> parentRef(&parent), ownerRef(&owner);
    step();
    owner.startRoutine(ticker("t"));
    other.startRoutine(ticker("o"));
    step(3);
    // Started between frames, the routine first resumes one frame after the coming one. Three
    // steps therefore give t:1 and t:2, and t:3 is the first tick that stopping can prevent.
    EXPECT_EQ(countOf("t:2"), 1);
    c.stop(owner, parent);
    step(3);
    // Switching back on does not bring it back.
    if (parentRef) parentRef->gameObject().setActive(true);
    if (ownerRef) ownerRef->gameObject().setActive(true);
    step(3);
    EXPECT_EQ(countOf(c.firstMissed), 0);
    // Nine steps have run since the start and the first brings no tick, so the count stands at 8.
    EXPECT_EQ(countOf("o:8"), 1);  // the other object's routine goes on
    if (parentRef) eng->destroy(parentRef->gameObject());
    eng->destroy(other.gameObject());
    step();
  }
}

TEST_F(EngineLoopTest, ARoutineThatSwitchesItsOwnObjectOffEndsCleanly) {
  Script& s = spawn("A", nullptr, quiet);
  step();
  s.startRoutine([](Script* me) -> Routine {
    co_await nextFrame();
    // This stops the routine while it is itself running. The engine must let it go on to its next
    // co_await, so "after switch" is still noted, and then not resume it.
    me->gameObject().setActive(false);
    note("after switch");
    co_await nextFrame();
    note("never");
  }(&s));
  step(4);
  EXPECT_EQ(countOf("after switch"), 1);
  EXPECT_EQ(countOf("never"), 0);
}

TEST_F(EngineLoopTest, AnExceptionInARoutineIsLoggedAndEndsIt) {
  Script& s = spawn("A", nullptr, quiet);
  step();
  s.startRoutine(failing("f"));
  s.startRoutine(ticker("t"));
  step(4);
  EXPECT_TRUE(logged("error in Script.routine on 'A': bad routine")) << logText();
  // Exactly one line over four frames: the failed routine is ended and not resumed again. The
  // ticker on the same behaviour goes on to t:3.
  EXPECT_EQ(eng->log().count("error in Script.routine on 'A': bad routine"), 1);
  EXPECT_EQ(countOf("t:3"), 1);
}

// ---------------------------------------------------------------- errors

TEST_F(EngineLoopTest, AThrowingCallIsLoggedWithClassAndObjectAndTheFrameGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Script& bad)> arm;  // makes `bad` throw from one place
    const char* logLine;
  };
  auto boom = [](Script&) { throw std::runtime_error("boom"); };
  std::vector<Case> cases = {
      {"Start", [&](Script& b) { b.onStart = boom; }, "error in Script.Start on 'Bad': boom"},
      {"Update", [&](Script& b) { b.onUpdate = boom; }, "error in Script.Update on 'Bad': boom"},
      {"FixedUpdate", [&](Script& b) { b.onFixed = boom; },
       "error in Script.FixedUpdate on 'Bad': boom"},
      {"LateUpdate", [&](Script& b) { b.onLate = boom; },
       "error in Script.LateUpdate on 'Bad': boom"},
      {"OnEnable", [&](Script& b) { b.onEnable = boom; },
       "error in Script.OnEnable on 'Bad': boom"},
      {"delayed call", [&](Script& b) { b.invoke("Boom", 0); },
       "error in Script.Boom on 'Bad': boom"},
      {"button action",
       [&](Script& b) {
         b.onStart = [](Script& me) {
           auto* button = me.gameObject().addComponent<Button>();
           button->onClick.push_back(
               SceneAction{Ptr<GameObject>(&me.gameObject()), "", "Boom", false});
           // Clicked from inside Start, yet the log names Boom. The error is caught around the
           // button's action and does not reach Start's own handler.
           button->click();
         };
       },
       "error in Script.Boom on 'Bad': boom"},
      {"missing reference",
       [&](Script& b) {
         b.onUpdate = [](Script&) {
           // Using an empty Ptr throws instead of crashing, so the engine can log it like any
           // other error.
           Ptr<GameObject> none;
           none->setActive(false);
         };
       },
       "error in Script.Update on 'Bad': empty reference"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    eng->log().clear();
    Script& before = spawn("Before");
    // Armed in the setup function so that the hook is in place before creation calls OnEnable.
    Script& bad = spawn("Bad", nullptr, [&](Script& b) { c.arm(b); });
    Script& after = spawn("After");
    step(3);
    EXPECT_TRUE(logged(c.logLine)) << logText();
    for (const char* n : {"Before", "Bad", "After"}) {
      // Bad counts 3 as well: a throw does not switch the behaviour off, and its note is taken
      // before the hook throws.
      EXPECT_EQ(countOf(std::string(n) + ".Update"), 3) << n;
      EXPECT_EQ(countOf(std::string(n) + ".LateUpdate"), 3) << n;
      EXPECT_GE(countOf(std::string(n) + ".FixedUpdate"), 1) << n;
      // How many fixed steps fit into three frames is not the point here, so Before, which does
      // not throw, sets the number.
      EXPECT_EQ(countOf(std::string(n) + ".FixedUpdate"), countOf("Before.FixedUpdate")) << n;
    }
    for (Script* s : {&before, &bad, &after}) eng->destroy(s->gameObject());
    step();
  }
}

TEST_F(EngineLoopTest, AThrowSkipsOnlyTheRestOfThatCall) {
  Script& s = spawn("A", nullptr, [](Script& me) {
    me.quietFrames = true;
    me.onUpdate = [](Script&) {
      note("update begins");
      throw std::logic_error("stop here");
    };
  });
  // Due in the same frame as the throwing Update and run after it, so one step is enough to see
  // that the error did not reach it.
  s.invoke("Ping", 0);
  step();
  EXPECT_EQ(countOf("update begins"), 1);
  EXPECT_EQ(countOf("A.Ping"), 1);  // the delayed call of the same behaviour still ran
  EXPECT_TRUE(logged("error in Script.Update on 'A': stop here"));
}

// ---------------------------------------------------------------- messages from outside

TEST_F(EngineLoopTest, MessagesReachOnlyOperationsMarkedAsMessages) {
  Script& s = spawn("A");
  struct Case {
    const char* op;
    const char* argument;
    bool reached;
    const char* note;  // what the behaviour notes, or the log line when dropped
  };
  std::vector<Case> cases = {
      {"Say", "hi there", true, "A.Say(hi there)"},
      {"Hello", "ignored", true, "A.Hello"},
      {"Ping", "", false, "message dropped: Script takes no message 'Ping'"},
      {"Nope", "x", false, "message dropped: Script takes no message 'Nope'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.op);
    events().clear();
    eng->log().clear();
    // The call runs within receiveMessage(), so the notes can be checked without a step. Hello
    // takes no text and its argument is ignored. Ping exists but is not marked as a message, so it
    // is dropped with the same line as an unknown name.
    EXPECT_EQ(s.receiveMessage(c.op, c.argument), c.reached);
    if (c.reached) {
      EXPECT_EQ(allEvents(), (Events{c.note}));
    } else {
      EXPECT_TRUE(allEvents().empty());
      EXPECT_TRUE(eng->log().contains(c.note)) << logText();
    }
  }
}

TEST_F(EngineLoopTest, AThrowingMessageIsCaughtAndLogged) {
  // A class inside a function must define its members in place, so the table is written here and
  // not after the class as for Script.
  class Bad : public Behaviour {
   public:
    void Fail(const std::string& s) { throw std::runtime_error("cannot " + s); }
    BOXING_OPERATIONS {
      static const OpTable t = OpTable::of<Bad>({{"Fail", &Bad::Fail, OpAccess::Message}});
      return t;
    }
  };
  GameObject& o = eng->createObject("Receiver");
  Bad* b = o.addComponent<Bad>();
  // True means that the operation was found and called, not that it succeeded: the throw is caught
  // and logged, and does not reach the sender.
  EXPECT_TRUE(b->receiveMessage("Fail", "parse"));
  EXPECT_TRUE(logged("on 'Receiver': cannot parse")) << logText();
  EXPECT_TRUE(logged("error in Bad.Fail")) << logText();
}

}  // namespace
