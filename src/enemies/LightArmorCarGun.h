#pragma once

#include "enemies/TurretWeapon.h"
#include "platform/audio/AudioSource.h"

namespace gp {

// The light armoured car's gun; its firing sound is the audio source on its own object.
class LightArmorCarGun : public TurretWeapon {
  public:
    AudioSource* audioSource = nullptr;

    void describe(Fields& f) { DescribeTurret(f); }
    void Start() override;

  protected:
    void Fire() override;
};

}  // namespace gp
