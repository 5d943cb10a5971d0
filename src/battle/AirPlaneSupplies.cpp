#include "battle/AirPlaneSupplies.h"

#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void AirPlaneSupplies::Despawn() {
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
