#pragma once

#include "enemies/TurretWeapon.h"

namespace gp {

// The light armoured car's rocket pod. Its rockets are made anew for every shot rather than
// pooled; each still ends after its template's lifetime, as a pooled one does.
class LightArmorCarRockets : public TurretWeapon {
  public:
    void describe(Fields& f) { DescribeTurret(f); }

  protected:
    void Fire() override;
};

}  // namespace gp
