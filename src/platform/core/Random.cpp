/*
 * Draws the game's random numbers from one static 128-bit state. InitState expands a seed into
 * that state and Next advances it; all the floats, ints and vectors come from Next, so the number
 * and order of calls decide every later result. The vector functions throw away points outside the
 * shape, so they use a varying number of draws.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace gp {

static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::InitState(std::uint64_t seed) {
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

// xoroshiro128+
std::uint64_t Random::Next() {
    const std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, since the distance between two ints can overflow an int. From -2
    // to 3 the span is 5, so the remainders 0 to 4 give -2 to 2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::value() {
    // 24 random bits over [0, 2^24 - 1] so that both ends are reachable.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * value();
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float len = glm::length(p);
        // A point this near the centre is drawn again, since its length may be zero.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace gp
