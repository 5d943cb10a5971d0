/*
 * Flies a pooled missile from spawn to impact. OnSpawned refreshes its speed, body and life and
 * starts a timer, then the launcher calls SetTarget, and FixedUpdate steers while that target
 * lasts. A hit on an aircraft or the ground, or the timer, ends the life.
 */
#include "weapons/HomingMissile.h"

#include "common/Vocabulary.h"
#include "damage/ArmorUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"
#include "progress/PlayerStats.h"

namespace gp {

void HomingMissile::describe(Fields& f) {
    f("missileVelocity", missileVelocity);
    f("turn", turn);
    f("explosion", explosion);
}

void HomingMissile::Validate(Problems& problems) const {
    if (!explosion) problems.Error("explosion", "needs the explosion's template");
    if (!GetComponent<Rigidbody>()) problems.Error("", "needs a Rigidbody on its object");
    // Written as a negation so that NaN is rejected too.
    if (!(turn > 0.0f)) problems.Error("turn", "must be above 0");
}

void HomingMissile::OnSpawned() {
    if (const PlayerStats* stats = PlayerStats::Instance()) missileVelocity = static_cast<float>(stats->MissileSpeed());
    _myBody = GetComponent<Rigidbody>();
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyMissile(life_));
}

// The life is passed by value, so the seven-second timer stays tied to the flight that started it.
Routine HomingMissile::_DestroyMissile(PoolLife life) {
    return EndLifeAfter(life, 7.0f);
}

void HomingMissile::SetTarget(Transform* aircraft) {
    target = aircraft;
    targetLife_ = PoolLife::Of(aircraft ? aircraft->gameObject() : nullptr);
}

bool HomingMissile::HasTarget() const {
    // The order matters: the pointer and its life are checked before the target's object is read.
    return target && targetLife_.current() && target->gameObject()->activeInHierarchy();
}

void HomingMissile::FixedUpdate() {
    // Without its aircraft it steers no more and keeps its last velocity.
    if (!HasTarget() || !_myBody) return;
    _myBody->SetVelocity(transform()->forward() * missileVelocity);
    const glm::vec3 toTarget = target->position() - transform()->position();
    if (glm::dot(toTarget, toTarget) < 1e-8f) return;
    // Velocity was set from the old heading, so a turn shows in the next step. At 20 degrees a
    // step, a target 50 degrees off takes three: 20, 20, 10.
    _myBody->MoveRotation(Math::RotateTowards(transform()->rotation(), Math::LookRotation(toTarget), turn));
}

void HomingMissile::OnCollisionEnter(const Collision& collision) {
    GameObject* hit = collision.gameObject();
    // Once the life has ended, further contacts are ignored, so one missile cannot deal its damage
    // twice.
    if (!hit || !life_.current()) return;
    if (hit->tag() == Tags::AirMech) {
        if (auto* armor = hit->GetComponent<ArmorUnit>()) armor->Damage(1000.0f);
        life_.End();
    } else if (hit->tag() == Tags::Dirt) {
        const glm::vec3 point =
            collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
        ObjectPool::Spawn(explosion, point, glm::quat(1, 0, 0, 0));
        life_.End();
    }
}

}  // namespace gp
