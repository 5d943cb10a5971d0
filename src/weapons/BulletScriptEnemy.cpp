/*
 * Handles an enemy bullet from spawn to return: OnSpawned records the current pool life and starts
 * its timeout, and a contact may end that life sooner. The tag of the touched object decides
 * between damage, an impact effect and a practice target's hit flag. An object with none of the
 * tested tags leaves the bullet in play until the timeout.
 */
#include "weapons/BulletScriptEnemy.h"

#include "common/Vocabulary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"
#include "weapons/EnemyHits.h"
#include "weapons/TargetScript.h"

namespace gp {

namespace {
constexpr float kLife = 3.0f;
}  // namespace

void BulletScriptEnemy::describe(Fields& f) {
    f("bulletDamage", bulletDamage);
    f("bloodImpactPrefabs", bloodImpactPrefabs);
    f("metalImpactPrefabs", metalImpactPrefabs);
    f("dirtImpactPrefabs", dirtImpactPrefabs);
    f("concreteImpactPrefabs", concreteImpactPrefabs);
}

void BulletScriptEnemy::Validate(Problems& problems) const {
    if (!GetComponent<Rigidbody>())
        problems.Error("", "an enemy bullet needs a Rigidbody: its gun gives it a velocity");
    const std::pair<const char*, const std::vector<Prefab*>*> lists[] = {
        {"bloodImpactPrefabs", &bloodImpactPrefabs},
        {"metalImpactPrefabs", &metalImpactPrefabs},
        {"dirtImpactPrefabs", &dirtImpactPrefabs},
        {"concreteImpactPrefabs", &concreteImpactPrefabs},
    };
    // PlaceImpact draws an index from whichever list it is given, so each of the four needs at
    // least one entry.
    for (const auto& [field, list] : lists)
        if (list->empty()) problems.Error(field, "expected at least one impact effect for this surface");
}

void BulletScriptEnemy::OnSpawned() {
    // Must come before the timeout is created, since _DestroyAfter reads life_.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyAfter(), this);
}

void BulletScriptEnemy::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject();
    if (hit->CompareTag(Tags::Player)) {
        DamagePlayer(collision, static_cast<float>(bulletDamage), *gameObject());
        life_.End();
    }
    if (hit->CompareTag(Tags::Blood)) PlaceImpact(bloodImpactPrefabs, collision);
    if (hit->CompareTag(Tags::Metal)) PlaceImpact(metalImpactPrefabs, collision);
    if (hit->CompareTag(Tags::Dirt)) PlaceImpact(dirtImpactPrefabs, collision);
    if (hit->CompareTag(Tags::Concrete)) PlaceImpact(concreteImpactPrefabs, collision);
    if (hit->CompareTag(Tags::Target)) {
        if (TargetScript* target = hit->GetComponent<TargetScript>()) target->isHit = true;
        life_.End();
    }
}

void BulletScriptEnemy::PlaceImpact(const std::vector<Prefab*>& effects, const Collision& collision) {
    // The upper bound is left out, so a list of 2 gives index 0 or 1.
    Prefab* effect = effects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(effects.size())))];
    // Spawned before the life ends, while the bullet still stands where it struck.
    ObjectPool::Spawn(effect, transform()->position(), FacingContactNormal(collision));
    life_.End();
}

// Not a coroutine itself: life_ is read at the call, and the routine made by EndLifeAfter does the
// waiting.
Routine BulletScriptEnemy::_DestroyAfter() {
    return EndLifeAfter(life_, kLife);
}

}  // namespace gp
