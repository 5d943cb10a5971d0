#pragma once

#include "enemies/TurretWeapon.h"
#include "platform/audio/AudioSource.h"

namespace gp {

// The turret gun of APCs and tanks, three levels below the unit's root; the APC-like tank
// leaves at the end of its path through it.
class APC_Tank_Gun : public TurretWeapon {
  public:
    AudioSource* audioSource = nullptr;  // the firing sound

    void describe(Fields& f) {
        DescribeTurret(f);
        f("audioSource", audioSource);
        f.action("Despawn", &APC_Tank_Gun::Despawn);
    }
    void Despawn();

  protected:
    void Fire() override;
};

}  // namespace gp
