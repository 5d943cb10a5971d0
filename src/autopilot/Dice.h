#pragma once

#include <cstdint>

namespace gp {

// The autopilot's own random numbers, apart from the game's, so that watching a run (or not)
// changes nothing the game draws; the same seed gives the same hand.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed ^ 0x6a09e667f3bcc909ull) {}
    // Uniform in [0, 1).
    float Uniform();
    // Roughly normal with this spread (the sum of four uniforms).
    float Normal(float spread);

  private:
    std::uint64_t state_;
};

}  // namespace gp
