#include "enemies/ScoutHeli.h"

#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void ScoutHeli::Despawn() {
    UnitExit::HidePath(GetComponent<SplinePathMover>());
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
