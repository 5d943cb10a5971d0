/*
 * Fires one projectile per run of a behaviour tree task. OnAwake looks the player up once and
 * keeps the transform in the shared target; each OnUpdate then spawns, marks and aims a shot
 * before playing the optional sound, light and particle. The task finishes within the same update,
 * so the light is switched off by a separate routine.
 */
#include "weapons/FireProjectile.h"

#include "common/Vocabulary.h"
#include "enemies/DamageSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Light.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"
#include "weapons/Projectile.h"

namespace gp {

namespace {
constexpr float kFlashFor = 0.02f;
}  // namespace

void FireProjectile::describe(TaskFields& f) {
    f("projectilePrefab", projectilePrefab);
    f("target", target);
    f("spwanPosition", spwanPosition);
    f("muzzleParticles", muzzleParticles);
    f("muzzleflashLight", muzzleflashLight);
    f("fireAudioSource", fireAudioSource);
}

// The lookup replaces any target set in the tree's data, and leaves it null when no player is
// found.
void FireProjectile::OnAwake() {
    GameObject* player = GameObject::FindWithTag(Tags::Player);
    target = Ref<Transform>(player ? player->transform() : nullptr);
}

TaskStatus FireProjectile::OnUpdate() {
    if (!spwanPosition) return TaskStatus::Success;  // a tree without its muzzle: nothing to fire from
    GameObject* shot = ObjectPool::Spawn(projectilePrefab, spwanPosition->position(), glm::quat(1, 0, 0, 0));
    Transform* aim = target.value().get();
    // Marked even without a target, so that damage dealt later can be put down to the unit that
    // owns this tree.
    if (shot) DamageSource::Mark(*shot, *tree().gameObject());
    if (shot && aim) {
        // After the spawn hook: this facing is the one that counts.
        shot->transform()->LookAt(aim->position());
        if (Projectile* projectile = shot->GetComponent<Projectile>()) projectile->SetTarget(aim);
    }
    if (fireAudioSource) fireAudioSource->Play();
    // Run on the scheduler with the tree as owner, because OnUpdate returns at once and cannot
    // wait for the flash to end.
    if (muzzleflashLight) Scheduler::Run(_MuzzleFlashLight(), &tree());
    if (muzzleParticles) muzzleParticles->Emit(1);
    return TaskStatus::Success;
}

Routine FireProjectile::_MuzzleFlashLight() {
    muzzleflashLight->SetEnabled(true);
    co_await Wait(kFlashFor);
    muzzleflashLight->SetEnabled(false);
}

}  // namespace gp
