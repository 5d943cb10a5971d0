#include "enemies/Parachute.h"

#include "battle/CanopyDescent.h"
#include "damage/EnemieSoldier.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

namespace {
constexpr float kCanopyLingers = 2.0f;
constexpr const char* kHanging = "parashoot";
}  // namespace

void Parachute::describe(Fields& f) {
    f("speed", speed);
    f("deploymentHeight", deploymentHeight);
    f("myBody", myBody);
    f("characterAnim", characterAnim);
    f("agent", agent);
    f("bTree", bTree);
}

void Parachute::Validate(Problems& problems) const {
    if (!myBody) problems.Error("myBody", "needs the soldier's Rigidbody");
    if (!characterAnim) problems.Error("characterAnim", "needs the soldier's Animator");
    if (!agent) problems.Error("agent", "needs the soldier's NavMeshAgent");
    if (!bTree) problems.Error("bTree", "needs the soldier's BehaviorTree");
}

void Parachute::Start() {
    if (Animator* anim = characterAnim.get()) anim->SetBool(kHanging, true);
}

void Parachute::Update() {
    if (!falling) return;
    // A soldier shot dead under the canopy is never set down to walk: he hangs in it where he
    // died until his death returns the whole paratrooper to the pool. Landed, he would stand
    // apart from that life, walk on dead and hold his wave for ever.
    const EnemieSoldier* soldier = GetComponentInChildren<EnemieSoldier>();
    if (soldier && !soldier->IsAlive()) return;
    if (DescendUnderCanopy(*transform(), speed, deploymentHeight)) Land();
}

void Parachute::Land() {
    falling = false;
    // From here his agent carries him as it carries every soldier, down onto the ground too: a
    // body left to fall while the agent holds it gathers speed until it drops through the ground,
    // and the wave could never be cleared.
    if (Rigidbody* body = myBody.get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    if (Animator* anim = characterAnim.get()) anim->SetBool(kHanging, false);
    if (NavMeshAgent* walker = agent.get()) walker->SetEnabled(true);
    if (BehaviorTree* tree = bTree.get()) tree->SetEnabled(true);
    // The soldier stands alone in the scene from now on; the canopy goes without him.
    if (NavMeshAgent* walker = agent.get()) walker->transform()->SetParent(nullptr, true);
    Destroy(gameObject(), kCanopyLingers);
}

}  // namespace gp
