/*
 * Each spawn takes the speed and blast radius from the player's stats and starts a 6-second timer;
 * the first contact whose tag has a branch then decides the outcome and ends the life. Hard
 * surfaces only show an explosion, vehicles and aircraft take damage without one, and a soldier is
 * removed whole. Dirt sets off GroundBlast, which searches around explosionPoint and chooses its
 * bonuses by the number of colliders caught. Contacts with other tags leave the rocket in flight.
 */
#include "weapons/ProjectileRocket.h"

#include "common/Vocabulary.h"
#include "damage/ArmorUnit.h"
#include "damage/CareerMilestones.h"
#include "damage/EnemieSoldier.h"
#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {

// The search covers children, so the armour may sit below the tagged object; a vehicle without any
// takes no damage.
void HeavyHit(GameObject* vehicle) {
    if (auto* armor = vehicle->GetComponentInChildren<ArmorUnit>())
        armor->Damage(ProjectileRocket::kHeavyHit);
}

// The object that owns a collider: its body's, or its own when it has none.
GameObject* OwnerOf(Collider* collider) {
    // The tag and the components are read from the body's object, so a collider on a child part
    // still leads to its unit.
    Rigidbody* body = collider->attachedRigidbody();
    return body ? body->gameObject() : collider->gameObject();
}

}  // namespace

void ProjectileRocket::describe(Fields& f) {
    f("explosionPrefab", explosionPrefab);
    f("boneExplosion", boneExplosion);
    f("radius", radius);
    f("speed", speed);
}

void ProjectileRocket::Validate(Problems& problems) const {
    if (!explosionPrefab) problems.Error("explosionPrefab", "needs the explosion's template");
    if (!boneExplosion) problems.Error("boneExplosion", "needs the gore effect's template");
    if (!GetComponent<Rigidbody>()) problems.Error("", "needs a Rigidbody on its object");
}

void ProjectileRocket::OnSpawned() {
    // Without stats both fields keep the values they already hold.
    if (const PlayerStats* stats = PlayerStats::Instance()) {
        speed = stats->RocketSpeed();
        radius = static_cast<float>(stats->RocketRadius());
    }
    // The life is renewed first, since the timer must be given the one this spawn began.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroySelf(life_));
}

Routine ProjectileRocket::_DestroySelf(PoolLife life) {
    return EndLifeAfter(life, 6.0f);
}

void ProjectileRocket::Bonus(int amount, const char* achievement) {
    PayAchievement(achievement, amount);
}

void ProjectileRocket::PlaceExplosion(const Collision& collision) {
    // Also the centre of GroundBlast's search. A collision without contact points falls back on
    // the rocket's own position.
    explosionPoint = collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
    ObjectPool::Spawn(explosionPrefab, explosionPoint, glm::quat(1, 0, 0, 0));
}

void ProjectileRocket::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject();
    // Contacts that arrive after the life has ended are dropped, so one rocket cannot deal its
    // damage or pay its bonus again.
    if (!hit || !life_.current()) return;
    const std::string& tag = hit->tag();
    if (tag == Tags::Concrete || tag == Tags::Metal || tag == Tags::Wood) {
        PlaceExplosion(collision);
        life_.End();
    } else if (tag == Tags::AirMech) {
        DirectHitOnAircraft(hit);
        life_.End();
    } else if (tag == Tags::Armor || tag == Tags::Tank2) {
        HeavyHit(hit);
        life_.End();
    } else if (tag == Tags::Soldier) {
        // Torn away whole: it leaves the battle without dying, so it counts and pays nothing.
        ObjectPool::Spawn(boneExplosion, transform()->position(), glm::quat(1, 0, 0, 0));
        ObjectPool::Despawn(hit);
        life_.End();
    } else if (tag == Tags::Dirt) {
        GroundBlast(collision);
        life_.End();
    }
}

void ProjectileRocket::DirectHitOnAircraft(GameObject* aircraft) {
    PlayerStats& stats = *PlayerStats::Instance();
    // The bonus is for the hit itself, whether or not the aircraft survives it.
    if (const auto* enemy = aircraft->GetComponent<Enemy>()) {
        // Aircraft of other types, or without an Enemy, take the damage and pay no bonus.
        if (enemy->enemyType == EnemyType::AttackHeli) {
            stats.SetDestroyAttHeliWithRocket(true);
            Bonus(750, "sharpshooter heli");
        } else if (enemy->enemyType == EnemyType::JetFighter) {
            stats.SetDestroyPlaneWithRocket(true);
            Bonus(1500, "sharpshooter jet");
        }
    }
    HeavyHit(aircraft);
}

void ProjectileRocket::GroundBlast(const Collision& collision) {
    // Must come before the search, because it sets explosionPoint.
    PlaceExplosion(collision);
    Physics::OverlapSphere(explosionPoint, radius, caught_, kBlastLayers);
    const std::size_t n = caught_.size();
    PlayerStats& stats = *PlayerStats::Instance();
    // Every collider counts towards n and pays its own bonus, whatever else it caught.
    for (Collider* collider : caught_) {
        GameObject* unit = OwnerOf(collider);
        const std::string& tag = unit->tag();
        if (tag == Tags::Soldier) {
            // Five soldiers with one collider each give n = 5, and Bonus is called with 500 for
            // each of them; with four it is not called.
            if (n > 4) {
                stats.SetDestroy5Soldiers(true);
                Bonus(500, "carnage soldiers");
            }
            // A kinematic body ignores forces and gravity, so it is released before Explode is
            // called.
            if (auto* body = unit->GetComponent<Rigidbody>()) {
                body->SetUseGravity(true);
                body->SetKinematic(false);
            }
            if (auto* soldier = unit->GetComponent<EnemieSoldier>())
                soldier->Explode(transform()->position());
        }
        if (tag == Tags::Armor || tag == Tags::Tank2) {
            // The match is exact and n covers all the layers: one tank beside one soldier also
            // gives n = 2 and pays 500 for the tank, while four or more colliders pay no armour
            // bonus.
            if (n == 2) {
                stats.SetDestroy2Armor(true);
                Bonus(500, "carnage armor units amateur");
            }
            if (n == 3) {
                stats.SetDestroy3Armor(true);
                Bonus(1000, "carnage armor units pro");
            }
            // Runs once for each collider, so a vehicle caught by two of them is damaged twice.
            HeavyHit(unit);
        }
        // Looks for the armour on the unit itself, not in its children as HeavyHit does.
        if (tag == Tags::AirMech)
            if (auto* armor = unit->GetComponent<ArmorUnit>()) armor->Damage(kHeavyHit);
    }
}

}  // namespace gp
