#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Prefab;
class Routine;

// The attack helicopter: 5 seconds after "Attacking" it fires bursts at the gun post for
// `totalAttackTime` seconds, its gun turning toward the post. It leaves at the end of its
// path, hiding the path.
class AttackHeli : public Component {
  public:
    Transform* player = nullptr;
    Prefab* bulletPrefab = nullptr;
    Transform* bulletSpawnPoint = nullptr;
    float fireRate = 15.0f;  // shots per second
    float spreadFactor = 0.02f;
    float bulletForce = 400.0f;
    float totalAttackTime = 8.0f;
    bool attacking = false;
    float nextTimeToFire = 0.0f;
    float currentTime = 0.0f;
    Transform* heliGun = nullptr;

    void describe(Fields& f) {
        f("bulletPrefab", bulletPrefab);
        f("bulletSpawnPoint", bulletSpawnPoint);
        f("fireRate", fireRate);
        f("spreadFactor", spreadFactor);
        f("bulletForce", bulletForce);
        f("totalAttackTime", totalAttackTime);
        f("heliGun", heliGun);
        f.action("Attacking", &AttackHeli::Attacking);
        f.action("Despawn", &AttackHeli::Despawn);
    }
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void Update() override;

    void Attacking();
    void Despawn();

  private:
    Routine _BeginAttack();
};

}  // namespace gp
