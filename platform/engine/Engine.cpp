/*
 * Runs the engine: a frame in fixed order, delayed calls, routines, the life calls of objects, and
 * scene changes. step() drives it all and moves the clocks last, so everything within a frame
 * reads the same time. Creation, switching and scene loads all end in onActiveChanged, which
 * decides whether Awake, OnEnable or OnDisable is due, while Start is queued for a later step.
 * Destruction is queued by destroy() and carried out by destroyNow(). Queued work holds a life
 * token beside its raw pointer, and the token must be checked before the pointer is used. Changes
 * to the tree mark its root stale, and refreshLists rebuilds the component lists when they are
 * next needed.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/Audio.h"
#include "platform/engine/Components.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Ui.h"
#include "platform/store/SettingsStore.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;

// Game time counts whole ticks of 1/705600000 s: the frame time of every usual rate (24, 25, 30,
// 48, 50, 60, 90, 100, 120, 144, 240 fps) and every delay to the 10 microseconds is a whole
// number of them, so calls meant to fall due together compare equal. Double seconds were rejected:
// a float delay plus a sum of frame times lands a few units of the last place off, and the later
// call could run first.
constexpr int64_t kTicksPerSecond = 705600000;
// 7056 ticks, a whole number, so a delay rounded to 10 us converts without a remainder.
constexpr int64_t kTicksPer10us = kTicksPerSecond / 100000;

// Delays come as floats from behaviour code (0.3f is 0.30000001...): rounded to 10 us first,
// they are the decimal the code meant.
int64_t delayTicks(float seconds) {
  // Written as a negated test so that NaN gives 0 as well, like a negative delay.
  if (!(seconds > 0)) return 0;
  // The cap keeps the result within 64 bits: 1e9 s is about 7.06e17 ticks. It also takes care of
  // infinity.
  const double clamped = std::min(static_cast<double>(seconds), 1e9);
  // 0.3f times 1e5 rounds to 30000, giving 211680000 ticks, exactly 18 frames of 11760000 ticks at
  // 60 fps.
  return std::llround(clamped * 1e5) * kTicksPer10us;
}
}  // namespace

namespace detail {
double routineGameTime() { return Engine::current().time(); }
double routineRealTime() { return Engine::current().realTime(); }
uint64_t routineFrame() { return Engine::current().frameCount(); }
}  // namespace detail

Engine::Engine(EngineConfig config, store::SettingsStore& store)
    : config_(std::move(config)),
      store_(store),
      random_(config_.seed),
      physics_(std::make_unique<Physics>(*this)),
      ui_(std::make_unique<UiEvents>(*this)) {
  // Checked before g_current is set, so a refused second engine leaves the first one current.
  if (g_current) throw std::logic_error("only one engine may exist at a time");
  g_current = this;
  registerEngineComponents(registry_);
  try {
    if (!config_.assetsDir.empty()) loadCatalogues(*this, config_.assetsDir);
  } catch (...) {
    // No destructor runs for an engine that was never made: it must not stay the current one.
    g_current = nullptr;
    throw;
  }
}

Engine::~Engine() {
  // destroyNow erases from roots_, so the roots are copied out before any is destroyed.
  std::vector<GameObject*> all;
  for (auto& r : roots_) all.push_back(r.get());
  for (GameObject* o : all) destroyNow(*o);
  // A coroutine handle does not free its frame by itself; what is left must be destroyed by hand.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  // Comes after the objects' OnDisable and OnDestroy, so settings changed there are part of this
  // commit. g_current is cleared last, as those calls may still ask for the current engine.
  store_.commit();
  g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- frame loop

void Engine::step(double frameSeconds) {
  unscaledDeltaTime_ = static_cast<float>(frameSeconds);
  // Scaled time drives behaviours and fixed steps; with timeScale 0 it is 0 while the unscaled
  // value keeps going.
  deltaTime_ = static_cast<float>(frameSeconds * timeScale_);

  // Only start-ups queued before this frame run in it: work posted from other threads and a
  // button's click below may switch objects on, and their Start waits for the next frame like
  // any other.
  startsDue_.swap(startQueue_);
  mainThread_.run([this](std::function<void()>& w) { guarded(nullptr, "posted work", w); });
  // Follows the posted work, so input queued by that work is applied in this same frame.
  input_.beginFrame();
  ui_->dispatch();
  runStartups();
  runFixedSteps();
  runUpdates();
  runDelayedCalls();
  runRoutines();
  runLateUpdates();
  runDestroys();
  runSceneLoad();
  // A second pass, because life calls made during the scene load may have queued more objects.
  runDestroys();
  store_.commit();
  if (onDraw) onDraw(*this);

  // The frame's length is rounded to whole ticks before it is added, so no error builds up between
  // equal frames: 1/60 s adds 11760000 every time.
  ticks_ += std::llround(frameSeconds * timeScale_ * kTicksPerSecond);
  time_ = static_cast<double>(ticks_) / kTicksPerSecond;
  realTime_ += frameSeconds;
  ++frame_;
}

void Engine::runStartups() {
  for (auto& [b, life] : startsDue_) {
    // The token turns false when the object dies, so it is read before b is touched.
    if (!*life) continue;
    // Cleared even when Start is not run below; otherwise callOnEnable would never queue this
    // behaviour again.
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // queued again at its next OnEnable
    // Set before the call, so switching off and on within Start does not queue a second one.
    b->started_ = true;
    guarded(b, "Start", [b = b] { b->Start(); });  // clang 14 cannot capture a binding
  }
  startsDue_.clear();
}

void Engine::runFixedSteps() {
  // The remainder carries over to later frames. A step of 0.02 s with frames of 0.05 s, for
  // example, would give 2 steps, then 3.
  fixedAccumulator_ += deltaTime_;
  // The epsilon lets a sum that falls a hair short through rounding still count as a full step.
  while (fixedAccumulator_ >= kFixedStep - kTimeEpsilon) {
    fixedAccumulator_ -= kFixedStep;
    physics_->step(kFixedStep);
    refreshLists();
    static thread_local std::vector<Behaviour*> list;
    // Walks a copy, because a FixedUpdate that changes the tree and then asks for components makes
    // refreshLists rewrite fixedUpdaters_.
    list.assign(fixedUpdaters_.begin(), fixedUpdaters_.end());
    for (Behaviour* b : list) {
      if (!b->alive() || !b->started_ || !b->isActiveAndEnabled()) continue;
      guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
    }
  }
}

void Engine::runUpdates() {
  refreshLists();
  static thread_local std::vector<Behaviour*> list;
  list.assign(updaters_.begin(), updaters_.end());
  for (Behaviour* b : list) {
    // Tested at the moment of the call, so a behaviour switched off by an earlier Update in this
    // pass is skipped. Those added during the pass are not in the copy and wait for the next
    // frame.
    if (!b->started_ || !b->enabled_ || !b->owner_->activeInHierarchy_) continue;
    guarded(b, "Update", [b] { b->Update(); });
  }
}

// Comes after updates, delayed calls and routines, so it works on the state those leave behind.
void Engine::runLateUpdates() {
  refreshLists();
  static thread_local std::vector<Behaviour*> list;
  list.assign(lateUpdaters_.begin(), lateUpdaters_.end());
  for (Behaviour* b : list) {
    if (!b->started_ || !b->enabled_ || !b->owner_->activeInHierarchy_) continue;
    guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
  }
}

// ---------------------------------------------------------------- delayed calls

void Engine::schedule(Behaviour& b, std::string_view op, float delay) {
  const OpTable::Entry* e = b.operations().find(op);
  // The name is checked when the call is scheduled, not when it falls due. Operations that take
  // text are refused too, since a delayed call has none to pass.
  if (!e || e->takesText) {
    write("invoke: " + b.typeName() + " has no operation '" + std::string(op) + "'");
    return;
  }
  // On its way out: the call would outlive its target.
  if (b.gameObject().tearingDown_) return;
  // The table entry is kept by pointer, so the table that operations() returns must stay in place
  // while the call waits.
  calls_.push_back(Call{ticks_ + delayTicks(delay), callSeq_++, &b, b.lifeToken(), e});
}

// Waiting calls are erased. Those already moved to dueNow_ are flagged instead, because
// runDelayedCalls may be walking that list by index.
void Engine::cancel(Behaviour& b, std::string_view op) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == &b && c.op->name == op; });
  for (Call& c : dueNow_)
    if (c.target == &b && c.op->name == op) c.cancelled = true;
}

void Engine::cancelAll(Behaviour& b) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == &b; });
  for (Call& c : dueNow_)
    if (c.target == &b) c.cancelled = true;
}

bool Engine::pending(const Behaviour& b, std::string_view op) const {
  for (const Call& c : calls_)
    if (c.target == &b && c.op->name == op) return true;
  // Due in this frame and not yet run: still pending.
  for (size_t i = dueNext_; i < dueNow_.size(); ++i) {
    const Call& c = dueNow_[i];
    if (!c.cancelled && c.target == &b && c.op->name == op) return true;
  }
  return false;
}

void Engine::runDelayedCalls() {
  if (calls_.empty()) return;
  // Calls scheduled while these run wait for the next frame, even with delay 0.
  const uint64_t limit = callSeq_;
  dueNow_.clear();
  for (size_t i = 0; i < calls_.size();) {
    const Call& c = calls_[i];
    if (c.seq < limit && c.due <= ticks_) {
      dueNow_.push_back(c);
      // The last call fills the gap, so i stays put to look at it next. The order this upsets is
      // restored for due calls by the sort below.
      calls_[i] = std::move(calls_.back());
      calls_.pop_back();
    } else {
      ++i;
    }
  }
  if (dueNow_.empty()) return;
  // Earlier due times run first, and equal ones in the order they were scheduled. No two calls
  // share a seq, so the order is fully determined.
  std::sort(dueNow_.begin(), dueNow_.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // The list stays put while calls run: cancel() only flags entries in it.
  for (size_t i = 0; i < dueNow_.size(); ++i) {
    // Moved on before the call runs, so an operation that asks isInvoking about itself does not
    // count its own current run.
    dueNext_ = i + 1;
    Call& c = dueNow_[i];
    // An earlier call in this pass may have cancelled this one or destroyed its target.
    if (c.cancelled || !*c.life) continue;
    Behaviour* b = c.target;
    const OpTable::Entry* op = c.op;
    guarded(b, op->name.c_str(), [b, op] { op->run(*b, std::string()); });
  }
  dueNow_.clear();
  dueNext_ = 0;
}

// ---------------------------------------------------------------- routines

void Engine::addRoutine(Behaviour& b, Routine r) {
  // From here the coroutine frame belongs to the engine: each way out must either destroy it or
  // store it in routines_.
  Routine::Handle h = r.release();
  if (!h) return;
  if (!b.gameObject().activeInHierarchy()) {
    write("routine not started: '" + b.gameObject().name() + "' is not active");
    h.destroy();
    return;
  }
  auto rr = std::make_unique<RunningRoutine>();
  rr->owner = &b;
  rr->life = b.lifeToken();
  rr->handle = h;
  // The entry lives on the heap, so this reference holds even if the routine starts others and
  // routines_ grows.
  RunningRoutine& ref = *rr;
  routines_.push_back(std::move(rr));
  // The first stretch, up to the first wait, runs at once inside the caller's startRoutine.
  resumeRoutine(ref);
}

void Engine::resumeRoutine(RunningRoutine& r) {
  // While this is set, stopRoutines only marks the routine dead. A routine that stops itself would
  // otherwise free the frame it is running in; the frame is freed below, once it has suspended.
  r.running = true;
  r.handle.resume();
  r.running = false;
  auto& p = r.handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      reportError(r.owner, "routine", e.what());
    } catch (...) {
      reportError(r.owner, "routine", "unknown error");
    }
    r.dead = true;
  }
  if (r.handle.done()) r.dead = true;
  if (r.dead && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

void Engine::stopRoutines(Behaviour& b) {
  for (auto& r : routines_) {
    if (r->owner != &b || r->dead) continue;
    r->dead = true;
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

void Engine::runRoutines() {
  if (routines_.empty()) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.dead) continue;
    // A routine on an inactive object is ended, not paused, and does not resume when the object
    // comes back. Disabling just the component does not end it, as only the object's state is
    // tested.
    if (!*r.life || !r.owner->gameObject().activeInHierarchy()) {
      r.dead = true;
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    const RoutineWait& w = r.handle.promise().wait;
    bool ready = false;
    // Each kind needs a frame later than the one that set the wait. A wait of 0 seconds thus still
    // lasts one frame, and a routine started during this loop is not resumed twice in it.
    switch (w.kind) {
      case RoutineWait::Kind::GameSeconds:
        ready = w.setInFrame < frame_ && time_ + kTimeEpsilon >= w.until;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = w.setInFrame < frame_ && realTime_ + kTimeEpsilon >= w.until;
        break;
      case RoutineWait::Kind::NextFrame:
      case RoutineWait::Kind::None:
        ready = w.setInFrame < frame_;
        break;
      case RoutineWait::Kind::Until:
        // An empty condition counts as met, so it acts like a wait for the next frame.
        ready = w.setInFrame < frame_ && (!w.ready || w.ready());
        break;
    }
    if (ready) resumeRoutine(r);
  }
  // Dead entries stay until the loop is over, so that the indexes above remain valid.
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) { return r->dead; });
}

// ---------------------------------------------------------------- activation

void Engine::callOnEnable(Behaviour& b) {
  // Set before the call, so an OnEnable that switches its own component off still gets the
  // matching OnDisable.
  b.onEnableCalled_ = true;
  // Switching off and on several times before the next step leaves one entry in the queue, and a
  // started behaviour gets none.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b, b.lifeToken());
  }
  guarded(&b, "OnEnable", [&b] { b.OnEnable(); });
}

void Engine::callOnDisable(Behaviour& b) {
  // Cleared first, so switching things again from within OnDisable does not call it twice.
  b.onEnableCalled_ = false;
  guarded(&b, "OnDisable", [&b] { b.OnDisable(); });
}

// Goes through the object's components, then its children. Each component gets Awake and OnEnable
// before the next one gets its Awake, so a later sibling may not be awake yet.
void Engine::activateTree(GameObject& o) {
  o.activeInHierarchy_ = true;
  activityChanged();
  // Loops by index and rereads the size, since Awake or OnEnable may add components while it runs.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;  // a call switched it off again
    Behaviour* b = o.components_[i].get();
    if (!b->awoken_) {
      b->awoken_ = true;
      guarded(b, "Awake", [b] { b->Awake(); });
    }
    // Tested again after Awake, which may have switched the component or the object off, or
    // already led to OnEnable.
    if (b->enabled_ && o.activeInHierarchy_ && !b->onEnableCalled_) callOnEnable(*b);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) {
    if (!o.activeInHierarchy_) return;
    GameObject* c = o.children_[i].get();
    // Children switched off by themselves are left alone with all below them. One already active,
    // such as a child created by a parent's Awake, is not activated twice.
    if (c->activeSelf_ && !c->activeInHierarchy_) activateTree(*c);
  }
}

// Only marks and collects: the whole subtree is inactive before the caller makes the first
// OnDisable call.
void Engine::deactivateTree(GameObject& o, std::vector<Behaviour*>& disabled) {
  o.activeInHierarchy_ = false;
  activityChanged();
  for (auto& c : o.components_) disabled.push_back(c.get());
  for (auto& ch : o.children_)
    if (ch->activeInHierarchy_) deactivateTree(*ch, disabled);
}

// Compares the state the object should have with the one it has, and does nothing when they agree.
// An object is active when its own switch is on, it is in the scene and its parent, if any, is
// active.
void Engine::onActiveChanged(GameObject& o) {
  bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : o.inScene_;
  bool shouldBe = o.activeSelf_ && parentActive && o.inScene_;
  if (shouldBe == o.activeInHierarchy_) return;
  if (shouldBe) {
    activateTree(o);
  } else {
    std::vector<Behaviour*> list;
    deactivateTree(o, list);
    for (Behaviour* b : list) {
      stopRoutines(*b);
      if (b->onEnableCalled_) callOnDisable(*b);
    }
  }
}

void Engine::onBehaviourEnabledChanged(Behaviour& b) {
  activityChanged();
  // Under an inactive object just the flag changes; activateTree reads it when the object comes
  // on.
  if (!b.owner_->activeInHierarchy_) return;
  if (b.enabled_ && !b.onEnableCalled_) {
    // Happens when an earlier component's Awake enables this one before activateTree has reached
    // it.
    if (!b.awoken_) {
      b.awoken_ = true;
      guarded(&b, "Awake", [&b] { b.Awake(); });
    }
    callOnEnable(b);
  } else if (!b.enabled_ && b.onEnableCalled_) {
    callOnDisable(b);
  }
}

// Makes no life calls. The whole tree must be marked as in the scene before onActiveChanged, which
// treats anything else as inactive.
void Engine::attachRoot(std::unique_ptr<GameObject> o) {
  std::vector<GameObject*> stack{o.get()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->inScene_ = true;
    for (auto& c : g->children_) stack.push_back(c.get());
  }
  o->listedStale_ = true;
  roots_.push_back(std::move(o));
  hierarchyDirty_ = true;
}

void Engine::activateNew(GameObject& root) { onActiveChanged(root); }

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *o;
  if (parent) {
    o->parent_ = parent;
    o->inScene_ = parent->inScene_;
    parent->children_.push_back(std::move(o));
    hierarchyChanged(*parent);
  } else {
    attachRoot(std::move(o));
  }
  onActiveChanged(ref);
  return ref;
}

GameObject& Engine::instantiate(const TemplateRef& t, GameObject* parent) {
  if (!t) throw MissingReference("instantiate: empty template");
  std::unique_ptr<GameObject> o = SceneLoader(*this).buildTemplate(*t);
  GameObject& ref = *o;
  if (parent) {
    o->parent_ = parent;
    std::vector<GameObject*> stack{o.get()};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // The new tree takes its parent's state: under a parent outside the scene it gets no Awake
      // yet.
      g->inScene_ = parent->inScene_;
      for (auto& c : g->children_) stack.push_back(c.get());
    }
    parent->children_.push_back(std::move(o));
    hierarchyChanged(*parent);
  } else {
    attachRoot(std::move(o));
  }
  // If the object ends up active, its Awake and OnEnable run before this call returns, and Start
  // waits for a later step.
  onActiveChanged(ref);
  return ref;
}

GameObject& Engine::instantiate(const TemplateRef& t, Vec3 position, Quat rotation) {
  if (!t) throw MissingReference("instantiate: empty template");
  std::unique_ptr<GameObject> o = SceneLoader(*this).buildTemplate(*t);
  // Placed before activation, so Awake already sees the final position and rotation.
  o->transform().setLocalPosition(position);
  o->transform().setLocalRotation(rotation);
  GameObject& ref = *o;
  attachRoot(std::move(o));
  onActiveChanged(ref);
  return ref;
}

void Engine::destroy(GameObject& o) {
  // A second request for the same object is ignored, so it is queued once.
  if (o.pendingDestroy_) return;
  o.pendingDestroy_ = true;
  toDestroy_.emplace_back(&o, o.lifeToken());
}

void Engine::collectDestroyed(GameObject& o) {
  for (auto& c : o.components_) {
    Behaviour* b = c.get();
    stopRoutines(*b);
    cancelAll(*b);
    // A component that was never active had no Awake and gets no OnDestroy either.
    if (b->awoken_) guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
  }
  for (auto& ch : o.children_) collectDestroyed(*ch);
}

void Engine::destroyNow(GameObject& o) {
  // A shared copy of the token, still readable after the object itself is gone.
  auto life = o.lifeToken();
  // The whole subtree first: a child's OnDestroy may schedule a call on its parent.
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->tearingDown_ = true;
    for (auto& c : g->children_) stack.push_back(c.get());
  }
  // All OnDisable calls in the subtree come before the first OnDestroy.
  if (o.activeInHierarchy_) {
    std::vector<Behaviour*> list;
    deactivateTree(o, list);
    for (Behaviour* b : list) {
      stopRoutines(*b);
      if (b->onEnableCalled_) callOnDisable(*b);
    }
  }
  if (!*life) return;  // an OnDisable destroyed it already
  collectDestroyed(o);
  if (!*life) return;
  if (o.parent_) {
    // Done while the parent link still stands, as the root to mark stale is found by climbing it.
    hierarchyChanged(*o.parent_);
    auto& sib = o.parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == &o; });
    if (it != sib.end()) {
      // Taken out of the list before it dies, so its destructor runs when the list no longer holds
      // it.
      std::unique_ptr<GameObject> doomed = std::move(*it);
      sib.erase(it);
    }
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; });
    if (it != roots_.end()) {
      std::unique_ptr<GameObject> doomed = std::move(*it);
      roots_.erase(it);
    }
  }
  // The other roots' stored lists remain right, so none is marked stale; just the combined lists
  // are rebuilt.
  hierarchyDirty_ = true;
}

void Engine::runDestroys() {
  // Repeats until nothing is left, because an OnDestroy may queue further objects. The token skips
  // those that went with a parent in the meantime.
  while (!toDestroy_.empty()) {
    std::vector<std::pair<GameObject*, std::shared_ptr<bool>>> list;
    list.swap(toDestroy_);
    for (auto& [o, life] : list)
      if (*life) destroyNow(*o);
  }
}

void Engine::dontDestroyOnLoad(GameObject& o) {
  if (o.parent_) {
    // Only whole roots survive a load; a child is taken out of its parent first, staying
    // where it is in the world.
    Vec3 position = o.transform().position();
    Quat rotation = o.transform().rotation();
    hierarchyChanged(*o.parent_);
    auto& sib = o.parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == &o; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    sib.erase(it);
    owned->parent_ = nullptr;
    owned->listedStale_ = true;
    roots_.push_back(std::move(owned));
    hierarchyDirty_ = true;
    // For a root, local and world pose are the same, so the saved world values are written back as
    // local ones. Objects with a rect transform keep theirs unchanged.
    if (!o.rectTransform()) {
      o.transform().setLocalPosition(position);
      o.transform().setLocalRotation(rotation);
    }
    // A root is active by its own switch alone now.
    onActiveChanged(o);
  }
  o.kept_ = true;
}

namespace {
// Searches depth first, the object before its children. An inactive object hides everything below
// it.
GameObject* findIn(GameObject& o, std::string_view name, bool byTag) {
  if (!o.activeInHierarchy()) return nullptr;
  if ((byTag ? o.tag() : o.name()) == name) return &o;
  for (auto& c : o.children())
    if (GameObject* f = findIn(*c, name, byTag)) return f;
  return nullptr;
}
}  // namespace

GameObject* Engine::find(std::string_view name) const {
  for (auto& r : roots_)
    if (GameObject* f = findIn(*r, name, false)) return f;
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  if (tag.empty()) return nullptr;
  for (auto& r : roots_)
    if (GameObject* f = findIn(*r, tag, true)) return f;
  return nullptr;
}

// The returned list is rewritten in place after a change to the tree, so copy it before creating
// or destroying objects while walking it.
const std::vector<Behaviour*>& Engine::allComponents() const {
  refreshLists();
  return all_;
}

// Matches the exact class: objects of a derived class are listed under their own type.
const std::vector<Behaviour*>& Engine::componentsOfExactType(const std::type_info& type) const {
  static const std::vector<Behaviour*> none;
  refreshLists();
  auto it = byType_.find(type);
  return it == byType_.end() ? none : it->second;
}

namespace {
std::atomic<uint64_t> activityCount{0};  // over all engines
}  // namespace

void Engine::activityChanged() const { activity_ = ++activityCount; }

uint64_t Engine::activity() const {
  // A change to the tree still waiting to be listed counts as activity, so it is taken in before
  // the number is read.
  refreshLists();
  if (activity_ == 0) activityChanged();
  return activity_;
}

// Marks just the root, since lists are stored per root and a whole tree is walked again at a time.
void Engine::hierarchyChanged(GameObject& where) {
  GameObject* root = &where;
  while (root->parent_) root = root->parent_;
  root->listedStale_ = true;
  hierarchyDirty_ = true;
}

void Engine::refreshLists() const {
  if (!hierarchyDirty_) return;
  hierarchyDirty_ = false;
  activityChanged();
  all_.clear();
  // The lists keep their room: objects come and go with every punch.
  for (auto& [type, list] : byType_) list.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  lateUpdaters_.clear();
  constexpr uint8_t kUpdate = 1, kFixed = 2, kLate = 4;
  std::vector<GameObject*> stack;
  for (auto& root : roots_) {
    // Only a tree that changed is walked again: most of a scene's thousands of objects lie in
    // screens not shown, and walking them all costs a frame milliseconds in cache misses.
    if (root->listedStale_) {
      root->listedStale_ = false;
      root->listed_.clear();
      stack.assign(1, root.get());
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
          Behaviour* b = c.get();
          const uint8_t hooks = (b->hooks_.update ? kUpdate : 0) |
                                (b->hooks_.fixedUpdate ? kFixed : 0) |
                                (b->hooks_.lateUpdate ? kLate : 0);
          // Stores a pointer to the type's list, which is why byType_ entries are emptied above
          // but not erased.
          root->listed_.push_back({b, &byType_[typeid(*b)], hooks});
        }
        // Pushed in reverse so they pop in order: the parent, its first child with all below it,
        // then the second.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
          stack.push_back(it->get());
      }
    }
    for (const GameObject::Listed& l : root->listed_) {
      all_.push_back(l.component);
      l.sameType->push_back(l.component);
      if (l.hooks & kUpdate) updaters_.push_back(l.component);
      if (l.hooks & kFixed) fixedUpdaters_.push_back(l.component);
      if (l.hooks & kLate) lateUpdaters_.push_back(l.component);
    }
  }
  physics_->invalidate();
}

// ---------------------------------------------------------------- scenes

std::string Engine::scenePath(const std::string& name) const {
  return (std::filesystem::path(config_.assetsDir) / "scenes" / (name + ".json")).string();
}

// Only notes the name; the load comes near the end of the frame, and a later request in the same
// frame replaces this one.
void Engine::loadScene(std::string name) { sceneToLoad_ = std::move(name); }

bool Engine::isSceneName(std::string_view name) {
  if (name.empty()) return false;
  // isalnum is undefined for negative values, so bytes are read as unsigned. The name becomes part
  // of a path: Level_2 passes, ../Level_2 does not.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

void Engine::loadInto(const std::string& name) {
  if (!isSceneName(name))
    throw SceneError("'" + name + "' is not a scene name (letters, digits and _ only)");
  // Build the new scene apart first: a refused file leaves the running scene as it was.
  BuiltScene built = SceneLoader(*this).buildSceneFile(scenePath(name), "scenes/" + name + ".json");
  std::vector<GameObject*> old;
  for (auto& r : roots_)
    if (!r->kept_) old.push_back(r.get());
  for (GameObject* o : old) destroyNow(*o);
  // Set between the two scenes: the old objects' OnDestroy still sees the old name, and the new
  // ones' Awake the new one.
  sceneName_ = name;
  std::vector<GameObject*> fresh;
  // A scene without settings keeps the fog density already in force.
  if (built.hasSettings) renderSettings_.fogDensity = built.fogDensity;
  for (auto& r : built.roots) {
    fresh.push_back(r.get());
    attachRoot(std::move(r));
  }
  // Every root is attached before the first wakes, though find() still passes over those not yet
  // active.
  for (GameObject* o : fresh) activateNew(*o);
}

// Loads at once, and a refusal reaches the caller as a SceneError, where runSceneLoad logs it
// instead.
void Engine::loadSceneNow(const std::string& name) { loadInto(name); }

void Engine::runSceneLoad() {
  if (!sceneToLoad_) return;
  std::string name = std::move(*sceneToLoad_);
  // Cleared before loading, so a scene whose Awake asks for another load has that request kept for
  // the next frame.
  sceneToLoad_.reset();
  // A refused file leaves the running scene as it was; the frame goes on.
  try {
    loadInto(name);
  } catch (const SceneError& e) {
    sceneRefused_ = e.what();
    write("scene '" + name + "' refused: " + e.what());
  }
}

int64_t Engine::wallClock() const {
  if (wallClockSource) return wallClockSource();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Engine::openUrl(const std::string& url) {
  if (onOpenUrl)
    onOpenUrl(url);
  else
    write("open url: " + url);
}

// b is null for work that belongs to no behaviour, such as posted work; the message then names
// just the task.
void Engine::reportError(Behaviour* b, const char* what, const std::string& message) {
  std::string who =
      b ? b->typeName() + "." + what + " on '" + b->gameObject().name() + "'" : std::string(what);
  write("error in " + who + ": " + message);
}

// ---------------------------------------------------------------- Log, Registry

void Log::write(double time, std::string text) {
  LogEntry e{time, std::move(text)};
  // The sink gets the entry before it is moved away, and gets it whether or not entries are kept.
  if (sink) sink(e);
  if (keep) entries_.push_back(std::move(e));
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

// Counts entries whose whole text is equal, not those that merely contain it. With keep off,
// nothing is found.
int Log::count(std::string_view text) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.text == text) ++n;
  return n;
}

double Log::firstTime(std::string_view text) const {
  for (auto& e : entries_)
    if (e.text == text) return e.time;
  // No match gives -1.
  return -1;
}

std::unique_ptr<Behaviour> ComponentRegistry::create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  // An unknown name gives null rather than an error, so the caller must check.
  if (it == factories_.end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::has(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

// refreshLists copies the hooks when it walks a tree, so they must be set before the component is
// first listed.
void ComponentRegistry::setHooks(Behaviour& b, Hooks h) { b.hooks_ = h; }

}  // namespace engine
