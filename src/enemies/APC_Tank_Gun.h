#pragma once

#include "platform/core/Component.h"

namespace gp {

// The gun of the APC-like tank, three levels below the unit's root; the tank leaves at the
// end of its path.
class APC_Tank_Gun : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &APC_Tank_Gun::Despawn); }
    void Despawn();
};

}  // namespace gp
