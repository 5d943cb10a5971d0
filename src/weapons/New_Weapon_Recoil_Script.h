#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// A recoil spring for a gun model: each Fire pushes a rotation and a position target away
// from rest; every physics step both decay back while two transforms chase them.
class New_Weapon_Recoil_Script : public Component {
  public:
    Transform* RecoilPositionTranform = nullptr;
    Transform* RecoilRotationTranform = nullptr;
    float PositionDampTime = 0.0f;
    float RotationDampTime = 0.0f;
    float Recoil1 = 0.0f;  // decay per second of the rotation target
    float Recoil3 = 0.0f;  // decay per second of the position target
    glm::vec3 RecoilRotation{0.0f};
    glm::vec3 RecoilKickBack{0.0f};
    glm::vec3 RecoilRotation_Aim{0.0f};
    glm::vec3 RecoilKickBack_Aim{0.0f};
    glm::vec3 CurrentRecoil1{0.0f};
    glm::vec3 CurrentRecoil3{0.0f};
    glm::vec3 RotationOutput{0.0f};
    bool aim = false;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void FixedUpdate() override;

    void Fire();
};

}  // namespace gp
