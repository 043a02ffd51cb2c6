#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

// Plays named states. Each state names a clip and, optionally, the state that follows when a
// clip that does not loop has ended.
class Animator : public Behaviour {
 public:
  // state name -> "clip" or "clip>next state"
  std::map<std::string, std::string> states;
  std::string initialState;

  void describe(Fields& f) override;
  void Awake() override;
  // Switched on again, it starts over from its initial state: a cut-scene plays from its start
  // each time it is shown, not from wherever it was when it was hidden. A state asked for
  // while it was off is kept.
  void OnEnable() override;
  void Update() override;

  // Playing the state that is already playing leaves it running.
  void play(const std::string& state);
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  bool hasState(const std::string& s) const { return states.count(s) > 0; }

  // The first reference of the states that leads nowhere (a clip or next state that does not
  // exist, an initial state that is not one of them): the field it is written in and what is
  // wrong. The scene loader refuses an animator that has one.
  struct BrokenReference {
    const char* field;
    std::string problem;
  };
  std::optional<BrokenReference> brokenReference(const AssetCatalog& assets) const;

  // Recent play requests, oldest first (bounded), and how often each state was asked for.
  const std::vector<std::string>& history() const;
  int playCount(const std::string& state) const;

  // Applies the current pose to the parts (window mode; tests may call it).
  void applyPose();

 private:
  struct Resolved {
    AnimationClipRef clip;
    std::string next;
  };
  const Resolved* resolve(const std::string& state);
  std::map<std::string, Resolved> resolved_;
  std::map<std::string, int> counts_;
  std::string current_;
  float time_ = 0;
  float speed_ = 1;
  bool playedWhileOff_ = false;
  // The last requests as pointers to counts_'s keys (map keys stay put): a play allocates
  // nothing once its state was asked for. history() spells them out on demand.
  static constexpr size_t kHistory = 256;
  std::array<const std::string*, kHistory> recent_{};
  size_t recentStart_ = 0;
  size_t recentSize_ = 0;
  mutable std::vector<std::string> history_;
  struct Rest {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    float alpha = 1;  // the image's own opacity
  };
  std::map<std::string, Rest> rest_;  // parts' poses before any clip touched them
};

}  // namespace engine
