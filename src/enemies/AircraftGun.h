#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Prefab;

// What the attack helicopter and the jet share: a gun that fires aimed shots at the gun post
// in attacks of `totalAttackTime` seconds. Each life starts idle: an aircraft shot down in the
// middle of an attack must not resume it when the pool lends it again.
class AircraftGun : public Component {
  public:
    Transform* player = nullptr;
    Prefab* bulletPrefab = nullptr;
    Transform* bulletSpawnPoint = nullptr;
    float fireRate = 15.0f;  // shots per second
    float spreadFactor = 0.02f;
    float bulletForce = 400.0f;
    float totalAttackTime;
    bool attacking = false;
    float nextTimeToFire = 0.0f;
    float currentTime = 0.0f;  // into the attack

    explicit AircraftGun(float attackSeconds) : totalAttackTime(attackSeconds) {}
    void Validate(Problems& problems) const override;
    void OnSpawned() override;

  protected:
    void DescribeGun(Fields& f) {
        f("bulletPrefab", bulletPrefab);
        f("bulletSpawnPoint", bulletSpawnPoint);
        f("fireRate", fireRate);
        f("spreadFactor", spreadFactor);
        f("bulletForce", bulletForce);
        f("totalAttackTime", totalAttackTime);
    }
    // A new attack starts its timer afresh: the frame that ended the last one left it running.
    void BeginAttack();
    // One frame of the attack: once it has lasted `totalAttackTime` it ends, and that frame
    // still fires; `rearm` makes the next attack's first shot due at once.
    void AttackFrame(bool rearm);
};

}  // namespace gp
