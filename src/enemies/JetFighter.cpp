#include "enemies/JetFighter.h"

#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void JetFighter::Despawn() {
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
