#pragma once

#include <cstddef>
#include <vector>

namespace sdl {

// A look-ahead peak limiter: no output sample ever goes past the ceiling, and the gain comes
// down smoothly over the look-ahead before a peak instead of jumping at it, then recovers over
// the release time. The output lags the input by the look-ahead.
class Limiter {
 public:
  Limiter(int rate, int channels, float ceiling, float lookaheadSeconds = 0.003f,
          float releaseSeconds = 0.08f);

  // Limits `frames` frames of interleaved samples in place.
  void process(float* samples, size_t frames);
  float ceiling() const { return ceiling_; }
  size_t latency() const { return look_; }  // in frames

 private:
  int channels_;
  float ceiling_;
  size_t look_;               // look-ahead in frames, at least 1
  float releaseStep_;         // share of the way back to unity gain per frame
  std::vector<float> delay_;  // the last `look_` input frames
  size_t delayPos_ = 0;
  // The least gain the last look_ + 1 frames need, kept as a queue of (frame, gain) whose gains
  // rise from front to back: a frame needing less pushes out every one before it that needs
  // more, which could never be the least again. The front is the least; O(1) a frame.
  struct Need {
    size_t frame;
    float gain;
  };
  std::vector<Need> needs_;  // a ring of look_ + 1
  size_t needFront_ = 0, needCount_ = 0;
  size_t frame_ = 0;
  std::vector<float> held_;    // released gains over the same frames, averaged for the output
  size_t gainPos_ = 0;
  double heldSum_ = 0;
  float released_ = 1;
};

}  // namespace sdl
