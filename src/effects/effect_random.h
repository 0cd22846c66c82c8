#pragma once

// The random numbers of the effects: a PCG32 generator (64-bit linear
// congruential state, permuted 32-bit output), so that a seed gives the same
// particles on every machine and library, which std::rand does not promise.

#include <cstdint>

namespace tarkel {

class EffectRandom {
 public:
  // `stream` selects one of 2^63 independent sequences: one per emitter, so
  // adding an emitter never changes the particles of another.
  EffectRandom(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
    Next();
    state_ += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }

  // Uniform in [0, 1): the top 24 bits, which a float holds exactly.
  float Unit() { return static_cast<float>(Next() >> 8u) * (1.0f / 16777216.0f); }

  // Uniform in [low, high).
  float Between(float low, float high) { return low + (high - low) * Unit(); }

 private:
  uint64_t state_ = 0;
  uint64_t increment_;
};

}  // namespace tarkel
