#include "enemies/APCTransport.h"

#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/paths/NavPathMover.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"

namespace gp {

// Not bound to the object: the unit leaves even if it is switched off meanwhile.
void APCTransport::Despawn() {
    Scheduler::Run(_Leave(), this);
}

Routine APCTransport::_Leave() {
    UnitExit::HidePath(GetComponentInParent<NavPathMover>());
    co_await Wait(12.0f);
    ObjectPool::Despawn(UnitExit::Ancestor(gameObject(), 1));
}

}  // namespace gp
