#pragma once

#include "enemies/SoldierAttack.h"

namespace gp {

class AudioSource;
class Prefab;

// A rocket soldier's launcher: each attack fires a new rocket from the muzzle at the point
// attacked, with a little spread, and hides the rocket shown on the launcher.
class ShootableRocket : public SoldierAttack {
  public:
    Prefab* bulletPrefab = nullptr;  // created anew for every shot
    Transform* bulletSpawnPoint = nullptr;
    float bulletForce = 400.0f;
    float spreadFactor = 0.02f;
    GameObject* rocket = nullptr;  // the model on the launcher
    bool hasRocket = false;
    AudioSource* audio_ = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;

    void Attack(glm::vec3 targetPosition) override;
};

}  // namespace gp
