#include "enemies/Shootable_Grenade.h"

#include "common/Ballistics.h"
#include "common/Vocabulary.h"
#include "enemies/DamageSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void Shootable_Grenade::Validate(Problems& problems) const {
    if (!Projectile)
        problems.Error("Projectile", "needs the grenade's template");
    else if (!Projectile->GetComponentInChildren<Rigidbody>())
        problems.Error("Projectile",
                       "the grenade's template \"" + Projectile->name() + "\" needs a Rigidbody");
}

void Shootable_Grenade::Attack(glm::vec3 targetPosition) {
    targetPos = targetPosition;
    Throw(targetPosition);
    lastAttackTime = Time::time;
}

void Shootable_Grenade::FireCannonAtPoint() {
    GameObject* player = GameObject::FindWithTag(Tags::Player);
    if (!player) return;
    const glm::vec3 error(static_cast<float>(Random::Range(-aimErrorX, aimErrorX)), 0.0f,
                          static_cast<float>(Random::Range(-aimErrorZ, aimErrorZ)));
    Throw(player->transform()->position() + error);
}

// A point that no throw at this elevation reaches gets no grenade: a velocity without a
// real solution must not reach the physics world.
void Shootable_Grenade::Throw(const glm::vec3& at) {
    const glm::vec3 from = transform()->position();
    const auto velocity = Ballistics::LaunchVelocity(from, at, firingAngle, glm::length(Physics::gravity()));
    if (!velocity) {
        Debug::LogOnce("Shootable_Grenade " + gameObject()->name(),
                       gameObject()->name() + ": no throw at " + std::to_string(firingAngle) +
                           " degrees reaches the point attacked");
        return;
    }
    GameObject* grenade = ObjectPool::Spawn(Projectile, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!grenade) return;
    DamageSource::Mark(*grenade, *gameObject());
    if (auto* body = grenade->GetComponentInChildren<Rigidbody>()) body->SetVelocity(*velocity);
}

}  // namespace gp
