// The frame loop in its steady state makes no heap allocations: a scene with UI, animators,
// triggers, bodies, delayed calls and routines runs frame after frame with none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/ScratchEngine.h"
#include "tests/support/TempDir.h"

namespace {
// Replaces the program's allocation operators with ones that count while a flag is up, then loads
// a busy scene built as JSON text, plays 240 frames to warm up and expects the next 600 to
// allocate nothing. The flag is up only around the measured frames, so loading, warm-up and the
// checks stay out of the count. Ticker components keep counters of their own, compared before and
// after, so that an idle frame loop cannot pass.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of this program passes here; only those made while counting are counted.
// Not inlined: the compiler would otherwise pair malloc and free across them and complain.
[[gnu::noinline]] void* operator new(std::size_t n) {
  // Relaxed order is enough: the flag and the counter guard no other data, and the increment is
  // atomic by itself.
  if (g_counting.load(std::memory_order_relaxed))
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would read as a failure here, while new has to return a real
  // pointer for size 0 too; so at least one byte is asked for.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return ::operator new(n); }
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  // The exception has to end here: leaving a noexcept function it would terminate the program
  // instead of giving null.
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return ::operator new(n, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

using TempDir = testing_support::TempDir;
using testing_support::writeFile;

// A busy behaviour: frame calls, a delayed call that schedules itself again, a routine that
// waits in a loop, trigger contacts, and a follower it moves.
class Ticker : public Behaviour {
 public:
  Ptr<GameObject> follower;
  void describe(Fields& f) override { FIELD(follower); }

  void Start() override {
    invoke("Tick", 0.1f);
    startRoutine(loop());
  }
  void Update() override {
    ++n.updates;
    if (engine().input().keyDown(Key::Escape)) ++n.keys;
    if (follower) {
      Vec3 p = follower->transform().position();
      follower->transform().setPosition({p.x, p.y + engine().deltaTime() * 0.01f, p.z});
    }
  }
  void FixedUpdate() override { ++n.fixedSteps; }
  void LateUpdate() override { ++n.lates; }
  void OnTriggerStay2D(Collider2D&) override { ++n.stays; }
  void Tick() {
    ++n.ticks;
    invoke("Tick", 0.1f);
  }
  Routine loop() {
    for (;;) {
      // 15 frames of 1/60 s and one more for nextFrame(): about 37 rounds in the measured 10 s,
      // against the 30 the test asks for.
      co_await waitSeconds(0.25);
      ++n.resumes;
      co_await nextFrame();
    }
  }
  BOXING_OPERATIONS;

  struct Counts {
    long updates = 0, fixedSteps = 0, lates = 0, ticks = 0, resumes = 0, stays = 0, keys = 0;
  } n;
};

const OpTable& Ticker::operations() const {
  // Built on the first call and kept, so later calls return the same table without building it
  // again.
  static const OpTable t = OpTable::of<Ticker>({{"Tick", &Ticker::Tick}});
  return t;
}

std::string busyScene() {
  std::string ui;
  for (int i = 0; i < 40; ++i) {
    std::string n = std::to_string(i);
    ui += std::string(i ? ", " : "") + R"({"name": "Panel)" + n + R"(", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, )" +
          std::to_string(i * 20 - 400) + R"(], "sizeDelta": [300, 18]},
      {"type": "Image", "color": "#223344", "fillAmount": 0.5},
      {"type": "Label", "text": "Line )" +
          n + R"("},
      {"type": "Button", "onClick": [{"target": "T0", "op": "Tick"}]}]})";
  }
  std::string tickers;
  // Positions go through x = 0 to 3, and circles of radius 1 one unit apart overlap; odd ones are
  // triggers, so contacts go on in every fixed step.
  for (int i = 0; i < 20; ++i) {
    std::string n = std::to_string(i);
    tickers += R"(, {"name": "T)" + n + R"(", "position": [)" + std::to_string(i % 4) + R"(, 0, 0],
      "components": [{"type": "Ticker", "follower": "F)" +
               n + R"("},
                     {"type": "Collider2D", "radius": 1, "isTrigger": )" +
               (i % 2 ? "true" : "false") + R"(}],
      "children": [{"name": "F)" +
               n + R"("}]})";
  }
  std::string animators;
  // The state names are 26 characters, longer than the inline buffers of the common std::string
  // versions, so a copy made at a state change would show up as an allocation.
  for (int i = 0; i < 6; ++i)
    animators +=
        R"(, {"name": "Boxer)" + std::to_string(i) + R"(", "components": [{"type": "Animator",
      "initialState": "AStateWithAVeryLongNameOne",
      "states": {"AStateWithAVeryLongNameOne": "short>AStateWithAVeryLongNameTwo",
                 "AStateWithAVeryLongNameTwo": "short>AStateWithAVeryLongNameOne",
                 "Idle": "idle"}}], "children": [{"name": "Arm"}]})";
  return R"({"objects": [
    {"name": "UI", "components": [{"type": "Canvas"},
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [)" +
         ui + R"(, {"name": "Knob", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 500], "sizeDelta": [100, 100]},
       {"type": "Image"}, {"type": "Draggable"}]}]},
    {"name": "Eye", "components": [{"type": "Camera"}, {"type": "Light"}]},
    {"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": true, "drag": 0.5},
       {"type": "MeshRenderer", "shape": "sphere"}, {"type": "Collider", "shape": "sphere", "isTrigger": true}]},
    {"name": "Floor", "components": [{"type": "Collider", "size": [10, 0.1, 10]}]},
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "song", "loop": true, "playOnAwake": true}]}
    )" + tickers +
         animators + R"(
  ]})";
}

TEST(FrameCostTest, ASteadyFrameAllocatesNothing) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  writeFile(dir.path(), "audio/clips.json", R"({"clips": {"song": {"length": 30}}})");
  writeFile(dir.path(), "animations/a.json", R"({"clips": {"idle": {"length": 1, "loop": true},
    "short": {"length": 0.3, "tracks": {"Arm": [{"t": 0, "r": [0, 0, 0]}, {"t": 0.3, "r": [0, 90, 0]}]}}}})");
  writeFile(dir.path(), "scenes/Busy.json", busyScene());

  store::SettingsStore store;
  EngineConfig config;
  config.assetsDir = dir.path().string();
  config.animatePoses = true;
  Engine eng(config, store);
  // The type has to be registered before the load, as a scene that names an unknown component is
  // refused.
  eng.registry().add<Ticker>("Ticker");
  eng.keepPlayedSounds = false;
  eng.loadSceneNow("Busy");

  // A pointer that holds the knob and drags it a little every frame.
  GameObject* knob = nullptr;
  for (auto& r : eng.roots())
    if (GameObject* k = r->findInChildren("Knob")) knob = k;
  ASSERT_NE(knob, nullptr);
  Vec2 at = knob->rectTransform()->worldRect().center();
  // No release is ever queued, so the knob stays held through warm-up and measurement.
  eng.input().queuePointerDown(at);

  const double frame = 1.0 / 60.0;
  // Drags the knob, and now and then presses the back key.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Two frames move it by 1 - 0.5 = 0.5, so 600 frames carry the knob 150 to the right and it
      // ends away from where it began.
      at.x += (i % 2) ? 1.0f : -0.5f;
      eng.input().queuePointerMove(at);
      // Down at i = 0, 120, 240, 360 and 480 of 600, hence the 5 key presses expected below; the
      // release one frame later makes the next press count as new.
      if (i % 120 == 0) eng.input().queueKeyDown(Key::Escape);
      if (i % 120 == 1) eng.input().queueKeyUp(Key::Escape);
      eng.step(frame);
    }
  };
  play(240);  // long enough for every buffer to settle

  Ticker* t = nullptr;
  for (Behaviour* b : eng.allComponents())
    if ((t = dynamic_cast<Ticker*>(b))) break;
  ASSERT_NE(t, nullptr);
  const Ticker::Counts before = t->n;
  Vec3 knobBefore = knob->transform().position();

  const int frames = 600;
  // Reset first, then raise the flag; it is lowered again before the count is read and before any
  // check, whose messages may allocate.
  g_allocations = 0;
  g_counting = true;
  auto start = std::chrono::steady_clock::now();
  play(frames);
  auto elapsed = std::chrono::steady_clock::now() - start;
  g_counting = false;
  long allocations = g_allocations;

  EXPECT_EQ(allocations, 0) << "heap allocations in " << frames << " steady frames";
  // The frames did their work: calls, waits, contacts, drags and animation all went on.
  EXPECT_EQ(t->n.updates - before.updates, frames);
  EXPECT_GE(t->n.fixedSteps - before.fixedSteps, 490);
  // 10 s hold 100 ticks of 0.1 s; the floor of 90 leaves room for ticks that come a little late.
  EXPECT_GE(t->n.ticks - before.ticks, 90);
  EXPECT_GE(t->n.resumes - before.resumes, 30);
  EXPECT_GT(t->n.stays - before.stays, 0);
  EXPECT_EQ(t->n.keys - before.keys, 5);
  EXPECT_NE(knob->transform().position(), knobBefore);
  Animator* anim = eng.find("Boxer0")->getComponent<Animator>();
  // Counted over warm-up too: 840 frames are 14 s, and the state comes round every 0.6 s, about 23
  // times.
  EXPECT_GT(anim->playCount("AStateWithAVeryLongNameTwo"), 20);
  double micros = std::chrono::duration<double, std::micro>(elapsed).count() / frames;
  std::printf("frame cost: %.1f microseconds (%zu components)\n", micros,
              eng.allComponents().size());
}

}  // namespace
