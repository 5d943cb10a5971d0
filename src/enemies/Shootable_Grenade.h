#pragma once

#include "enemies/SoldierAttack.h"

namespace gp {

class Prefab;

// A grenadier's throw: a pooled grenade lobbed on a ballistic arc to the point attacked.
class Shootable_Grenade : public SoldierAttack {
  public:
    int aimErrorX = 0;
    int aimErrorZ = 0;
    float firingAngle = 45.0f;  // degrees above the horizontal
    Prefab* Projectile = nullptr;

    void describe(Fields& f) {
        DescribeAttack(f);
        f("aimErrorX", aimErrorX);
        f("aimErrorZ", aimErrorZ);
        f("firingAngle", firingAngle);
        f("Projectile", Projectile);
        f.action("FireCannonAtPoint", &Shootable_Grenade::FireCannonAtPoint);
    }
    void Validate(Problems& problems) const override;

    void Attack(glm::vec3 targetPosition) override;
    // A throw at the player's post with a random aiming error; the delay is not touched.
    void FireCannonAtPoint();

  private:
    void Throw(const glm::vec3& at);
};

}  // namespace gp
