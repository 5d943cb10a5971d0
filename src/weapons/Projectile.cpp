/*
 * OnSpawned begins a life: it turns the projectile to its target and starts the timer, after which
 * Update moves it a step each frame. The life ends with whichever comes first: contact with the
 * player, the loss of the target, destroySelf or the timer.
 */
#include "weapons/Projectile.h"

#include "common/Vocabulary.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"
#include "weapons/EnemyHits.h"

namespace gp {

void Projectile::describe(Fields& f) {
    f("damageAmount", damageAmount);
    f("speed", speed);
    f("lifeTime", lifeTime);
}

void Projectile::Validate(Problems& problems) const {
    if (!GetComponent<Rigidbody>())
        problems.Error("", "a projectile needs a Rigidbody (kinematic) for its contacts");
    if (speed <= 0) problems.Error("speed", "expected a speed above 0");
    if (lifeTime <= 0) problems.Error("lifeTime", "expected a life above 0 seconds");
}

void Projectile::OnSpawned() {
    // destroySelf switched it off in its last life.
    SetEnabled(true);
    thisTransform = transform();
    // The only turn it makes: a target given after the spawn is followed, but not faced.
    if (Transform* target = Target()) thisTransform->LookAt(target->position());
    // Must come before the timer is started, because _DestroyAfter passes life_ on as soon as it
    // is called.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyAfter(), this);
}

void Projectile::Update() {
    // tracking_ tells a projectile that was given no target from one whose target is gone;
    // targetObject_ is null in both cases, but only the second ends the life.
    if (!thisTransform || !tracking_) return;
    const GameObject* target = targetObject_.get();
    // The target left play (destroyed, or returned to the pool): nothing to fly at any more.
    if (!target || !target->activeInHierarchy()) {
        life_.End();
        return;
    }
    // The step is capped at the distance left, so it does not overshoot: speed 20 over 0.02 s
    // moves at most 0.4 units.
    thisTransform->SetPosition(Math::MoveTowards(thisTransform->position(), target->transform()->position(),
                                                 speed * Time::deltaTime));
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject()->CompareTag(Tags::Player)) return;
    DamagePlayer(collision, damageAmount, *gameObject());
    life_.End();
}

Transform* Projectile::Target() const {
    GameObject* target = targetObject_.get();
    return target ? target->transform() : nullptr;
}

void Projectile::SetTarget(Transform* target) {
    targetObject_.reset(target ? target->gameObject() : nullptr);
    // A null target stops the steering without ending the life; the timer still does that.
    tracking_ = target != nullptr;
}

void Projectile::destroySelf() {
    Debug::Log("destroy self");
    SetEnabled(false);
    life_.End();
}

Routine Projectile::_DestroyAfter() {
    return EndLifeAfter(life_, lifeTime);
}

}  // namespace gp
