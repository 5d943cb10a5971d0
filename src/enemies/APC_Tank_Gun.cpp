/*
 * Fires pooled turret shots with their sound, and returns the object three levels up, not just the
 * gun, to the pool.
 */
#include "enemies/APC_Tank_Gun.h"

#include "enemies/UnitExit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void APC_Tank_Gun::Fire() {
    Shoot(AimedShot::Source::Pool);
    if (audioSource) audioSource->Play();
}

void APC_Tank_Gun::Despawn() {
    ObjectPool::Despawn(UnitExit::Ancestor(gameObject(), 3));
}

}  // namespace gp
