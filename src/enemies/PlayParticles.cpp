/*
 * Start plays each entry without testing it, so it relies on every slot being filled; validation
 * reports an empty one by index, such as particles/2.
 */
#include "enemies/PlayParticles.h"

#include "platform/fx/ParticleSystem.h"

namespace gp {

void PlayParticles::Validate(Problems& problems) const {
    for (std::size_t i = 0; i < particles.size(); ++i)
        if (!particles[i])
            problems.Error("particles/" + std::to_string(i), "expected a ParticleSystem (\"@/...\")");
}

void PlayParticles::Start() {
    for (ParticleSystem* p : particles)
        p->Play();
}

}  // namespace gp
