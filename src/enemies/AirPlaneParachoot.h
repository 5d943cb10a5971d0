#pragma once

#include "platform/core/Component.h"

namespace gp {

// The paratrooper plane. It leaves at the end of its path.
class AirPlaneParachoot : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &AirPlaneParachoot::Despawn); }
    void Despawn();
};

}  // namespace gp
