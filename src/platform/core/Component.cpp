/*
 * Passes a component's requests on to its object and its world, which do the work.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Until its object is introduced and active in hierarchy, a component only records the flag,
    // so the world is not told of a change that has no effect yet.
    if (!gameObject_ || !gameObject_->introduced_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        gameObject_->world().ComponentBecameActive(this);
    } else {
        gameObject_->world().ComponentBecameInactive(this);
    }
}

RoutineRef Component::StartRoutine(Routine routine) {
    return world().componentRoutines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    world().componentRoutines().StopOwnedBy(this);
}

void Component::BroadcastMessage(std::string_view message, const MessageArg& arg) const {
    gameObject_->BroadcastMessage(message, arg);
}

}  // namespace gp
