/*
 * Steps the particle systems on its list by the frame's time; systems put themselves on it when
 * enabled and leave when disabled.
 */
#include "platform/fx/ParticleSimulation.h"

#include <algorithm>

#include "platform/fx/ParticleSystem.h"

namespace gp {

void ParticleSimulation::Add(ParticleSystem* system) {
    // A system listed twice would be simulated and counted twice, so repeats are ignored.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
    std::erase(systems_, system);
}

int ParticleSimulation::particleCount() const {
    int n = 0;
    for (const ParticleSystem* s : systems_)
        n += s->particleCount();
    return n;
}

void ParticleSimulation::Animate(float dt) {
    if (dt <= 0.0f) return;
    for (ParticleSystem* s : systems_)
        s->Simulate(dt);
}

}  // namespace gp
