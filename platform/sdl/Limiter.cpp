#include "platform/sdl/Limiter.h"

#include <algorithm>
#include <cmath>

namespace sdl {

Limiter::Limiter(int rate, int channels, float ceiling, float lookaheadSeconds,
                 float releaseSeconds)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      look_(std::max<size_t>(1, static_cast<size_t>(lookaheadSeconds * rate))),
      releaseStep_(1.0f - std::exp(-1.0f / std::max(1.0f, releaseSeconds * rate))),
      delay_(look_ * static_cast<size_t>(channels_), 0.0f),
      needs_(look_ + 1),
      held_(look_ + 1, 1.0f),
      heldSum_(static_cast<double>(look_ + 1)) {}

// The frame leaving the delay line is the oldest of the last look_ + 1 frames. Every gain in the
// averaged window is the least any of the look_ + 1 frames before it needs, so that frame's
// among them, and their average cannot exceed its need either: the ceiling holds exactly.
// Rejected: gain set from the current frame alone (no look-ahead) steps at every peak, which
// is heard as a click on each punch.
void Limiter::process(float* samples, size_t frames) {
  const size_t n = look_ + 1;
  const size_t ch = static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * ch;
    float peak = 0;
    for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::abs(frame[c]));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // The frame look_ + 1 back leaves the window; the frames before the first ever needed 1,
    // as much as any frame can.
    if (needCount_ > 0 && needs_[needFront_].frame + n <= frame_) {
      needFront_ = (needFront_ + 1) % n;
      --needCount_;
    }
    while (needCount_ > 0 && needs_[(needFront_ + needCount_ - 1) % n].gain >= need) --needCount_;
    needs_[(needFront_ + needCount_) % n] = {frame_, need};
    ++needCount_;
    ++frame_;
    const float least = needs_[needFront_].gain;
    released_ = std::min(least, released_ + (1.0f - released_) * releaseStep_);
    heldSum_ += released_ - held_[gainPos_];
    held_[gainPos_] = released_;
    gainPos_ = (gainPos_ + 1) % n;
    const float gain = static_cast<float>(heldSum_ / n);
    float* old = delay_.data() + delayPos_ * ch;
    for (size_t c = 0; c < ch; ++c) {
      const float in = frame[c];
      // The clamp only ever catches rounding in the running sum.
      frame[c] = std::clamp(old[c] * gain, -ceiling_, ceiling_);
      old[c] = in;
    }
    delayPos_ = (delayPos_ + 1) % look_;
  }
}

}  // namespace sdl
