/*
 * OnSpawned starts a life and its timer, and the first contact with the player or dirt ends it
 * early. The player takes damage and gets one explosion, dirt gets another and nothing is hurt;
 * anything else leaves the projectile in play until its time is up.
 */
#include "weapons/SoldierRockProjectile.h"

#include "common/Vocabulary.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"
#include "weapons/EnemyHits.h"

namespace gp {

void SoldierRockProjectile::describe(Fields& f) {
    f("damageAmount", damageAmount);
    f("explosion", explosion);
    f("groundExplosion", groundExplosion);
    f("destroyTime", destroyTime);
}

void SoldierRockProjectile::Validate(Problems& problems) const {
    if (!GetComponent<Rigidbody>())
        problems.Error("", "a soldier's projectile needs a Rigidbody: the soldier gives it a velocity");
    if (!explosion) problems.Error("explosion", "expected the template of the explosion on the player");
    if (!groundExplosion) problems.Error("groundExplosion", "expected the template of the explosion on dirt");
    // destroyTime is a whole number, so anything above 0 is at least 1 second.
    if (destroyTime <= 0) problems.Error("destroyTime", "expected a life of 1 second or more");
}

void SoldierRockProjectile::OnSpawned() {
    // The timer is given this life, so it has to be taken first.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyAfter(), this);
}

void SoldierRockProjectile::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject();
    if (hit->CompareTag(Tags::Player)) {
        DamagePlayer(collision, damageAmount, *gameObject());
        // Placed at the projectile's own position; the contact supplies only the rotation. End
        // comes last because these lines still use the projectile's object.
        ObjectPool::Spawn(explosion, transform()->position(), FacingContactNormal(collision));
        life_.End();
    }
    if (hit->CompareTag(Tags::Dirt)) {
        ObjectPool::Spawn(groundExplosion, transform()->position(), FacingContactNormal(collision));
        life_.End();
    }
}

Routine SoldierRockProjectile::_DestroyAfter() {
    return EndLifeAfter(life_, static_cast<float>(destroyTime));
}

}  // namespace gp
