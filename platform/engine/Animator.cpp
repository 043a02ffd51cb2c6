/*
 * Runs a small state machine over named clips and poses the object's parts from them. play() picks
 * the state and Update() advances its time, follows the next state when a clip that does not loop
 * ends, and calls applyPose() if the configuration asks for poses. resolve() parses a state's text
 * once and caches the result, while rest_ keeps each part's pose from before its first track, as
 * the fallback for channels without keys.
 */
#include "platform/engine/Animator.h"

#include <algorithm>

#include "platform/engine/Engine.h"

#include <utility>
#include "platform/engine/Ui.h"

namespace engine {

void Animator::describe(Fields& f) {
  FIELD(states);
  FIELD(initialState);
}

std::optional<Animator::BrokenReference> Animator::brokenReference(
    const AssetCatalog& assets) const {
  for (const auto& [state, value] : states) {
    // Without an arrow, substr(0, npos) takes the whole text as the clip. Both halves may be
    // empty; only a name that is given has to exist.
    const auto arrow = value.find('>');
    const std::string clip = value.substr(0, arrow);
    if (!clip.empty() && !assets.animation(clip))
      return BrokenReference{"states",
                             "state '" + state + "' names an unknown clip '" + clip + "'"};
    if (arrow == std::string::npos) continue;
    const std::string next = value.substr(arrow + 1);
    if (!next.empty() && !hasState(next))
      return BrokenReference{"states",
                             "state '" + state + "' names an unknown next state '" + next + "'"};
  }
  if (!initialState.empty() && !hasState(initialState))
    return BrokenReference{"initialState", "no state '" + initialState + "'"};
  return std::nullopt;
}

void Animator::Awake() {
  // A state already chosen by an earlier play() wins over the initial one.
  if (!initialState.empty() && current_.empty()) play(initialState);
}

void Animator::OnEnable() {
  // Not counted as a request: nobody asked for it, the animator only goes back to its start.
  if (std::exchange(playedWhileOff_, false)) return;
  if (initialState.empty() || !hasState(initialState)) return;
  current_ = initialState;
  time_ = 0;
}

// Splits "walk>idle" into the clip walk and the next state idle. The entry is kept for good, even
// when the clip was not found, so later edits to a state already resolved have no effect. Null
// means the state is not in the table.
const Animator::Resolved* Animator::resolve(const std::string& state) {
  auto it = resolved_.find(state);
  if (it != resolved_.end()) return &it->second;
  auto st = states.find(state);
  if (st == states.end()) return nullptr;
  Resolved r;
  const std::string& v = st->second;
  auto arrow = v.find('>');
  std::string clipName = v.substr(0, arrow);
  if (arrow != std::string::npos) r.next = v.substr(arrow + 1);
  if (!clipName.empty()) r.clip = engine().assets().animation(clipName);
  return &resolved_.emplace(state, std::move(r)).first->second;
}

// Every request is counted and recorded, even for the state already playing or one that does not
// exist. An unknown state still becomes the current one; it resolves to null, so it neither poses
// anything nor moves on.
void Animator::play(const std::string& state) {
  auto counted = counts_.try_emplace(state, 0).first;
  ++counted->second;
  const std::string& name = counted->first;
  if (recentSize_ < kHistory) {
    recent_[(recentStart_ + recentSize_++) % kHistory] = &name;
  } else {
    // The ring is full, so the oldest slot is overwritten and the start moves on: request 257
    // lands in slot 0 and the oldest is then in slot 1.
    recent_[recentStart_] = &name;
    recentStart_ = (recentStart_ + 1) % kHistory;
  }
  if (!isActiveAndEnabled()) playedWhileOff_ = true;
  if (state == current_) return;
  if (!hasState(state))
    engine().write("animator '" + gameObject().name() + "' has no state '" + state + "'");
  current_ = state;
  time_ = 0;
}

// Rebuilds one shared buffer, so the returned reference shows new contents after the next call.
const std::vector<std::string>& Animator::history() const {
  history_.clear();
  for (size_t i = 0; i < recentSize_; ++i)
    history_.push_back(*recent_[(recentStart_ + i) % kHistory]);
  return history_;
}

int Animator::playCount(const std::string& state) const {
  auto it = counts_.find(state);
  return it == counts_.end() ? 0 : it->second;
}

void Animator::Update() {
  if (current_.empty()) return;
  time_ += engine().deltaTime() * speed_;
  const Resolved* r = resolve(current_);
  if (r && r->clip && !r->clip->loop && time_ >= r->clip->length && !r->next.empty()) {
    // r points into resolved_, which play() leaves alone: no copy of the name needed.
    float over = time_ - r->clip->length;
    // play() resets the time, so the overshoot is taken before and put back after: a clip of 2.0 s
    // left at 2.1 s starts the next at 0.1 s. This also restarts a state that names itself as
    // next, for which play() returns early. At most one step is made per frame.
    play(r->next);
    time_ = over;
  }
  if (engine().config().animatePoses) applyPose();
}

namespace {
// Interpolates one channel, skipping keys that do not set it. Keys must be in rising time order,
// since the search stops at the first one at or past t. Outside the keys the nearest value holds.
Vec3 sample(const std::vector<AnimationClip::Key>& keys, float t,
            const std::optional<Vec3> AnimationClip::Key::*member, Vec3 rest) {
  const AnimationClip::Key* before = nullptr;
  const AnimationClip::Key* after = nullptr;
  for (const auto& k : keys) {
    if (!(k.*member)) continue;
    if (k.t <= t) before = &k;
    if (k.t >= t) {
      after = &k;
      break;
    }
  }
  if (!before && !after) return rest;
  if (!before) return *(after->*member);
  if (!after || after == before) return *(before->*member);
  // Here t lies strictly between the two keys, so the divisor is above zero: keys at 1 and 3 with
  // t = 1.5 give u = 0.25.
  float u = (t - before->t) / (after->t - before->t);
  return lerp(*(before->*member), *(after->*member), u);
}
// The alpha keys' share at `t`, held before the first and after the last.
float sampleShare(const std::vector<AnimationClip::Key>& keys, float t) {
  const AnimationClip::Key* before = nullptr;
  const AnimationClip::Key* after = nullptr;
  for (const auto& k : keys) {
    if (!k.alpha) continue;
    if (k.t <= t) before = &k;
    if (k.t >= t) {
      after = &k;
      break;
    }
  }
  if (!before) return after ? *after->alpha : 1.0f;
  if (!after || after == before) return *before->alpha;
  return lerp(*before->alpha, *after->alpha, (t - before->t) / (after->t - before->t));
}
}  // namespace

void Animator::applyPose() {
  if (current_.empty()) return;
  const Resolved* r = resolve(current_);
  if (!r || !r->clip) return;
  const AnimationClip& c = *r->clip;
  float t = time_;
  // A loop wraps, so 5 s into a 2 s clip is 1 s; the length check avoids a remainder by zero.
  // Other clips hold their end pose.
  if (c.loop && c.length > 0) t = std::fmod(t, c.length);
  if (t > c.length) t = c.length;
  for (const auto& [path, keys] : c.tracks) {
    GameObject* part = &gameObject();
    size_t pos = 0;
    // Walks down one child per path segment; an empty path means the animated object itself. A
    // part that is not found only skips its own track.
    while (part && pos <= path.size() && !path.empty()) {
      size_t next = path.find('/', pos);
      std::string name =
          path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
      part = part->child(name);
      if (next == std::string::npos) break;
      pos = next + 1;
    }
    if (!part) continue;
    Transform& tr = part->transform();
    // A UI element is placed by its anchored position, so that is what a position track moves.
    RectTransform* rect = part->rectTransform();
    // Captured once per path and shared by all clips. Opacity is scaled from this value, not from
    // the last frame's: 0.8 at a share of 0.5 stays 0.4 instead of halving each frame.
    auto it = rest_.find(path);
    if (it == rest_.end()) {
      Vec3 at = rect ? Vec3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0}
                     : tr.localPosition();
      const auto* image = part->getComponent<Image>();
      it = rest_.emplace(path, Rest{at, tr.localRotation(), tr.localScale(),
                                    image ? image->color.a : 1.0f})
               .first;
    }
    const Rest& rest = it->second;
    // Local position and scale are written back to rest when the clip has no keys for them.
    // Anchored position, rotation and opacity are left as they are in that case.
    const Vec3 p = sample(keys, t, &AnimationClip::Key::position, rest.position);
    if (!rect)
      tr.setLocalPosition(p);
    else if (std::any_of(keys.begin(), keys.end(), [](auto& k) { return k.position.has_value(); }))
      rect->anchoredPosition = {p.x, p.y};
    Vec3 restEuler = rest.rotation.eulerDegrees();
    bool rotates = false;
    for (auto& k : keys) rotates = rotates || k.rotation.has_value();
    if (rotates)
      tr.setLocalRotation(Quat::euler(sample(keys, t, &AnimationClip::Key::rotation, restEuler)));
    tr.setLocalScale(sample(keys, t, &AnimationClip::Key::scale, rest.scale));
    if (std::any_of(keys.begin(), keys.end(), [](auto& k) { return k.alpha.has_value(); }))
      if (auto* image = part->getComponent<Image>())
        image->color.a = rest.alpha * std::clamp(sampleShare(keys, t), 0.0f, 1.0f);
  }
}

}  // namespace engine
