#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

class Animator;
class AudioSource;
class NavMeshAgent;

enum class MoveState { Idle = 0, Walking = 1 };

// Couples a soldier's navigation agent with his root-motion animation: the walk cycle moves
// him at the agent's speed, the agent steers, and the running sound plays while he walks.
class SoldierAnimations : public Component {
  public:
    Animator* animController = nullptr;
    NavMeshAgent* navAgent = nullptr;
    AudioSource* audioSource = nullptr;
    MoveState moveState = MoveState::Idle;
    int paramID = 0;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void OnAnimatorMove();
    // Plays or holds the running sound and hands the animation's motion to the agent;
    // false while standing.
    bool FollowMotion();

    Event<>::Token moveToken_ = 0;
};

}  // namespace gp
