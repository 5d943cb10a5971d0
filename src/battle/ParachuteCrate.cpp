/*
 * Moves a parachute and its crate by script first and by physics afterwards. Spawning freezes both
 * bodies, each update lowers the root transform until DescendUnderCanopy returns true, and the
 * release then hands both bodies to the simulation. The falling flag gates the updates, so one
 * spawn leads to one release.
 */
#include "battle/ParachuteCrate.h"

#include "battle/CanopyDescent.h"
#include "common/Vocabulary.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

namespace {
constexpr float kParachuteLinger = 2.0f;

// Forces do not move a kinematic body, so the scripted descent alone sets the speed.
void Hang(Rigidbody* body) {
    if (!body) return;
    body->SetKinematic(true);
    body->SetUseGravity(false);
}

void Drop(Rigidbody* body) {
    if (!body) return;
    body->SetKinematic(false);
    body->SetUseGravity(true);
}
}  // namespace

void ParachuteCrate::describe(Fields& f) {
    f("speed", speed);
    f("deploymentHeight", deploymentHeight);
    f("myBody", myBody);
    f("crateBody", crateBody);
    f("falling", falling);
}

void ParachuteCrate::Validate(Problems& problems) const {
    if (speed <= 0) problems.Error("speed", "must be above 0, or the crate never comes down");
    if (deploymentHeight <= kCanopyProbeRise)
        problems.Error("deploymentHeight", "must be above " +
                                               std::to_string(static_cast<int>(kCanopyProbeRise)) +
                                               ": the probe starts that far above the parachute and would "
                                               "never reach the ground below it");
    if (!myBody) problems.Error("myBody", "needs the parachute's rigid body");
    if (!crateBody) {
        problems.Error("crateBody", "needs the crate's rigid body");
    } else if (!crateBody->gameObject()->CompareTag(Tags::SupplyCrateRockets) &&
               !crateBody->gameObject()->CompareTag(Tags::SupplyCrateMissiles)) {
        problems.Error("crateBody", std::string("the crate must be tagged \"") + Tags::SupplyCrateRockets +
                                        "\" or \"" + Tags::SupplyCrateMissiles + "\"");
    }
}

void ParachuteCrate::OnSpawned() {
    // Set again on each spawn, because Release leaves it false.
    falling = true;
    Hang(myBody);
    Hang(crateBody);
}

void ParachuteCrate::Update() {
    if (!falling) return;
    if (DescendUnderCanopy(*transform(), speed, deploymentHeight)) Release();
}

void ParachuteCrate::Release() {
    Drop(myBody);
    Drop(crateBody);
    // The crate leaves the hierarchy before the root is destroyed, since destroying a parent takes
    // its children along.
    if (crateBody) crateBody->transform()->SetParent(nullptr);
    // The parachute still exists during the linger; with the flag down, Update cannot release it a
    // second time.
    falling = false;
    Destroy(gameObject(), kParachuteLinger);
}

}  // namespace gp
