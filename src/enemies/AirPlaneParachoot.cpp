#include "enemies/AirPlaneParachoot.h"

#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void AirPlaneParachoot::Despawn() {
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
