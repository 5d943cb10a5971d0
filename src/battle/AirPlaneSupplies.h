#pragma once

#include "platform/core/Component.h"

namespace gp {

// The supply plane that a supply drop calls in. It flies the spawner's airDropPlane path and
// leaves at its end.
class AirPlaneSupplies : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &AirPlaneSupplies::Despawn); }
    void Despawn();
};

}  // namespace gp
