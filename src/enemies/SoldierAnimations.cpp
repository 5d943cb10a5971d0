#include "enemies/SoldierAnimations.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"

namespace gp {

namespace {
// How far back toward the animated body an agent that ran ahead is pulled each frame.
constexpr float kPullBack = 0.9f;
}  // namespace

void SoldierAnimations::describe(Fields& f) {
    f("animController", animController);
    f("navAgent", navAgent);
    f("audioSource", audioSource);
}

void SoldierAnimations::Validate(Problems& problems) const {
    if (!animController) problems.Error("animController", "needs the soldier's Animator");
    if (!navAgent) problems.Error("navAgent", "needs the soldier's NavMeshAgent");
    if (!audioSource) problems.Error("audioSource", "needs the AudioSource of the running sound");
}

void SoldierAnimations::OnEnable() {
    if (animController) moveToken_ = animController->onAnimatorMove.Subscribe([this] { OnAnimatorMove(); });
}

void SoldierAnimations::OnDisable() {
    if (animController) animController->onAnimatorMove.Unsubscribe(moveToken_);
}

void SoldierAnimations::Start() {
    navAgent->updatePosition = true;
    navAgent->updateRotation = true;
    paramID = Animator::StringToHash("MoveState");
}

void SoldierAnimations::Update() {
    animController->speed = navAgent->speed;
    moveState = navAgent->hasPath() ? MoveState::Walking : MoveState::Idle;
    animController->SetInteger(paramID, static_cast<int>(moveState));
    if (!FollowMotion()) return;
    const glm::vec3 ahead = navAgent->nextPosition() - transform()->position();
    if (glm::length(ahead) > navAgent->radius)
        navAgent->SetNextPosition(transform()->position() + kPullBack * ahead);
}

void SoldierAnimations::OnAnimatorMove() {
    if (!FollowMotion()) return;
    const glm::vec3 desired = navAgent->desiredVelocity();
    if (desired == glm::vec3(0.0f)) return;
    transform()->SetRotation(Math::RotateTowards(transform()->rotation(), Math::LookRotation(desired),
                                                 navAgent->angularSpeed * Time::deltaTime));
}

bool SoldierAnimations::FollowMotion() {
    if (moveState == MoveState::Idle) {
        audioSource->Pause();
        return false;
    }
    audioSource->UnPause();
    // A frozen frame has no motion to hand on.
    if (Time::deltaTime > 0.0f) navAgent->SetVelocity(animController->deltaPosition() / Time::deltaTime);
    return true;
}

}  // namespace gp
