#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Prefab;

// The jet fighter (both flight patterns): each "Attacking" gives one burst of
// `totalAttackTime` seconds at the gun post; "Rotating" turns its model back to the attitude
// of `rotVector`. It leaves at the end of its path, hiding the path.
class JetFighter : public Component {
  public:
    Transform* jetObject = nullptr;
    Transform* player = nullptr;
    Prefab* bulletPrefab = nullptr;
    Transform* bulletSpawnPoint = nullptr;
    float fireRate = 15.0f;  // shots per second
    float spreadFactor = 0.02f;
    float bulletForce = 400.0f;
    float totalAttackTime = 6.0f;
    bool attacking = false;
    float nextTimeToFire = 0.0f;
    float currentTime = 0.0f;
    bool rotating = false;
    glm::vec3 rotVector{0.0f};  // Euler angles, degrees
    glm::quat initRot{1.0f, 0.0f, 0.0f, 0.0f};

    void describe(Fields& f) {
        f("jetObject", jetObject);
        f("bulletPrefab", bulletPrefab);
        f("bulletSpawnPoint", bulletSpawnPoint);
        f("fireRate", fireRate);
        f("spreadFactor", spreadFactor);
        f("bulletForce", bulletForce);
        f("totalAttackTime", totalAttackTime);
        f("rotVector", rotVector);
        f.action("Attacking", &JetFighter::Attacking);
        f.action("Rotating", &JetFighter::Rotating);
        f.action("Despawn", &JetFighter::Despawn);
    }
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void Update() override;

    void Attacking();
    void Rotating();
    void Despawn();
};

}  // namespace gp
