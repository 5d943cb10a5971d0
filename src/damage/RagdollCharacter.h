#pragma once

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

// Turns a soldier's body into a free ragdoll for 5 seconds, then freezes it in its last pose.
class RagdollCharacter : public Component {
  public:
    void describe(Fields& f);
    void OnSpawned() override;

    void ActivateRagdoll();
    void DeactivateRagdoll();
    Routine _Restore();

  private:
    PoolLife life_;
};

}  // namespace gp
