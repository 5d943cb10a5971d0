#pragma once

#include <vector>

namespace gp {

// A value over time through keys joined by cubic Hermite segments; before the first key and
// after the last one it holds their values.
class AnimationCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   // slope arriving at the key
        float outTangent = 0.0f;  // slope leaving it
    };
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

}  // namespace gp
