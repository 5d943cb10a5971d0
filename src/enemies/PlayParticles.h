#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/fx/ParticleSystem.h"

namespace gp {

// Starts the scene's standing effects (fires, smoke) when the scene starts, in order.
class PlayParticles : public Component {
  public:
    std::vector<ParticleSystem*> particles;

    void describe(Fields& f) { f("particles", particles); }
    void Validate(Problems& problems) const override;
    void Start() override;
};

}  // namespace gp
