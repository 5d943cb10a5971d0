/*
 * Chooses an index on entry, then on each tick resolves it to a position, steps toward that and
 * keeps running until close enough. The position is read anew every tick, so a candidate that
 * moves is followed.
 */
#include "enemies/MoveTowardsRandom.h"

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace gp {

namespace {
// Squared, so this means 0.1 units; nearer than that the remaining direction is too short to give
// a steady facing.
constexpr float kLookAtMinSquaredDistance = 0.01f;
}  // namespace

void MoveTowardsRandom::OnStart() {
    // An empty list makes this a range from 0 to 0; Destination does not read the index in that
    // case.
    choosenWaypoint = Random::Range(0, static_cast<int>(target.value().size()));
}

TaskStatus MoveTowardsRandom::OnUpdate() {
    glm::vec3 destination;
    if (!Destination(destination)) return TaskStatus::Failure;
    Transform* self = transform();
    // Tested before the step, so a step that arrives still returns Running and success comes on
    // the next tick.
    if (glm::distance(self->position(), destination) < arriveDistance) return TaskStatus::Success;
    self->SetPosition(Math::MoveTowards(self->position(), destination, speed * Time::deltaTime));
    const glm::vec3 ahead = destination - self->position();
    if (lookAtTarget && glm::dot(ahead, ahead) > kLookAtMinSquaredDistance)
        self->SetRotation(
            Math::RotateTowards(self->rotation(), Math::LookRotation(ahead), maxLookAtRotationDelta));
    return TaskStatus::Running;
}

void MoveTowardsRandom::OnReset() {
    arriveDistance = 0.1f;
    lookAtTarget = true;
}

bool MoveTowardsRandom::Destination(glm::vec3& destination) const {
    const std::vector<Ref<GameObject>>& candidates = target.value();
    if (candidates.empty()) {
        // A list bound to a variable that holds nobody is no destination.
        if (target.isBound()) return false;
        destination = targetPosition;
        return true;
    }
    // A negative index turns into a huge unsigned one and fails the bounds test, so it falls back
    // to targetPosition, as does a candidate that no longer exists.
    const std::size_t chosen = static_cast<std::size_t>(choosenWaypoint.value());
    const GameObject* object = chosen < candidates.size() ? candidates[chosen].get() : nullptr;
    destination = object ? object->transform()->position() : targetPosition.value();
    return true;
}

}  // namespace gp
