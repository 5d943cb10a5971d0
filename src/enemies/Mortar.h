#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace gp {

class Prefab;
class Routine;

// The pickup's mortar: on its path script's messages it lobs shells at the gun post, off by
// a whole number of units of up to `aimErrorX` and `aimErrorZ`; it parks on "ActivateCarve".
class Mortar : public Component {
  public:
    static constexpr float kSecondsBetweenShells = 4.0f;  // "ShootMortarContinuous"

    float firingAngle = 45.0f;  // launch elevation, degrees
    Prefab* Projectile = nullptr;
    Transform* myTransform = nullptr;
    int aimErrorX = 0;
    int aimErrorZ = 0;
    NavMeshObstacle* navObstacle = nullptr;
    NavMeshAgent* navAgent = nullptr;

    void describe(Fields& f) {
        f("firingAngle", firingAngle);
        f("Projectile", Projectile);
        f("aimErrorX", aimErrorX);
        f("aimErrorZ", aimErrorZ);
        f("navObstacle", navObstacle);
        f("navAgent", navAgent);
        f.action("ActivateCarve", &Mortar::ActivateCarve);
        f.action("FireCannonAtPoint", &Mortar::FireCannonAtPoint);
        f.action("ShootMortarContinuous", &Mortar::ShootMortarContinuous);
    }
    void Validate(Problems& problems) const override;
    void Awake() override;

    void ActivateCarve();
    void FireCannonAtPoint();
    void ShootMortarContinuous();

  private:
    Routine _ShootContinuous();
};

}  // namespace gp
