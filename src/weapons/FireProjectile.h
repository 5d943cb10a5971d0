#pragma once

#include "platform/bt/ActionTask.h"

namespace gp {

class AudioSource;
class Light;
class ParticleSystem;
class Prefab;
class Routine;

// "FireProjectile": one self-steering projectile at the player each time the tree runs it,
// with its sound, a flash of the muzzle light and one muzzle particle. Always succeeds.
class FireProjectile : public ActionTask {
  public:
    Prefab* projectilePrefab = nullptr;  // carries Projectile
    Shared<Ref<Transform>> target;
    Transform* spwanPosition = nullptr;
    ParticleSystem* muzzleParticles = nullptr;
    Light* muzzleflashLight = nullptr;
    AudioSource* fireAudioSource = nullptr;

    void describe(TaskFields& f) override;
    void OnAwake() override;
    TaskStatus OnUpdate() override;

  private:
    Routine _MuzzleFlashLight();
};

}  // namespace gp
