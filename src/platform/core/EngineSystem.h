#pragma once

namespace gp {

class World;

// A back end that takes part in the frame: physics, navigation, animation, audio, drawing.
// Each hook is optional; the world calls them at fixed points of its frame.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void ReadInput() {}
    // After every FixedUpdate walk: the physics step and its contact hooks.
    virtual void FixedStep(float /*dt*/) {}
    // After Update and the routines, before LateUpdate.
    virtual void AfterUpdate(float /*dt*/) {}
    // After LateUpdate: animation, particles, tweens, audio.
    virtual void Animate(float /*dt*/) {}
    virtual void Draw() {}
    virtual void EndOfFrame() {}
    // The active scene is about to be replaced.
    virtual void SceneUnloading() {}
};

}  // namespace gp
