#include "enemies/ShootableRocket.h"

#include "enemies/DamageSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void ShootableRocket::describe(Fields& f) {
    f("bulletPrefab", bulletPrefab);
    DescribeAttack(f);
    f("bulletSpawnPoint", bulletSpawnPoint);
    f("bulletForce", bulletForce);
    f("spreadFactor", spreadFactor);
    f("rocket", rocket);
    f("hasRocket", hasRocket);
    f("audio_", audio_);
}

void ShootableRocket::Validate(Problems& problems) const {
    if (!bulletPrefab)
        problems.Error("bulletPrefab", "needs the rocket's template");
    else if (!bulletPrefab->GetComponentInChildren<Rigidbody>())
        problems.Error("bulletPrefab",
                       "the rocket's template \"" + bulletPrefab->name() + "\" needs a Rigidbody");
    if (!bulletSpawnPoint) problems.Error("bulletSpawnPoint", "needs the launcher's muzzle");
    if (hasRocket && !rocket) problems.Error("rocket", "needs the rocket model shown on the launcher");
}

// Every life starts loaded, also for a soldier whose launcher was emptied in an earlier one.
void ShootableRocket::OnSpawned() {
    if (hasRocket) rocket->SetActive(true);
}

void ShootableRocket::Attack(glm::vec3 targetPosition) {
    if (hasRocket) rocket->SetActive(false);
    targetPos = targetPosition;
    const glm::vec3 aim = targetPosition - transform()->position();
    const glm::quat facing = glm::length(aim) > 0.0f ? Math::LookRotation(aim) : transform()->rotation();
    // Created, not pooled: the rocket's own lifetime ends it when it strikes nothing.
    GameObject* shot = ObjectPool::Instantiate(bulletPrefab, bulletSpawnPoint->position(), facing);
    if (audio_) audio_->Play();
    if (shot) {
        DamageSource::Mark(*shot, *gameObject());
        const glm::vec3 spread(Random::Range(-spreadFactor, spreadFactor),
                               Random::Range(-spreadFactor, spreadFactor),
                               Random::Range(-spreadFactor, spreadFactor));
        if (auto* body = shot->GetComponentInChildren<Rigidbody>())
            body->SetVelocity((shot->transform()->forward() + spread) * bulletForce);
    }
    lastAttackTime = Time::time;
}

}  // namespace gp
