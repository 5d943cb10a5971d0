#pragma once

#include <vector>

#include "damage/BodyPoses.h"
#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Rigidbody;
class Transform;

// An aircraft's wreck: one upward jolt in its first physics step, gone half a second later.
class DestroyedArmorAir : public Component {
  public:
    std::vector<Transform*> bodyParts;
    bool m_oneTime = false;
    std::vector<Rigidbody*> myBodys;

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
