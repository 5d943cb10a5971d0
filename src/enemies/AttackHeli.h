#pragma once

#include "enemies/AircraftGun.h"

namespace gp {

class Routine;

// The attack helicopter: 5 seconds after "Attacking" it fires at the gun post for
// `totalAttackTime` seconds, its gun turning toward the post. It leaves at the end of its
// path, hiding the path.
class AttackHeli : public AircraftGun {
  public:
    static constexpr float kSecondsBeforeFiring = 5.0f;

    Transform* heliGun = nullptr;

    AttackHeli() : AircraftGun(8.0f) {}
    void describe(Fields& f) {
        DescribeGun(f);
        f("heliGun", heliGun);
        f.action("Attacking", &AttackHeli::Attacking);
        f.action("Despawn", &AttackHeli::Despawn);
    }
    void Update() override;

    void Attacking();
    void Despawn();

  private:
    Routine _BeginAttack();
};

}  // namespace gp
