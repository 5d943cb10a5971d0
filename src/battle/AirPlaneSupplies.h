#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace gp {

class Prefab;
class Routine;

// The supply plane that a supply drop calls in. It flies the spawner's airDropPlane path,
// drops its stick of parachute crates when told ("CallParaCR") and leaves at the path's end.
class AirPlaneSupplies : public Component {
  public:
    Transform* spawnPosition = nullptr;  // where the crates leave the plane
    std::vector<Prefab*> supplyCrates;   // dropped in this order, 0.3 seconds apart

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    void CallParaCR();
    void Despawn();
    Routine _InstantiateParatroopers();
};

}  // namespace gp
