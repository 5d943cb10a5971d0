#pragma once

#include "platform/core/Component.h"

namespace gp {

// The transport helicopter, which unloads soldiers. It leaves at the end of its path.
class HeliTransport : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &HeliTransport::Despawn); }
    void Despawn();
};

}  // namespace gp
