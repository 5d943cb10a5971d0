#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace gp {

class WaveSpawner;

// Keeps the four spawn points over which the transport helicopters come in: entries 6 to 9
// of the wave spawner's.
class HeliTransportSpawner : public Component {
  public:
    std::vector<Transform*> heliSpawns;
    WaveSpawner* spawnManager = nullptr;

    void describe(Fields& f) { f("heliSpawns", heliSpawns); }
    void Validate(Problems& problems) const override;
    void Start() override;
};

}  // namespace gp
