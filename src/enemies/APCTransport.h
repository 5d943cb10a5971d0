#pragma once

#include "platform/core/Component.h"

namespace gp {

class Routine;

// The APC that unloads soldiers. At the end of its path it hides the path, stays in place
// for 12 seconds and then leaves.
class APCTransport : public Component {
  public:
    void describe(Fields& f) { f.action("Despawn", &APCTransport::Despawn); }
    void Despawn();

  private:
    Routine _Leave();
};

}  // namespace gp
