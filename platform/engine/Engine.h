#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/store/SettingsStore.h"

namespace engine {

class AudioDevice;
class AudioSource;
class Physics;
class UiEvents;

struct RenderSettings {
  float fogDensity = 0;
  Color fogColor{0.05f, 0.05f, 0.08f, 1};
  Color ambient{0.35f, 0.35f, 0.4f, 1};
};

// A sound an audio source started: kept for tests and the headless log of sounds.
struct PlayedSound {
  double time = 0;
  std::string object;
  std::string clip;
  float volume = 1;
};

struct EngineConfig {
  std::string assetsDir;      // folder with scenes/, templates/, audio/ ...
  uint64_t seed = 1;          // random numbers
  bool animatePoses = false;  // evaluate animation clips onto the parts' transforms
};

// The engine: one running scene, its objects and the frame loop. One engine exists at a time;
// behaviours reach it through Behaviour::engine() or Engine::current().
class Engine {
 public:
  Engine(EngineConfig config, store::SettingsStore& store);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // ---- frame loop ----
  // Runs one frame of `frameSeconds` real time (the window caps it, headless fixes it).
  void step(double frameSeconds);
  uint64_t frameCount() const { return frame_; }

  // ---- time ----
  double time() const { return time_; }  // game seconds at the start of this frame
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double realTime() const { return realTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static constexpr float kFixedStep = 0.02f;

  // ---- scenes ----
  // Replaces the running scene at the scene-load phase of this frame. Objects kept across loads
  // stay.
  void loadScene(std::string name);
  // Loads a scene at once, outside the frame loop (start of the program, tests).
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // Letters, digits and _ only: a name is joined into a path under the scenes folder.
  static bool isSceneName(std::string_view name);
  // Why the last load asked for during a frame was refused (the file's message), else empty. The
  // running scene stays; whether the program goes on is the program's choice.
  const std::string& sceneRefused() const { return sceneRefused_; }
  std::string scenePath(const std::string& name) const;
  void dontDestroyOnLoad(GameObject& o);

  // ---- objects ----
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const TemplateRef& t, GameObject* parent = nullptr);
  GameObject& instantiate(const TemplateRef& t, Vec3 position, Quat rotation);
  // Deferred to the end of the frame.
  void destroy(GameObject& o);
  // Find by name or tag: objects active in the scene only; by name the first in scene order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (Behaviour* b : allComponents())
      if (auto* t = dynamic_cast<T*>(b); t && b->gameObject().activeInHierarchy()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Every component of the running scene in scene order (cached between hierarchy changes).
  const std::vector<Behaviour*>& allComponents() const;
  // Those of exactly this class, not of classes derived from it, in scene order: what a frame
  // draws looks for a few cameras and lights among thousands of components.
  const std::vector<Behaviour*>& componentsOfExactType(const std::type_info& type) const;
  // A number that changes whenever a component comes or goes, or is switched on or off with
  // its object or by itself; never the same for two engines. A list of what is active can be
  // kept while it stays.
  uint64_t activity() const;

  // ---- services ----
  Log& log() { return log_; }
  void write(std::string text) { log_.write(time_, std::move(text)); }
  Random& random() { return random_; }
  Input& input() { return input_; }
  store::SettingsStore& store() { return store_; }
  AssetCatalog& assets() { return assets_; }
  ComponentRegistry& registry() { return registry_; }
  RenderSettings& renderSettings() { return renderSettings_; }
  Physics& physics() { return *physics_; }
  UiEvents& ui() { return *ui_; }
  const EngineConfig& config() const { return config_; }

  void setAudioDevice(AudioDevice* d) { audio_ = d; }
  AudioDevice* audioDevice() const { return audio_; }
  std::vector<PlayedSound>& playedSounds() { return played_; }
  bool keepPlayedSounds = true;

  // Called at the draw phase of every frame (the window's renderer).
  std::function<void(Engine&)> onDraw;
  // Opening an address in the system browser or store; the platform decides how.
  std::function<void(const std::string&)> onOpenUrl;
  void openUrl(const std::string& url);
  // This game's own page in the store, set by the front end from the publisher's settings;
  // empty when there is none.
  std::string ownStorePage;
  // Work from other threads, run at the start of the next frame.
  MainThreadQueue& mainThread() { return mainThread_; }
  // The wall clock, in seconds since 1970 (coordinated universal time). The system clock unless
  // `wallClockSource` is set, so tests and the command line can pick the day.
  int64_t wallClock() const;
  std::function<int64_t()> wallClockSource;
  // Asks the front end to end the program after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- used by Behaviour ----
  void schedule(Behaviour& b, std::string_view op, float delay);
  void cancel(Behaviour& b, std::string_view op);
  void cancelAll(Behaviour& b);
  bool pending(const Behaviour& b, std::string_view op) const;
  void addRoutine(Behaviour& b, Routine r);
  void stopRoutines(Behaviour& b);
  size_t pendingCallCount() const { return calls_.size(); }

  // Runs `f` for behaviour `b`, catching and logging what it throws.
  template <class F>
  void guarded(Behaviour* b, const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      reportError(b, what, e.what());
    } catch (...) {
      reportError(b, what, "unknown error");
    }
  }

  // ---- used by GameObject and the scene loader ----
  void onActiveChanged(GameObject& o);
  void onBehaviourEnabledChanged(Behaviour& b);
  void attachRoot(std::unique_ptr<GameObject> o);
  void hierarchyChanged(GameObject& where);
  void activateNew(GameObject& root);  // first activation of loaded or copied objects

 private:
  struct Call {
    int64_t due;  // in ticks of game time
    uint64_t seq;
    Behaviour* target;
    std::shared_ptr<bool> life;
    const OpTable::Entry* op;
    bool cancelled = false;
  };
  struct RunningRoutine {
    Behaviour* owner;
    std::shared_ptr<bool> life;
    Routine::Handle handle;
    bool dead = false;
    bool running = false;
  };

  void reportError(Behaviour* b, const char* what, const std::string& message);
  void refreshLists() const;
  void runStartups();
  void runFixedSteps();
  void runUpdates();
  void runLateUpdates();
  void runDelayedCalls();
  void runRoutines();
  void runDestroys();
  void runSceneLoad();
  void resumeRoutine(RunningRoutine& r);
  void activateTree(GameObject& o);
  void deactivateTree(GameObject& o, std::vector<Behaviour*>& disabled);
  void destroyNow(GameObject& o);
  void collectDestroyed(GameObject& o);
  void callOnEnable(Behaviour& b);
  void callOnDisable(Behaviour& b);
  void loadInto(const std::string& name);

  EngineConfig config_;
  store::SettingsStore& store_;
  Log log_;
  Random random_;
  Input input_;
  AssetCatalog assets_;
  ComponentRegistry registry_;
  RenderSettings renderSettings_;
  MainThreadQueue mainThread_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<UiEvents> ui_;
  AudioDevice* audio_ = nullptr;
  std::vector<PlayedSound> played_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::string sceneName_;
  std::optional<std::string> sceneToLoad_;
  std::string sceneRefused_;
  // With each object's life token: a handler may destroy an object already on its way out.
  std::vector<std::pair<GameObject*, std::shared_ptr<bool>>> toDestroy_;

  int64_t ticks_ = 0;  // game time, exactly (see Engine.cpp)
  double time_ = 0;
  double realTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double fixedAccumulator_ = 0;
  uint64_t frame_ = 0;
  bool quitRequested_ = false;

  std::vector<Call> calls_;
  std::vector<Call> dueNow_;
  size_t dueNext_ = 0;  // first call of dueNow_ that has not run yet
  uint64_t callSeq_ = 0;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<std::pair<Behaviour*, std::shared_ptr<bool>>> startQueue_;
  std::vector<std::pair<Behaviour*, std::shared_ptr<bool>>> startsDue_;  // this frame's

  void activityChanged() const;
  mutable uint64_t activity_ = 0;
  mutable bool hierarchyDirty_ = true;
  mutable std::vector<Behaviour*> all_;
  mutable std::unordered_map<std::type_index, std::vector<Behaviour*>> byType_;
  mutable std::vector<Behaviour*> updaters_;
  mutable std::vector<Behaviour*> fixedUpdaters_;
  mutable std::vector<Behaviour*> lateUpdaters_;
};

}  // namespace engine
