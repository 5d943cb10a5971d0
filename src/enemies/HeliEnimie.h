#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Prefab;

// Puts one attack helicopter on its own path when the scene starts, without the wave
// spawner: at waypoint `waypointNumberAttack` it hovers 10 seconds and attacks.
class HeliEnimie : public Component {
  public:
    std::string pathName;  // a path template of data/paths
    Prefab* pathPrefab = nullptr;
    glm::vec3 startPos{0.0f};
    Prefab* heliPrefab = nullptr;  // carries a SplinePathMover
    int waypointNumberAttack = 0;

    void describe(Fields& f) {
        f("pathName", pathName);
        f("startPos", startPos);
        f("heliPrefab", heliPrefab);
        f("waypointNumberAttack", waypointNumberAttack);
    }
    void Validate(Problems& problems) const override;
    void Start() override;
};

}  // namespace gp
