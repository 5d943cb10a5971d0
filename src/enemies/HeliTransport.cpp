#include "enemies/HeliTransport.h"

#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void HeliTransport::Despawn() {
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
