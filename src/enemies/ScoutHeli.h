#pragma once

#include "platform/core/Component.h"

namespace gp {

// The scout helicopter. It leaves at the end of its path, hiding the path.
class ScoutHeli : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &ScoutHeli::Despawn); }
    void Despawn();
};

}  // namespace gp
