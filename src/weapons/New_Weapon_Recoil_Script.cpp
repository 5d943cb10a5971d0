/*
 * Fire adds a push to two accumulated vectors, and FixedUpdate shrinks both toward zero while the
 * transforms follow, so shots fired before an earlier kick has died away stack up. The rotation is
 * smoothed in RotationOutput as Euler angles and only then turned into a quaternion; the position
 * is smoothed from the transform's own local position.
 */
#include "weapons/New_Weapon_Recoil_Script.h"

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace gp {

namespace {

float Symmetric(float extent) {
    return Random::Range(-extent, extent);
}

}  // namespace

void New_Weapon_Recoil_Script::describe(Fields& f) {
    f("RecoilPositionTranform", RecoilPositionTranform);
    f("RecoilRotationTranform", RecoilRotationTranform);
    f("PositionDampTime", PositionDampTime);
    f("RotationDampTime", RotationDampTime);
    f("Recoil1", Recoil1);
    f("Recoil3", Recoil3);
    f("RecoilRotation", RecoilRotation);
    f("RecoilKickBack", RecoilKickBack);
    f("RecoilRotation_Aim", RecoilRotation_Aim);
    f("RecoilKickBack_Aim", RecoilKickBack_Aim);
    f("aim", aim);
    f.action("Fire", &New_Weapon_Recoil_Script::Fire);
}

// FixedUpdate uses both transforms without a check, so both must be set.
void New_Weapon_Recoil_Script::Validate(Problems& problems) const {
    if (!RecoilPositionTranform)
        problems.Error("RecoilPositionTranform", "needs the transform that kicks back");
    if (!RecoilRotationTranform) problems.Error("RecoilRotationTranform", "needs the transform that turns");
}

void New_Weapon_Recoil_Script::Fire() {
    const glm::vec3& rotation = aim ? RecoilRotation_Aim : RecoilRotation;
    const glm::vec3& kick = aim ? RecoilKickBack_Aim : RecoilKickBack;
    // Drawn in this order: rotation y, rotation z, kick x, kick y.
    const float rotationY = Symmetric(rotation.y);
    const float rotationZ = Symmetric(rotation.z);
    // The x turn is the same for every shot, while y and z fall to either side.
    CurrentRecoil1 += glm::vec3(rotation.x, rotationY, rotationZ);
    const float kickX = Symmetric(kick.x);
    const float kickY = Symmetric(kick.y);
    CurrentRecoil3 += glm::vec3(kickX, kickY, kick.z);
}

void New_Weapon_Recoil_Script::FixedUpdate() {
    const float step = Time::fixedDeltaTime;
    // With Recoil1 at 10 and a step of 0.02 s the share is 0.2, so 80% of the recoil stays. The
    // clamp stops a large rate from carrying it past zero to the other side.
    CurrentRecoil1 = glm::mix(CurrentRecoil1, glm::vec3(0.0f), Math::Clamp01(Recoil1 * step));
    CurrentRecoil3 = glm::mix(CurrentRecoil3, glm::vec3(0.0f), Math::Clamp01(Recoil3 * step));
    // The target decays to zero, so the transform settles at its parent's origin, wherever it was
    // placed at first.
    RecoilPositionTranform->SetLocalPosition(
        Math::Slerp(RecoilPositionTranform->localPosition(), CurrentRecoil3, PositionDampTime * step));
    // The damp times work as rates: a larger one follows faster.
    RotationOutput = Math::Slerp(RotationOutput, CurrentRecoil1, RotationDampTime * step);
    RecoilRotationTranform->SetLocalRotation(Math::Euler(RotationOutput));
}

}  // namespace gp
