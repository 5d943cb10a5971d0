#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace gp {

class Transform;
struct Collision;

// A self-steering projectile: flies straight at its target's current position and hurts the
// player on contact. It leaves play when its target does.
class Projectile : public Component {
  public:
    float damageAmount = 0.0f;
    float speed = 0.0f;
    Transform* thisTransform = nullptr;

    void describe(Fields& f);
    void OnSpawned() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    Transform* Target() const;
    void SetTarget(Transform* target);
    void destroySelf();

  private:
    // The target's object, watched so that its destruction or return ends this projectile.
    Ref<GameObject> targetObject_;
    Transform* target_ = nullptr;
};

}  // namespace gp
