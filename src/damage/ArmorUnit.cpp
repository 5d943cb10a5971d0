/*
 * Carries a vehicle from its first hit to its removal. Awake stores the template's health and
 * turns layer names into a bit mask, and BeginLife resets the health there and again at each
 * spawn. The first lethal Damage call runs Destroyed, which fills blast_ for FlingSoldiersInBlast,
 * hides the path that the Enemy's kind calls for, adds to WaveSpawner's static totals and gives
 * the object back to the pool as its last step.
 */
#include "damage/ArmorUnit.h"

#include <algorithm>

#include "battle/WaveSpawner.h"
#include "common/OneShotEvent.h"
#include "common/Vocabulary.h"
#include "damage/EnemieSoldier.h"
#include "damage/EnemyHealthScale.h"
#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/paths/NavPathMover.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

namespace {
// Which mover's path a destroyed unit hides.
enum class PathHidden { None, Navigation, Spline };

// Validate and HidePath both ask this function, so the mover demanded at load is the one looked up
// at destruction. With no default case, a compiler can warn here when EnemyType grows.
PathHidden PathHiddenFor(EnemyType type) {
    switch (type) {
        case EnemyType::Pickup:
        case EnemyType::Apc:
        case EnemyType::ApcTransport:
        case EnemyType::ApcTank:
            return PathHidden::Navigation;
        case EnemyType::AttackHeli:
        case EnemyType::JetFighter:
        case EnemyType::TransportHeli:
        case EnemyType::PlaneTransport:
        case EnemyType::ScoutHeli:
            return PathHidden::Spline;
        case EnemyType::Tank:
        case EnemyType::JetFighter2:
        case EnemyType::Troops:
        case EnemyType::CargoPlane:
            return PathHidden::None;
    }
    // Reached only by a value outside the enumerators, such as 13 cast to EnemyType.
    return PathHidden::None;
}
}  // namespace

void ArmorUnit::describe(Fields& f) {
    f("startHealth", startHealth);
    f("explosionPrefab", explosionPrefab);
    f("destroyedPrefab", destroyedPrefab);
    f("audioSource", audioSource);
    f("explosionSound", explosionSound);
    f("layerMask", layerMask);
    f("radius", radius);
    f("hasDestroyedModel", hasDestroyedModel);
    f("cashValue", cashValue);
}

void ArmorUnit::Validate(Problems& problems) const {
    if (startHealth <= 0) problems.Error("startHealth", "expected a health above 0");
    if (!explosionPrefab) problems.Error("explosionPrefab", "expected the template of the explosion");
    if (hasDestroyedModel && !destroyedPrefab)
        problems.Error("destroyedPrefab", "expected the wreck's template, since hasDestroyedModel is set");
    if (!GetComponent<Enemy>()) problems.Error("", "a vehicle needs an Enemy on its own object (its kind)");
    for (std::size_t i = 0; i < layerMask.size(); ++i)
        if (!world().project().LayerIndex(layerMask[i]))
            problems.Error("layerMask/" + std::to_string(i),
                           "expected a layer named in project.json, found \"" + layerMask[i] + "\"");
    // Looked up again under a guard, because the missing Enemy reported above does not end the
    // check.
    if (const Enemy* enemy = GetComponent<Enemy>()) {
        const PathHidden hidden = PathHiddenFor(enemy->enemyType);
        if (hidden == PathHidden::Navigation && !GetComponentInParent<NavPathMover>())
            problems.Error("",
                           "a vehicle of this kind hides the path of a NavPathMover on its object or above");
        if (hidden == PathHidden::Spline && !GetComponent<SplinePathMover>())
            problems.Error("",
                           "a vehicle of this kind hides the path of a SplinePathMover on its own object");
    }
}

void ArmorUnit::Awake() {
    enemy_ = GetComponent<Enemy>();
    // Must come before BeginLife, which overwrites startHealth with the scaled value.
    templateHealth_ = startHealth;
    for (const std::string& name : layerMask)
        if (auto index = world().project().LayerIndex(name)) blastLayers_ |= 1u << *index;
    BeginLife();
}

void ArmorUnit::OnSpawned() {
    BeginLife();
}

// With a template health of 10 and a scale of 0.8, every life starts at 8; scaling startHealth
// itself would give 6.4 on the second.
void ArmorUnit::BeginLife() {
    // From the template's health each time, so that the reduction does not compound on reuse.
    startHealth = templateHealth_ * EnemyHealthScale();
    currentHealth = startHealth;
    destroyed_ = false;
}

void ArmorUnit::Damage(float amount) {
    // A wreck already on its way: a second lethal call would pay and explode again.
    if (destroyed_) return;
    // Clamped at 0: with 6 left, a hit of 10 stores 0 rather than -4, and the vehicle is
    // destroyed.
    currentHealth = std::max(currentHealth - amount, 0.0f);
    if (currentHealth > 0) return;
    Destroyed();
}

bool ArmorUnit::IsAlive() const {
    return currentHealth > 0;
}

void ArmorUnit::Destroyed() {
    // Set before anything else, so that a Damage call arriving during the steps below returns at
    // once.
    destroyed_ = true;
    const glm::vec3 position = transform()->position();
    // Fills blast_ for FlingSoldiersInBlast, which must therefore run after this query.
    Physics::OverlapSphere(position, radius, blast_, blastLayers_);
    ObjectPool::Spawn(explosionPrefab, position, glm::quat(1, 0, 0, 0));
    FlingSoldiersInBlast();
    HidePath();
    // The totals are raised before the event, so a listener that reads them finds this unit
    // already counted.
    WaveSpawner::enemiesDestroyed += 1;
    WaveSpawner::cashEarned += cashValue;
    RaiseOnce(onDestroyedUnit, cashValue);
    if (hasDestroyedModel) ObjectPool::Spawn(destroyedPrefab, position, transform()->rotation());
    // Ground armour sits on a root that carries its motion: the whole unit leaves.
    GameObject* unit = gameObject();
    Transform* parent = unit->transform()->parent();
    // A tagged unit without a parent leaves by itself, as do units with other tags.
    if ((unit->CompareTag(Tags::Armor) || unit->CompareTag(Tags::Tank2)) && parent)
        unit = parent->gameObject();
    ObjectPool::Despawn(unit);
}

void ArmorUnit::FlingSoldiersInBlast() {
    const glm::vec3 position = transform()->position();
    for (Collider* c : blast_) {
        GameObject* soldier = c->gameObject();
        // The tag is tested on the collider's own object, so a collider on an untagged child is
        // passed over.
        if (!soldier->CompareTag(Tags::Soldier)) continue;
        if (Rigidbody* body = soldier->GetComponent<Rigidbody>()) {
            // Forces do not move a kinematic body, so the soldier's body is handed to the physics
            // before Explode is called.
            body->SetUseGravity(true);
            body->SetKinematic(false);
        }
        if (EnemieSoldier* s = soldier->GetComponent<EnemieSoldier>()) s->Explode(position);
    }
}

void ArmorUnit::HidePath() {
    if (!enemy_) return;
    PathMover* mover = nullptr;
    switch (PathHiddenFor(enemy_->enemyType)) {
        case PathHidden::Navigation:
            // The navigation mover may sit on a root above the vehicle, while the spline mover is
            // expected on the vehicle's own object.
            mover = GetComponentInParent<NavPathMover>();
            break;
        case PathHidden::Spline:
            mover = GetComponent<SplinePathMover>();
            break;
        case PathHidden::None:
            return;
    }
    if (!mover) return;
    // Switches off the object that holds the path, not the mover.
    if (WaypointPath* path = mover->pathContainer()) path->gameObject()->SetActive(false);
}

}  // namespace gp
