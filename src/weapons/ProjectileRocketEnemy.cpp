/*
 * Handles contacts and the time limit only; the launcher supplies the motion. Contact with the
 * player deals damage without an explosion, contact with dirt or concrete places an explosion
 * without damage, and either ends the life, as the timer does. Other surfaces are ignored.
 */
#include "weapons/ProjectileRocketEnemy.h"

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

namespace {
constexpr float kLife = 4.0f;
}  // namespace

void ProjectileRocketEnemy::describe(Fields& f) {
    f("damage", damage);
    f("explosionPrefab", explosionPrefab);
}

void ProjectileRocketEnemy::Validate(Problems& problems) const {
    if (!GetComponent<Rigidbody>())
        problems.Error("", "an enemy rocket needs a Rigidbody: its launcher gives it a velocity");
    if (!explosionPrefab)
        problems.Error("explosionPrefab", "expected the template of the rocket's ground explosion");
}

void ProjectileRocketEnemy::OnSpawned() {
    // A pooled object keeps its fields, so the flag may still be set from a life that ended before
    // its LateUpdate ran.
    hasCollide = false;
    // Taken before the timer starts, because _DestroyAfter passes life_ on at once.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyAfter(), this);
}

// After every per-frame step: the contacts of one frame make one explosion.
void ProjectileRocketEnemy::LateUpdate() {
    hasCollide = false;
}

void ProjectileRocketEnemy::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject();
    if (hit->CompareTag(Tags::Player)) {
        DamagePlayer(collision, static_cast<float>(damage), *gameObject());
        life_.End();
    }
    if ((hit->CompareTag(Tags::Dirt) || hit->CompareTag(Tags::Concrete)) && !hasCollide) {
        hasCollide = true;
        // Uses the first contact point, or the rocket's own position when the collision reports
        // none.
        const glm::vec3 at =
            collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
        ObjectPool::Spawn(explosionPrefab, at, glm::quat(1, 0, 0, 0));
        life_.End();
    }
}

Routine ProjectileRocketEnemy::_DestroyAfter() {
    return EndLifeAfter(life_, kLife);
}

}  // namespace gp
