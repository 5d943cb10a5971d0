#pragma once

#include "platform/core/Component.h"

namespace gp {

// The attack helicopter. It leaves at the end of its path, hiding the path.
class AttackHeli : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &AttackHeli::Despawn); }
    void Despawn();
};

}  // namespace gp
