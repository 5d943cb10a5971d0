#pragma once

#include "enemies/AimedShot.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Prefab;

// What the ground vehicles' turret weapons share: every frame the turret turns toward the gun
// post at most `speed` radians a second and, whenever the post is within `attackDistance`,
// fires at the fire rate whatever its aim (the shot itself flies at the post).
class TurretWeapon : public Component {
  public:
    static constexpr float kAimLift = 2.4f;  // the turret aims this far above the post's origin

    Transform* target = nullptr;
    float speed = 1.0f;  // radians per second
    float attackDistance = 20.0f;
    float distance = 0.0f;
    Transform* bulletSpawnPoint = nullptr;
    Prefab* bulletPrefab = nullptr;
    float bulletForce = 400.0f;
    float spreadFactor = 0.02f;
    float fireRate = 15.0f;  // shots per second
    float nextTimeToFire = 0.0f;

    void Validate(Problems& problems) const override;
    void Start() override;
    void Update() override;

    // `forward` turned toward `wanted` by at most `maxRadians`, keeping its length.
    static glm::vec3 TurnToward(const glm::vec3& forward, const glm::vec3& wanted, float maxRadians);

  protected:
    void DescribeTurret(Fields& f) {
        f("speed", speed);
        f("attackDistance", attackDistance);
        f("bulletSpawnPoint", bulletSpawnPoint);
        f("bulletPrefab", bulletPrefab);
        f("bulletForce", bulletForce);
        f("spreadFactor", spreadFactor);
        f("fireRate", fireRate);
    }
    virtual void Fire() = 0;
    void Shoot(AimedShot::Source source);
};

}  // namespace gp
