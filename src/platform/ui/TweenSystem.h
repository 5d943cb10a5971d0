#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/Tween.h"

namespace gp {

class World;

// Runs the world's tweens on scaled time. They advance at the start of each frame, before
// any game code, so that a value the game sets in the frame a tween ends is the one that
// stays (a routine that waits out a fade and then resets the alpha).
class TweenSystem final : public EngineSystem {
  public:
    enum class Property { AnchoredPosition, Alpha };

    explicit TweenSystem(World&);
    ~TweenSystem() override;
    void ReadInput() override;

    // Starts a tween of `values` (up to two numbers) from `from` to `to`; `apply` writes
    // the current values and is never called once `target` is gone.
    void Start(const Object* target, Property property, glm::vec2 from, glm::vec2 to, float duration,
               Ease ease, std::function<void(glm::vec2)> apply);
    void Kill(const Object* target);
    bool IsTweening(const Object* target) const;
    static float Evaluate(Ease ease, float t);

  private:
    struct Running;
    std::vector<std::unique_ptr<Running>> tweens_;
};

}  // namespace gp
