#pragma once

#include "platform/bt/ActionTask.h"

namespace gp {

class NavMeshAgent;

// "MoveTo": drives the unit's NavMeshAgent to the target (or to `position` when there is
// no target) and succeeds within `arriveDistance`; fails when no path can be set.
class MoveTo : public ActionTask {
  public:
    Shared<Ref<Transform>> target;
    Shared<glm::vec3> position;
    float arriveDistance = 0.5f;
    // A moving target is followed: the destination is set again once it moved this far.
    float repathDistance = 1.0f;

    void describe(TaskFields& f) override;
    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnAbort() override;

  private:
    glm::vec3 Destination() const;

    NavMeshAgent* agent_ = nullptr;
    glm::vec3 destination_{0.0f};
};

}  // namespace gp
