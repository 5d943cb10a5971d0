/*
 * Helpers for enemy shots that pass damage and its source to the struck object's Health and turn a
 * contact into a rotation for impact effects.
 */
#include "weapons/EnemyHits.h"

#include "battle/Health.h"
#include "enemies/DamageSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace gp {

void DamagePlayer(const Collision& collision, float amount, const GameObject& shot) {
    if (Health* health = collision.gameObject()->GetComponent<Health>())
        health->Damage(amount, DamageSource::Of(shot));
}

glm::quat FacingContactNormal(const Collision& collision) {
    // With no contact points the effect faces straight up.
    const glm::vec3 normal =
        collision.contactCount() > 0 ? collision.GetContact(0).normal : glm::vec3(0, 1, 0);
    return Math::LookRotation(normal);
}

}  // namespace gp
