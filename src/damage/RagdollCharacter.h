#pragma once

#include "platform/core/Component.h"

namespace gp {

// Turns a soldier's body into a free ragdoll for 5 seconds, then freezes it in its last pose.
class RagdollCharacter : public Component {
  public:
    void ActivateRagdoll();
    void DeactivateRagdoll();
    // Owned by the component, so that a body returned to the pool meanwhile is not frozen in its next life.
    Routine _Restore();
};

}  // namespace gp
