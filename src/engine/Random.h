#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's random numbers: seedable, integer ranges exclusive of the upper bound, float
/// ranges inclusive of both ends.
class Random {
  public:
    /// Restarts the sequence from `seed`.
    void InitState(std::uint32_t seed) { generator.seed(seed); }
    /// A uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    /// A uniform float in [min, max].
    float Range(float min, float max);
    /// A uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937 generator{5489u};
};

}  // namespace engine
