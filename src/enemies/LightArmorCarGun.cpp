/*
 * Looks the sound up once, after the base turret's own start; each shot then plays it, if there is
 * one, and launches a pooled projectile.
 */
#include "enemies/LightArmorCarGun.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace gp {

void LightArmorCarGun::Start() {
    TurretWeapon::Start();
    audioSource = GetComponent<AudioSource>();
}

void LightArmorCarGun::Fire() {
    if (audioSource) audioSource->Play();
    Shoot(AimedShot::Source::Pool);
}

}  // namespace gp
