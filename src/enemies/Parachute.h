#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace gp {

class Animator;
class BehaviorTree;
class NavMeshAgent;
class Rigidbody;

// A paratrooper's canopy: it carries the soldier down until its probe finds the ground, then
// hands him to his own navigation (which sets him on the ground) and behaviour tree, and goes
// away.
class Parachute : public Component {
  public:
    int speed = 0;                  // descent, units per second
    float deploymentHeight = 0.0f;  // length of the ground probe below a point 4 units up
    // The soldier's parts; they read empty once the soldier has been taken out of play.
    Ref<Rigidbody> myBody;
    Ref<Animator> characterAnim;
    Ref<NavMeshAgent> agent;
    Ref<BehaviorTree> bTree;
    bool falling = true;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;
    void Update() override;

  private:
    void Land();
};

}  // namespace gp
