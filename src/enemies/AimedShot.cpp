/*
 * Times and launches shots for weapons that keep their own due time. A shooter asks TakeDue and,
 * when it returns true, calls Fire, which spawns the projectile, marks its source, emits the flash
 * and sets the velocity. CheckProjectile reports a missing template or rigid body at load.
 */
#include "enemies/AimedShot.h"

#include <algorithm>

#include "enemies/DamageSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"

namespace gp::AimedShot {

bool TakeDue(float& nextTimeToFire, float fireRate) {
    if (Time::time < nextTimeToFire) return false;
    // Counted from now, so shots missed in a long frame are not caught up: at 15 per second the
    // next is due about 0.067 seconds later. The rate must be above 0.
    nextTimeToFire = Time::time + 1.0f / fireRate;
    return true;
}

GameObject* Fire(Prefab* projectile, const Transform& muzzle, const glm::vec3& shooter,
                 const glm::vec3& target, float force, float spreadFactor, Source source) {
    // The direction runs from the shooter, not the muzzle, so the unspread flight line is parallel
    // to the shooter's line of sight and offset by the muzzle.
    const glm::quat facing = Math::LookRotation(target - shooter);
    const glm::vec3 at = muzzle.position();
    GameObject* shot = source == Source::Pool ? ObjectPool::Spawn(projectile, at, facing)
                                              : ObjectPool::Instantiate(projectile, at, facing);
    // Without a projectile there is no flash either, though the caller's turn to fire is already
    // spent.
    if (!shot) return nullptr;
    DamageSource::Mark(*shot, *muzzle.gameObject());
    if (ParticleSystem* flash = muzzle.gameObject()->GetComponent<ParticleSystem>())
        flash->Emit(std::max(1, flash->burst));
    // Drawn one by one: the order of the draws is part of a seeded battle.
    const float x = Random::Range(-spreadFactor, spreadFactor);
    const float y = Random::Range(-spreadFactor, spreadFactor);
    const float z = Random::Range(-spreadFactor, spreadFactor);
    // The spread is added before scaling, so it grows with the force: 0.02 at force 400 shifts
    // each axis by up to 8 units per second.
    if (Rigidbody* body = shot->GetComponent<Rigidbody>())
        body->SetVelocity((shot->transform()->forward() + glm::vec3(x, y, z)) * force);
    return shot;
}

void CheckProjectile(Problems& problems, const char* field, const Prefab* projectile) {
    if (!projectile) {
        problems.Error(field, "expected a projectile template (\"prefab:...\")");
    } else if (projectile->templateObject() && !projectile->templateObject()->GetComponent<Rigidbody>()) {
        problems.Error(
            field, "the template \"" + projectile->name() + "\" has no Rigidbody on its root to fly with");
    }
}

}  // namespace gp::AimedShot
