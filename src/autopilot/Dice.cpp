#include "autopilot/Dice.h"

namespace gp {

float Dice::Uniform() {
    // splitmix64: the same numbers on every machine.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float Dice::Normal(float spread) {
    // Four uniforms sum to a variance of 1/3: scaled to a standard deviation of `spread`.
    const float sum = Uniform() + Uniform() + Uniform() + Uniform() - 2.0f;
    return sum * 1.7320508f * spread;
}

}  // namespace gp
