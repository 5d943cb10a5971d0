#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Prefab;

// The scout helicopter: once attacking, and after a countdown of `startingTime2` seconds, it
// fires salvos of two rockets at the gun post until "EndAttacking", then turns its model
// toward its retreat point. It leaves at the end of its path; the path stays.
class ScoutHeli : public Component {
  public:
    static constexpr float kRocketForce = 120.0f;

    Transform* heliObject = nullptr;
    Transform* rotBackTransform = nullptr;
    Transform* player = nullptr;
    bool attacking = false;
    bool endAttacking = false;
    Prefab* rocket = nullptr;
    float spreadFactor = 0.02f;
    float fireRate = 15.0f;                    // salvos per second
    std::vector<Transform*> rocketSpawnPoint;  // the two launch points
    float nextTimeToFire = 2.0f;
    float currentTime2 = 0.0f;
    float startingTime2 = 2.0f;

    void describe(Fields& f) {
        f("heliObject", heliObject);
        f("rotBackTransform", rotBackTransform);
        f("rocket", rocket);
        f("spreadFactor", spreadFactor);
        f("fireRate", fireRate);
        f("rocketSpawnPoint", rocketSpawnPoint);
        f("nextTimeToFire", nextTimeToFire);
        f("startingTime2", startingTime2);
        f.action("Attacking", &ScoutHeli::Attacking);
        f.action("EndAttacking", &ScoutHeli::EndAttacking);
        f.action("Despawn", &ScoutHeli::Despawn);
    }
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void Update() override;

    void Attacking();
    void EndAttacking();
    void Despawn();

  private:
    void Salvo();
};

}  // namespace gp
