/*
 * Steers the unit's agent over the ground and reports the progress as a task status. OnAwake
 * caches the agent, OnStart asks for the first path, and OnUpdate tests for arrival before it asks
 * for another.
 */
#include "platform/bt/MoveTo.h"

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace gp {

namespace {
// Agents walk on the ground: distances to a destination are measured across it.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    // Height (y) is left out: from (0, 5, 0) to (3, 0, 4) is 5.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void MoveTo::describe(TaskFields& f) {
    f("target", target);
    f("position", position);
    f("arriveDistance", arriveDistance);
    f("repathDistance", repathDistance);
}

void MoveTo::OnAwake() {
    agent_ = GetComponent<NavMeshAgent>();
    if (!agent_)
        Debug::LogOnce("bt-moveto:" + gameObject()->name(),
                       "the unit \"" + gameObject()->name() + "\" has no NavMeshAgent for its tree's MoveTo");
}

glm::vec3 MoveTo::Destination() const {
    const Transform* t = target.value().get();
    return t ? t->position() : position.value();
}

void MoveTo::OnStart() {
    destination_ = Destination();
    if (agent_ && agent_->isActiveAndEnabled()) agent_->SetDestination(destination_);
}

TaskStatus MoveTo::OnUpdate() {
    if (!agent_ || !agent_->isActiveAndEnabled()) return TaskStatus::Failure;
    const glm::vec3 wanted = Destination();
    if (GroundDistance(transform()->position(), wanted) <= arriveDistance) {
        agent_->ResetPath();
        return TaskStatus::Success;
    }
    // The target's movement is measured from the last destination requested, so small steps add
    // up: at 0.4 per tick and a limit of 1.0, the third tick (1.2) sets a new path.
    if (GroundDistance(wanted, destination_) > repathDistance ||
        (!agent_->hasPath() && !agent_->pathPending())) {
        destination_ = wanted;
        if (!agent_->SetDestination(destination_)) return TaskStatus::Failure;
    }
    return TaskStatus::Running;
}

void MoveTo::OnAbort() {
    if (agent_ && agent_->isActiveAndEnabled()) agent_->ResetPath();
}

}  // namespace gp
