#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded random numbers, the same sequence on every machine for one seed.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
      r = gen_();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
  }
  // Uniform float in [0, 1).
  float value() { return static_cast<float>((gen_() >> 40) * (1.0 / 16777216.0)); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
