#pragma once

#include <vector>

#include "platform/bt/ActionTask.h"

namespace gp {

// Tree task: walks the soldier straight to one of several candidate objects, chosen at
// random each time the task is entered, turning him toward it on the way.
class MoveTowardsRandom : public ActionTask {
  public:
    Shared<float> speed;
    Shared<float> arriveDistance{0.1f};
    Shared<bool> lookAtTarget{true};
    Shared<float> maxLookAtRotationDelta;  // degrees per tick
    Shared<std::vector<Ref<GameObject>>> target;
    Shared<glm::vec3> targetPosition;  // where to go when no candidates are given
    Shared<int> choosenWaypoint;

    void describe(TaskFields& f) {
        f("speed", speed);
        f("arriveDistance", arriveDistance);
        f("lookAtTarget", lookAtTarget);
        f("maxLookAtRotationDelta", maxLookAtRotationDelta);
        f("target", target);
        f("targetPosition", targetPosition);
        f("choosenWaypoint", choosenWaypoint);
    }
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnReset() override;

  private:
    // False when a candidate list was given but holds none: there is nowhere to go.
    bool Destination(glm::vec3& destination) const;
};

}  // namespace gp
