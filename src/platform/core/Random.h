#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace gp {

// The world's seeded generator: the same seed and input play the same battle.
// The mapping to ranges is our own, so results do not depend on the standard library.
class Random {
  public:
    static void InitState(std::uint64_t seed);
    // An int in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // A float in [0, 1].
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();

  private:
    static std::uint64_t Next();
    static inline std::uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};

}  // namespace gp
