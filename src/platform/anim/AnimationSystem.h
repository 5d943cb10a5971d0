#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace gp {

class World;
class Animator;
class Animation;

// Advances every enabled Animator and Animation once a frame, after LateUpdate, on scaled
// time, in the order they were enabled. Components may come and go while it runs (a state
// behaviour that disables an object, a root-motion listener that spawns one).
class AnimationSystem final : public EngineSystem {
  public:
    explicit AnimationSystem(World&) {}
    void Animate(float dt) override;

    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a);
    void Add(Animation* a) { animations_.push_back(a); }
    void Remove(Animation* a);

  private:
    template <class T>
    void AdvanceAll(std::vector<T*>& list, float dt);

    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool advancing_ = false;
};

}  // namespace gp
