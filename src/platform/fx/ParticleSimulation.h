#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace gp {

class World;
class ParticleSystem;

// Advances every live particle system once a frame; the renderer reads the same list to draw
// them. Works headless: tests and headless runs simulate particles without drawing them.
class ParticleSimulation final : public EngineSystem {
  public:
    explicit ParticleSimulation(World&) {}

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    int particleCount() const;

    void Animate(float dt) override;

  private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace gp
