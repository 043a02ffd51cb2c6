// Input as behaviours see it: the key and pointer snapshot of each frame, scene buttons,
// dragging, and 2D and 3D trigger contacts in the fixed step.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"
#include "tests/support/ScratchEngine.h"

using namespace engine;

namespace {

// Drives an engine with queued keys and pointer events, one step at a time, and checks what
// behaviours, buttons and colliders make of them. Script components write short entries to one
// shared list, and the scene tests compare that list with the entries they expect, in order. The
// list is static and outlives a test's engine, so the fixture has a hook that clears it and the
// tests clear it between cases. Queued input shows only once a step has run, which is why the
// tests queue, step and then look.
std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}
void note(std::string what) { events().push_back(std::move(what)); }

// Notes its operations and trigger contacts as "<object>.<what>".
class Script : public Behaviour {
 public:
  const std::string& name() const { return gameObject().name(); }
  void Ping() { note(name() + ".Ping"); }
  void Update() override {
    if (noteUpdate) note(name() + ".Update");
  }
  void FixedUpdate() override {
    if (noteUpdate) note(name() + ".FixedUpdate");
  }
  void LateUpdate() override {
    // The order of these lines is the order of entries within a frame, and the expected lists rely
    // on it: a press gives down, held, touch, and a release gives up, touch.
    if (!notePointer) return;
    const Pointer& p = engine().input().pointer();
    if (p.down) note(name() + ".down");
    if (p.held) note(name() + ".held");
    if (p.up) note(name() + ".up");
    if (!engine().input().touches().empty()) note(name() + ".touch");
  }
  void OnTriggerEnter2D(Collider2D& o) override {
    note(name() + ".Enter(" + o.gameObject().name() + ")");
  }
  void OnTriggerStay2D(Collider2D& o) override {
    note(name() + ".Stay(" + o.gameObject().name() + ")");
  }
  void OnTriggerExit2D(Collider2D& o) override {
    note(name() + ".Exit(" + o.gameObject().name() + ")");
  }
  // The 3D calls write the same entries as the 2D ones, so one list of expectations serves both
  // kinds of collider.
  void OnTriggerEnter(Collider& o) override {
    note(name() + ".Enter(" + o.gameObject().name() + ")");
  }
  void OnTriggerStay(Collider& o) override {
    note(name() + ".Stay(" + o.gameObject().name() + ")");
  }
  void OnTriggerExit(Collider& o) override {
    note(name() + ".Exit(" + o.gameObject().name() + ")");
  }
  // Off by default, so that Scripts which are there to be pinged or touched add no entry per
  // frame. It covers Update and FixedUpdate together, which lets a list show their order.
  bool noteUpdate = false;
  bool notePointer = false;
  void describe(Fields& f) override {
    FIELD(noteUpdate);
    FIELD(notePointer);
  }
  BOXING_OPERATIONS;
};

const OpTable& Script::operations() const {
  static const OpTable t = OpTable::of<Script>({{"Ping", &Script::Ping}});
  return t;
}

class InputTest : public testing_support::ScratchEngine<Script> {
 protected:
  void forget() override { events().clear(); }

  void loadScene(const std::string& name, const std::string& objects) {
    writeScene(name, objects);
    eng->loadSceneNow(name);
  }
  // Worked out anew at each call, so after a drag it gives the new place. The result can be queued
  // as a pointer position as it is.
  Vec2 centre(const std::string& name) { return obj(name).rectTransform()->worldRect().center(); }
  // Steps the "Triggers" scene through its contacts, frame by frame.
  void checkTriggerContacts();
};

using Events = std::vector<std::string>;

// ---------------------------------------------------------------- keys and pointer

TEST_F(InputTest, AKeyIsDownOnlyInTheFrameItWentDown) {
  // What goes into the queue before one step, and how Escape has to read after it. R is never
  // looked at itself: it is there to show that another key leaves Escape alone.
  struct Frame {
    std::vector<std::pair<bool, Key>> queued;  // true: down, false: up
    bool down, held;
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  // Down marks the one frame in which the press arrives. A press and release within one frame
  // still gives down, with held already false, so a quick tap is not lost; a second press while
  // the key is held gives held alone.
  std::vector<Case> cases = {
      {"pressed, held, released",
       {{{{true, Key::Escape}}, true, true},
        {{}, false, true},
        {{{false, Key::Escape}}, false, false},
        {{}, false, false}}},
      {"pressed and released between two frames",
       {{{{true, Key::Escape}, {false, Key::Escape}}, true, false}, {{}, false, false}}},
      {"repeated while held",
       {{{{true, Key::Escape}}, true, true}, {{{true, Key::Escape}}, false, true}}},
      {"another key", {{{{true, Key::R}}, false, false}, {{{false, Key::R}}, false, false}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int i = 0;
    for (auto& f : c.frames) {
      SCOPED_TRACE(i++);
      for (auto& [down, key] : f.queued)
        down ? eng->input().queueKeyDown(key) : eng->input().queueKeyUp(key);
      step();
      EXPECT_EQ(eng->input().keyDown(Key::Escape), f.down);
      EXPECT_EQ(eng->input().keyHeld(Key::Escape), f.held);
    }
    // The cases share one engine, and "repeated while held" ends with Escape down. Without these
    // releases the next press of a key still held would be taken for a repeat and give no down.
    eng->input().queueKeyUp(Key::Escape);
    eng->input().queueKeyUp(Key::R);
    step();
  }
}

TEST_F(InputTest, ThePrimaryPointerIsDownHeldAndUpWithItsPosition) {
  enum class Ev { Down, Move, Up };
  struct Frame {
    std::vector<std::pair<Ev, Vec2>> queued;
    bool down, held, up;
    Vec2 position;
    std::optional<Touch::Phase> touch;
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  using P = Touch::Phase;
  // A held pointer without new events keeps its place and stays Moved. The release frame still
  // holds the touch, as Ended, and it is gone one frame later, while the position remains at {40,
  // 70}. A tap inside one frame is down and up at once, never held, and its single touch reads
  // Began.
  std::vector<Case> cases = {
      {"press, drag, release",
       {{{{Ev::Down, {10, 20}}}, true, true, false, {10, 20}, P::Began},
        {{{Ev::Move, {30, 60}}}, false, true, false, {30, 60}, P::Moved},
        {{}, false, true, false, {30, 60}, P::Moved},
        {{{Ev::Up, {40, 70}}}, false, false, true, {40, 70}, P::Ended},
        {{}, false, false, false, {40, 70}, std::nullopt}}},
      {"a tap between two frames",
       {{{{Ev::Down, {5, 5}}, {Ev::Up, {5, 5}}}, true, false, true, {5, 5}, P::Began},
        {{}, false, false, false, {5, 5}, std::nullopt}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int i = 0;
    for (auto& f : c.frames) {
      SCOPED_TRACE(i++);
      for (auto& [ev, p] : f.queued) {
        if (ev == Ev::Down) eng->input().queuePointerDown(p);
        if (ev == Ev::Move) eng->input().queuePointerMove(p);
        if (ev == Ev::Up) eng->input().queuePointerUp(p);
      }
      step();
      const Pointer& p = eng->input().pointer();
      EXPECT_EQ(p.down, f.down);
      EXPECT_EQ(p.held, f.held);
      EXPECT_EQ(p.up, f.up);
      EXPECT_EQ(p.position, f.position);
      const auto& touches = eng->input().touches();
      // An ASSERT, since touches[0] is read below and an empty list must stop the test first.
      ASSERT_EQ(touches.size(), f.touch ? 1u : 0u);
      if (f.touch) {
        EXPECT_EQ(touches[0].phase, *f.touch);
        EXPECT_EQ(touches[0].position, f.position);
      }
    }
  }
}

// ---------------------------------------------------------------- the UI's presses

TEST_F(InputTest, APressThatBeginsOnTheUiIsNotSeenOnTheScreen) {
  loadScene("Presses", R"([
    {"name": "UI", "components": [{"type": "Canvas"},
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Settings", "components": [
        {"type": "RectTransform", "anchoredPosition": [200, 500], "sizeDelta": [200, 100]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Tapper", "op": "Ping"}]}]},
      {"name": "Bar", "components": [
        {"type": "RectTransform", "anchoredPosition": [-200, 500], "sizeDelta": [200, 40]},
        {"type": "Image"}]},
      {"name": "Caption", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [300, 60]},
        {"type": "Image", "raycastTarget": false}, {"type": "Label", "text": "ROUND 1"}]}
    ]},
    {"name": "Tapper", "components": [{"type": "Script", "notePointer": true}]}
  ])");
  step();
  // The middle of the canvas, which is 720 by 1280 units. Settings and Bar are 500 above it and
  // Caption is 500 below, so it hits none of them.
  const Vec2 open{360, 640};
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    Events seen;             // by the behaviour, frame after frame
  };
  // One frame of press, one of release, and a last step that adds nothing: the up state lasts a
  // single frame.
  const Events tap = {"Tapper.down", "Tapper.held", "Tapper.touch", "Tapper.up", "Tapper.touch"};
  // Where the press begins decides for the whole gesture. Begun on the button it stays hidden even
  // when released on the open screen; begun on the open screen it is seen to its end over the
  // button, and the button does not fire.
  std::vector<Case> cases = {
      {"a press on the open screen", {open}, tap},
      {"a click on a button is the button's alone", {centre("Settings")}, {"Tapper.Ping"}},
      {"also when it ends off the button", {centre("Settings"), open}, {}},
      {"a press on a panel that takes the pointer", {centre("Bar")}, {}},
      {"a caption that lets the pointer through", {centre("Caption")}, tap},
      {"from the open screen onto the button", {open, centre("Settings")},
       {"Tapper.down", "Tapper.held", "Tapper.touch", "Tapper.held", "Tapper.touch", "Tapper.up",
        "Tapper.touch"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    eng->input().queuePointerDown(c.path.front());
    step();
    for (size_t i = 1; i < c.path.size(); ++i) {
      eng->input().queuePointerMove(c.path[i]);
      step();
    }
    eng->input().queuePointerUp(c.path.back());
    step();
    step();
    EXPECT_EQ(events(), c.seen);
  }
  // A tap between two frames on the button: neither its press nor its release shows.
  events().clear();
  eng->input().queuePointerDown(centre("Settings"));
  eng->input().queuePointerUp(centre("Settings"));
  step();
  step();
  EXPECT_EQ(events(), Events{"Tapper.Ping"});
}

// ---------------------------------------------------------------- scene buttons

// Buttons on a full-canvas root; each one's action pings its own target object.
const char* kButtons = R"([
  {"name": "UI", "components": [{"type": "Canvas"},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"name": "A", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [200, 100]},
      {"type": "Image", "color": "#3366cc"},
      {"type": "Button", "onClick": [{"target": "TA", "op": "Ping"}]}],
     "children": [{"name": "ALabel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Label", "text": "A"}]}]},
    {"name": "B", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "TB", "op": "Ping"}]}]},
    {"name": "Covered", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "TC", "op": "Ping"}]}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 200]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]},
    {"name": "Dead", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "interactable": false, "onClick": [{"target": "TD", "op": "Ping"}]}]},
    {"name": "WithIcon", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "TE", "op": "Ping"}]}],
     "children": [{"name": "Icon", "components": [
       {"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]},
    {"name": "Outer", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 300], "sizeDelta": [300, 200]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "TO", "op": "Ping"}]}],
     "children": [{"name": "Inner", "components": [
       {"type": "RectTransform", "sizeDelta": [100, 60]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "TI", "op": "Ping"}]}]}]},
    {"name": "Closer", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 300], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Panel", "setActive": false},
                                     {"target": "TF", "op": "Ping"}]}]}
  ]},
  {"name": "TA", "components": [{"type": "Script"}]},
  {"name": "TB", "components": [{"type": "Script"}]},
  {"name": "TC", "components": [{"type": "Script"}]},
  {"name": "TD", "components": [{"type": "Script"}]},
  {"name": "TE", "components": [{"type": "Script"}]},
  {"name": "TF", "components": [{"type": "Script"}]},
  {"name": "TO", "components": [{"type": "Script"}]},
  {"name": "TI", "components": [{"type": "Script"}]}
])";

TEST_F(InputTest, AButtonFiresOnReleaseOverTheButtonItWasPressedOn) {
  loadScene("Buttons", kButtons);
  step();
  // On the canvas but clear of its elements: the nearest, Outer, reaches to x 710 and y 1040.
  const Vec2 nowhere{700, 1250};
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    Events fired;
  };
  // The cases share one scene and their order matters: Closer hides Panel, and only then can the
  // last case reach Covered, which Panel (400 by 200) lies over. Offsets pick a spot inside an
  // element: 60, 30 from the middle of ALabel is still within A's 200 by 100, and 100 to the right
  // of Inner's middle is past its half width of 50 but within Outer's 150.
  std::vector<Case> cases = {
      {"press and release on A", {centre("A")}, {"TA.Ping"}},
      {"on A's caption", {centre("ALabel") + Vec2{60, 30}}, {"TA.Ping"}},
      {"press on A, release on B", {centre("A"), centre("B")}, {}},
      {"press on B, release on A", {centre("B"), centre("A")}, {}},
      {"off A and back before the release", {centre("A"), nowhere, centre("A")}, {"TA.Ping"}},
      {"press on nothing, release on A", {nowhere, centre("A")}, {}},
      {"a panel over the button takes the press", {centre("Covered")}, {}},
      {"a button that is not interactable", {centre("Dead")}, {}},
      {"on the button's icon", {centre("Icon")}, {"TE.Ping"}},
      {"a button on a button: the one on top", {centre("Inner")}, {"TI.Ping"}},
      {"the one below, beside the one on top", {centre("Inner") + Vec2{100, 0}}, {"TO.Ping"}},
      {"switch and operation in one button", {centre("Closer")}, {"TF.Ping"}},
      {"the panel is gone: the button below it works", {centre("Covered")}, {"TC.Ping"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    eng->input().queuePointerDown(c.path.front());
    step();
    // Read from uiPointer(), because pointer() shows no press that begins on a UI element which
    // takes the pointer.
    EXPECT_TRUE(eng->input().uiPointer().down);
    for (size_t i = 1; i < c.path.size(); ++i) {
      eng->input().queuePointerMove(c.path[i]);
      step();
    }
    EXPECT_TRUE(events().empty()) << "fired before the release";
    eng->input().queuePointerUp(c.path.back());
    step();
    EXPECT_EQ(events(), c.fired);
    step();
    EXPECT_EQ(events(), c.fired) << "fired again";
  }
  EXPECT_FALSE(obj("Panel").activeSelf());
}

TEST_F(InputTest, ADraggableElementMovesWithThePointer) {
  // The parent's scale must not change how far the knob goes on the screen. Under a scale of 2, a
  // pointer move of 200 has to become 100 in the knob's own units; under 0.5 it has to become 400.
  for (float scale : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    std::string s = std::to_string(scale);
    loadScene("Drag", R"([
      {"name": "UI", "components": [{"type": "Canvas"},
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [
        {"name": "Holder", "scale": [)" +
                          s + ", " + s + R"(, 1], "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [
          {"name": "Knob", "components": [
            {"type": "RectTransform", "anchoredPosition": [40, 80], "sizeDelta": [120, 120]},
            {"type": "Image"}, {"type": "Draggable"}]}]}]}
    ])");
    step();
    Vec2 start = centre("Knob");
    // Pressed off the middle, so a knob that jumped its centre to the pointer would miss by {10,
    // -5}. The point is on the knob at each scale: at 0.5 it still reaches 30 from its middle.
    Vec2 press = start + Vec2{10, -5};
    eng->input().queuePointerDown(press);
    step();
    // Distances from the press, not from the move before: {0, 0} brings the knob back to its
    // start.
    for (Vec2 to : {Vec2{30, -20}, Vec2{-50, 100}, Vec2{0, 0}, Vec2{200, 10}}) {
      eng->input().queuePointerMove(press + to);
      step();
      Vec2 now = centre("Knob");
      EXPECT_NEAR(now.x, start.x + to.x, 1e-3);
      EXPECT_NEAR(now.y, start.y + to.y, 1e-3);
    }
    eng->input().queuePointerUp(press + Vec2{200, 10});
    step();
    // Released: moving the pointer no longer moves it.
    eng->input().queuePointerMove(press);
    step();
    EXPECT_NEAR(centre("Knob").x, start.x + 200, 1e-3);
  }
}

// ---------------------------------------------------------------- triggers

void InputTest::checkTriggerContacts() {
  auto moveB = [&](float x) { obj("B").transform().setPosition({x, 0, 0}); };
  const double fixed = Engine::kFixedStep;
  struct Frame {
    std::function<void()> before;
    Events expected;
  };
  // A is round with radius 1 and B is 2 wide, so they touch while their centres are less than 2
  // apart: 1.8 begins a contact, 1.5 keeps it, 3.5 ends it, and -1.9 begins one from the other
  // side. Contact calls come before FixedUpdate, and a frame gives Enter or Stay, not both.
  std::vector<Frame> frames = {
      {[] {}, {"A.FixedUpdate", "A.Update"}},
      {[&] { moveB(1.8f); }, {"A.Enter(B)", "B.Enter(A)", "A.FixedUpdate", "A.Update"}},
      {[] {}, {"A.Stay(B)", "B.Stay(A)", "A.FixedUpdate", "A.Update"}},
      {[&] { moveB(1.5f); }, {"A.Stay(B)", "B.Stay(A)", "A.FixedUpdate", "A.Update"}},
      {[&] { moveB(3.5f); }, {"A.Exit(B)", "B.Exit(A)", "A.FixedUpdate", "A.Update"}},
      {[] {}, {"A.FixedUpdate", "A.Update"}},
      {[&] { moveB(-1.9f); }, {"A.Enter(B)", "B.Enter(A)", "A.FixedUpdate", "A.Update"}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    frames[i].before();
    // Cleared after the move and before the step, so that the list holds this step's entries and
    // none from the load or earlier frames.
    events().clear();
    step(1, fixed);
    EXPECT_EQ(events(), frames[i].expected);
  }
  // No fixed step in a frame: no contact calls either.
  events().clear();
  // B is still at -1.9 and overlaps A here, so contact calls tied to the frame instead of the
  // fixed step would show up as Stay entries.
  eng->setTimeScale(0);
  step(3, fixed);
  EXPECT_EQ(events(), (Events{"A.Update", "A.Update", "A.Update"}));
  eng->setTimeScale(1);

  // A destroyed partner sends nothing more, and the survivor carries on.
  eng->destroy(obj("B"));
  // The step in which B goes is not checked; its entries are cleared and the two frames after it
  // have to be free of B.
  step(1, fixed);
  events().clear();
  step(2, fixed);
  EXPECT_EQ(events(), (Events{"A.FixedUpdate", "A.Update", "A.FixedUpdate", "A.Update"}));
}

// The same contacts for both kinds: a round trigger A, a box B that comes and goes, and two
// overlapping solids that never report (neither is a trigger).
TEST_F(InputTest, TriggerContactsBeginStayAndEndInTheFixedStepIn2DAnd3D) {
  struct Kind {
    const char* name;
    // Pieces of JSON without their braces, so that the scene text can add isTrigger to A's
    // collider and leave it out for the solids.
    const char* round;  // A's and the solids' collider
    const char* box;
  };
  const Kind kinds[] = {
      {"2D", R"("type": "Collider2D", "radius": 1)",
       R"("type": "Collider2D", "shape": "box", "size": [2, 2])"},
      {"3D", R"("type": "Collider", "shape": "sphere", "radius": 1)",
       R"("type": "Collider", "shape": "box", "size": [2, 2, 2])"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    events().clear();
    const std::string round = k.round, box = k.box;
    // The solids are half a unit apart, well within their two radii, and 50 away from A and B.
    // They carry Scripts, so a call they should not get would add an entry and break the
    // comparison.
    loadScene("Triggers", R"([
    {"name": "A", "components": [{"type": "Script", "noteUpdate": true},
       {)" + round + R"(, "isTrigger": true}]},
    {"name": "B", "position": [5, 0, 0], "components": [{"type": "Script"}, {)" +
                              box + R"(}]},
    {"name": "Solid1", "position": [0, 50, 0], "components": [{"type": "Script"}, {)" +
                              round + R"(}]},
    {"name": "Solid2", "position": [0, 50.5, 0], "components": [{"type": "Script"}, {)" +
                              round + R"(}]}
  ])");
    checkTriggerContacts();
  }
}

}  // namespace
