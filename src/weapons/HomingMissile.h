#pragma once

#include "platform/core/Component.h"
#include "platform/pool/PoolLife.h"

namespace gp {

struct Collision;
class Prefab;
class Rigidbody;
class Transform;

// The player's homing missile: every physics step it flies on at the bought speed and turns
// at most `turn` degrees towards its aircraft; it hits aircraft hard and explodes on the ground.
class HomingMissile : public Component {
  public:
    float missileVelocity = 300.0f;
    float turn = 20.0f;  // degrees per physics step, whatever the step's length
    Rigidbody* _myBody = nullptr;
    Transform* target = nullptr;  // set by the launcher through SetTarget
    Prefab* explosion = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    Routine _DestroyMissile(PoolLife life);

    void SetTarget(Transform* aircraft);
    // The aircraft is still in the life it had at the launch.
    bool HasTarget() const;

  private:
    PoolLife life_;
    PoolLife targetLife_;
};

}  // namespace gp
