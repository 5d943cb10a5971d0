/*
 * Turns a pooled bullet's contact into its result: damage, an impact effect, a launcher refill or
 * a target hit. OnSpawned takes a PoolLife for the current use and starts the timeout, and
 * OnCollisionEnter then picks the reaction from the tag of the touched object. That life is the
 * shared guard: both a contact and the timeout can end it, and once it is over later contacts get
 * no reaction. Damage and launcher capacities come from PlayerStats.
 */
#include "weapons/BulletScript.h"

#include "battle/UIManager.h"
#include "common/Vocabulary.h"
#include "damage/ArmorUnit.h"
#include "damage/CareerMilestones.h"
#include "damage/EnemieSoldier.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"
#include "progress/PlayerStats.h"
#include "weapons/HeavyGuns.h"
#include "weapons/TargetScript.h"

namespace gp {

namespace {

// The minimum size matches the fixed indices used on contact: HeadShot reads
// bloodImpactPrefabs[1], so that list needs 2, while the others are read from index 0. A longer
// list is accepted, but an empty slot in it is reported by its index.
void RequireEffects(Problems& problems, const char* field, const std::vector<Prefab*>& list,
                    std::size_t size) {
    if (list.size() < size)
        problems.Error(field,
                       "needs at least " + std::to_string(size) + " impact template" + (size > 1 ? "s" : ""));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) problems.Error(std::string(field) + "/" + std::to_string(i), "needs a template");
}

}  // namespace

void BulletScript::describe(Fields& f) {
    f("destroyAfter", destroyAfter);
    f("bloodImpactPrefabs", bloodImpactPrefabs);
    f("metalImpactPrefabs", metalImpactPrefabs);
    f("dirtImpactPrefabs", dirtImpactPrefabs);
    f("concreteImpactPrefabs", concreteImpactPrefabs);
    f("metalSound", metalSound);
    f("particle_", particle_);
    f("bulletDamage", bulletDamage);
}

void BulletScript::Validate(Problems& problems) const {
    if (!(destroyAfter > 0.0f)) problems.Error("destroyAfter", "must be above 0");
    RequireEffects(problems, "bloodImpactPrefabs", bloodImpactPrefabs, 2);
    RequireEffects(problems, "metalImpactPrefabs", metalImpactPrefabs, 1);
    RequireEffects(problems, "dirtImpactPrefabs", dirtImpactPrefabs, 1);
    RequireEffects(problems, "concreteImpactPrefabs", concreteImpactPrefabs, 1);
    if (!metalSound) problems.Error("metalSound", "needs the ricochet sound's template");
    if (!particle_) problems.Error("particle_", "needs the crate pick-up effect's template");
}

void BulletScript::OnSpawned() {
    // A range without a progress record keeps the template's damage.
    if (const PlayerStats* stats = PlayerStats::Instance()) bulletDamage = stats->BulletDamage();
    // The life must be taken before the timeout starts, because the routine is given a copy of it.
    // A later spawn can then overwrite life_ without changing which life the old wait belongs to.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyAfter(life_));
}

Routine BulletScript::_DestroyAfter(PoolLife life) {
    return EndLifeAfter(life, destroyAfter);
}

void BulletScript::ReturnToPool() const {
    life_.End();
}

// The effect appears at the bullet's own position, facing out of the surface. A contact without
// points has no normal, so the effect faces back along the flight: a bullet heading (0, 0, 1)
// gives (0, 0, -1).
void BulletScript::PlaceImpact(Prefab* effect, const Collision& collision) const {
    const glm::vec3 normal =
        collision.contacts.empty() ? -transform()->forward() : collision.contacts[0].normal;
    ObjectPool::Spawn(effect, transform()->position(), Math::LookRotation(normal));
}

void BulletScript::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject();
    if (!hit) return;
    const std::string& tag = hit->tag();
    // Every test is made, as a contact may meet more than one; a returned bullet reacts no more.
    if (tag == Tags::Player || tag == Tags::SoldierMainCollider) {
        // From here on the physics skips this pair, so the bullet flies on with its life intact
        // instead of being spent here.
        Collider* own = GetComponent<Collider>();
        if (own && collision.collider) Physics::IgnoreCollision(collision.collider, own);
    }
    if (!life_.current()) return;
    if (tag == Tags::EnemieHead) {
        HeadShot(hit, collision);
    } else if (tag == Tags::EnemieBody) {
        // The tag sits on a body part, so the soldier is looked up among its parents; the effect
        // and the return follow even when none is found.
        if (auto* soldier = hit->GetComponentInParent<EnemieSoldier>())
            soldier->Damage(static_cast<float>(bulletDamage));
        PlaceImpact(bloodImpactPrefabs[0], collision);
        ReturnToPool();
    } else if (tag == Tags::Armor || tag == Tags::AirMech || tag == Tags::Tank2) {
        if (auto* armor = hit->GetComponentInChildren<ArmorUnit>())
            armor->Damage(static_cast<float>(bulletDamage));
        // Random::Range leaves out its upper bound for whole numbers, so a list of 3 gives index
        // 0, 1 or 2. Validate reports an empty list, which would leave nothing to index.
        PlaceImpact(metalImpactPrefabs[static_cast<std::size_t>(
                        Random::Range(0, static_cast<int>(metalImpactPrefabs.size())))],
                    collision);
        ObjectPool::Spawn(metalSound, transform()->position(), glm::quat(1, 0, 0, 0));
        ReturnToPool();
    } else if (tag == Tags::Metal) {
        PlaceImpact(metalImpactPrefabs[0], collision);
        ReturnToPool();
    } else if (tag == Tags::Dirt) {
        PlaceImpact(dirtImpactPrefabs[0], collision);
        ReturnToPool();
    } else if (tag == Tags::Concrete) {
        PlaceImpact(concreteImpactPrefabs[0], collision);
        ReturnToPool();
    } else if (tag == Tags::SupplyCrateMissiles || tag == Tags::SupplyCrateRockets) {
        RefillFromCrate(hit, tag == Tags::SupplyCrateMissiles);
    } else if (tag == Tags::Target) {
        if (auto* target = hit->GetComponent<TargetScript>()) target->isHit = true;
        ReturnToPool();
    }
}

void BulletScript::HeadShot(GameObject* head, const Collision& collision) {
    PlayerStats& stats = *PlayerStats::Instance();
    stats.SetHeadShots(stats.HeadShots() + 1);
    // Comes after the count is raised, so the tenth head shot is judged as 10 and not as 9.
    RewardMilestone(kHeadShotMilestones, stats.HeadShots());
    // Zero scale makes the head vanish while its object stays, so the parent lookup below still
    // works.
    head->transform()->SetLocalScale(glm::vec3(0.0f));
    // A fixed lethal amount, whatever the bought damage.
    if (auto* soldier = head->GetComponentInParent<EnemieSoldier>()) soldier->Damage(100.0f);
    PlaceImpact(bloodImpactPrefabs[1], collision);
    ReturnToPool();
}

void BulletScript::RefillFromCrate(GameObject* crate, bool missiles) {
    Transform* parent = crate->transform()->parent();
    GameObject* arms = GameObject::FindWithTag(Tags::GunArms);
    GameObject* canvas = GameObject::FindWithTag(Tags::PlayerCanvas);
    heavyGuns = arms ? arms->GetComponent<HeavyGuns>() : nullptr;
    uiManager = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    if (!heavyGuns || !uiManager) return;
    PlayerStats& stats = *PlayerStats::Instance();
    if (missiles) {
        // A refill sets the count to capacity rather than adding to it: with a capacity of 4 and 1
        // missile left it becomes 4, and images 0 to 3 are switched on.
        heavyGuns->currentMissiles = stats.MissilesCapacity();
        for (int i = 0; i < stats.MissilesCapacity(); ++i)
            uiManager->ActivateImage(uiManager->currentMissile, i);
    } else {
        heavyGuns->currentRockets = stats.RocketsCapacity();
        for (int i = 0; i < stats.RocketsCapacity(); ++i)
            uiManager->ActivateImage(uiManager->currentRockets, i);
    }
    if (particle_) ObjectPool::Instantiate(particle_, transform()->position(), glm::quat(1, 0, 0, 0));
    // When the tagged object has a parent, the parent is destroyed and takes the tagged object
    // with it.
    GameObject* toDestroy = parent ? parent->gameObject() : crate;
    // A rocket crate lets the bullet go first; a missile crate goes first.
    if (!missiles) ReturnToPool();
    Destroy(toDestroy);
    if (missiles) ReturnToPool();
}

}  // namespace gp
