/*
 * Walks a NavMeshAgent along a path's waypoints by giving it one destination at a time. Begin
 * heads for the first; Advance then waits for the agent to arrive, reports the waypoint through
 * Reached and heads for the next.
 */
#include "platform/paths/NavPathMover.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/paths/WaypointPath.h"

namespace gp {

void NavPathMover::describe(Fields& f) {
    PathMover::describe(f);
    f("reachDistance", reachDistance);
}

void NavPathMover::Validate(Problems& problems) const {
    if (!GetComponentInParent<NavMeshAgent>())
        problems.Error("", "a NavPathMover needs a NavMeshAgent on its object or above it");
    if (reachDistance < 0.0f) problems.Error("reachDistance", "expected 0 or more");
}

NavMeshAgent* NavPathMover::agent() const {
    return GetComponentInParent<NavMeshAgent>();
}

void NavPathMover::Head(int index) {
    if (NavMeshAgent* a = agent()) a->SetDestination(pathContainer()->WaypointPosition(index));
}

void NavPathMover::Begin() {
    Head(0);
}

void NavPathMover::Paused(bool paused) {
    if (NavMeshAgent* a = agent()) a->SetStopped(paused);
}

void NavPathMover::Advance(float /*dt*/) {
    NavMeshAgent* a = agent();
    if (!a || !a->isActiveAndEnabled() || !a->isOnNavMesh()) return;
    a->speed = speed;
    // An agent without a path counts as arrived below, so a path still pending must return first
    // or its waypoint would be passed at once.
    if (a->pathPending()) return;
    if (a->hasPath() && a->remainingDistance() > reachDistance) return;
    const int index = next_++;
    if (!Reached(index)) return;
    // With 3 waypoints, arriving at index 2 leaves next_ at 3: Stop finishes, any other loop type
    // starts again at 0.
    if (next_ >= waypoints_) {
        if (loopType == LoopType::Stop) {
            Finish();
            return;
        }
        next_ = 0;
    }
    Head(next_);
}

}  // namespace gp
