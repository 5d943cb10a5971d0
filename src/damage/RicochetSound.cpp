#include "damage/RicochetSound.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

void RicochetSound::describe(Fields& f) {
    f("duration", duration);
}

void RicochetSound::Validate(Problems& problems) const {
    if (duration < 0) problems.Error("duration", "expected whole seconds, 0 or more");
}

void RicochetSound::OnSpawned() {
    StartRoutine(_ReturnAfter());
}

// Owned by the component: a return to the pool ends it, so it never reaches a later life.
Routine RicochetSound::_ReturnAfter() {
    co_await Wait(static_cast<float>(duration));
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
