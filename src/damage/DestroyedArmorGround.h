#pragma once

#include "damage/BodyPoses.h"
#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class ParticleSystem;
class Rigidbody;
class Transform;

// A ground vehicle's wreck: jolted in its first physics step (its turret flies off), on fire
// from half a second, gone 6.5 seconds after it appeared.
class DestroyedArmorGround : public Component {
  public:
    Transform* turret = nullptr;
    Transform* body = nullptr;
    bool hasTurret = false;
    bool m_oneTime = false;
    ParticleSystem* fireFx = nullptr;
    Rigidbody* myBody = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnSpawned() override;
    void FixedUpdate() override;

    Routine _DestroyTimer();

  private:
    BodyPoses poses_;
    PoolLife life_;
};

}  // namespace gp
