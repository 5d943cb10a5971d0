#pragma once

#include "enemies/AircraftGun.h"

namespace gp {

// The jet fighter (both flight patterns): each "Attacking" gives one burst of
// `totalAttackTime` seconds at the gun post; "Rotating" turns its model to the attitude of
// `rotVector`. It leaves at the end of its path, hiding the path.
class JetFighter : public AircraftGun {
  public:
    Transform* jetObject = nullptr;
    bool rotating = false;
    glm::vec3 rotVector{0.0f};  // Euler angles, degrees
    glm::quat initRot{1.0f, 0.0f, 0.0f, 0.0f};

    JetFighter() : AircraftGun(6.0f) {}
    void describe(Fields& f) {
        DescribeGun(f);
        f("jetObject", jetObject);
        f("rotVector", rotVector);
        f.action("Attacking", &JetFighter::Attacking);
        f.action("Rotating", &JetFighter::Rotating);
        f.action("Despawn", &JetFighter::Despawn);
    }
    void OnSpawned() override;
    void Update() override;

    void Attacking() { BeginAttack(); }
    void Rotating() { rotating = true; }
    void Despawn();
};

}  // namespace gp
