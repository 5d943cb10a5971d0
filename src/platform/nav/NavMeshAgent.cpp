/*
 * Passes a unit's movement requests and queries on to the world's NavSystem, which owns the crowd.
 * The component itself holds the tuning values, the wished destination and its index in the crowd,
 * which is -1 while it stands outside. A destination set before there is a mesh stays here as a
 * wish and is planned once NavSystem lets the agent join.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavSystem.h"

namespace gp {

void NavMeshAgent::describe(Fields& f) {
    f("speed", speed);
    f("angularSpeed", angularSpeed);
    f("acceleration", acceleration);
    f("radius", radius);
    f("height", height);
    f("stoppingDistance", stoppingDistance);
    f("avoidancePriority", avoidancePriority);
    f("updatePosition", updatePosition);
    f("updateRotation", updateRotation);
}

void NavMeshAgent::Validate(Problems& problems) const {
    if (!(radius > 0.0f)) problems.Error("radius", "expected a radius above 0");
    if (!(height > 0.0f)) problems.Error("height", "expected a height above 0");
    if (speed < 0.0f) problems.Error("speed", "expected 0 or more");
    if (!(acceleration > 0.0f)) problems.Error("acceleration", "expected an acceleration above 0");
    if (avoidancePriority < 0 || avoidancePriority > 99)
        problems.Error("avoidancePriority", "expected 0 to 99");
}

NavSystem& NavMeshAgent::system() const {
    // Asked for several times a frame by every unit; the world keeps its systems while it lives.
    if (!system_) system_ = &world().GetOrAddSystem<NavSystem>();
    return *system_;
}

void NavMeshAgent::OnEnable() {
    // Cleared before joining, because NavSystem plans the stored destination of an agent that
    // still wants a path when it joins.
    wantsPath_ = false;
    system().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    system().RemoveAgent(this);
    wantsPath_ = false;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled()) return false;
    destination_ = target;
    // Set before the crowd is asked, so that an agent still outside it keeps the wish for its
    // later joining.
    wantsPath_ = true;
    // Before the mesh exists the request waits; the agent plans it when it joins the crowd.
    if (crowdIndex_ < 0) return !system().hasMesh();
    if (system().RequestTarget(this, target)) return true;
    wantsPath_ = false;
    return false;
}

void NavMeshAgent::ResetPath() {
    wantsPath_ = false;
    system().ResetTarget(this);
}

bool NavMeshAgent::hasPath() const {
    return wantsPath_ && system().TargetValid(this);
}

bool NavMeshAgent::pathPending() const {
    return wantsPath_ && system().TargetPending(this);
}

float NavMeshAgent::remainingDistance() const {
    return hasPath() ? system().Remaining(this) : 0.0f;
}

void NavMeshAgent::SetStopped(bool stopped) {
    // Takes effect when NavSystem next pushes the agent's parameters: its top speed becomes 0
    // while its path is kept.
    stopped_ = stopped;
}

bool NavMeshAgent::isOnNavMesh() const {
    return crowdIndex_ >= 0;
}

glm::vec3 NavMeshAgent::velocity() const {
    return system().Velocity(this);
}

void NavMeshAgent::SetVelocity(const glm::vec3& v) {
    system().SetVelocity(this, v);
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
    return system().DesiredVelocity(this);
}

glm::vec3 NavMeshAgent::nextPosition() const {
    return system().Position(this);
}

void NavMeshAgent::SetNextPosition(const glm::vec3& p) {
    system().SetPosition(this, p);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!isActiveAndEnabled()) return false;
    // The object moves first, since Place leaves the crowd and joins again at the transform's
    // position.
    transform()->SetPosition(position);
    return system().Place(this);
}

}  // namespace gp
