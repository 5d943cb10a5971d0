#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Transform;
struct Collision;

// A self-steering projectile: flies straight at its target's current position and hurts the
// player on contact. It leaves play when its target does, and at the end of its life.
class Projectile : public Component {
  public:
    float damageAmount = 0.0f;
    float speed = 0.0f;
    float lifeTime = 10.0f;  // seconds; a projectile that never arrives still ends
    Transform* thisTransform = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    Transform* Target() const;
    void SetTarget(Transform* target);
    void destroySelf();

    Routine _DestroyAfter();

  private:
    // The target's object, watched so that its destruction or return ends this projectile.
    Ref<GameObject> targetObject_;
    bool tracking_ = false;  // a target was given
    PoolLife life_;
};

}  // namespace gp
