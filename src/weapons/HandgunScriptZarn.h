/*
 * Declares the component behind one handgun: its settings, its running state and the steps that
 * its frame hooks work through. Four nested structs group the attachment renderers, templates,
 * spawn points and sounds. The on-screen buttons come in through three public calls, while aiming,
 * shooting, reloading and key handling are private steps that share the flags and ammunition
 * counts held as fields. Delayed effects are declared as Routines, so they can outlast the frame
 * that starts them.
 */
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/render/MeshRenderer.h"

namespace gp {

// Pointers and declared return types need no full definition, so the names are enough here. A
// source file that reaches through such a pointer, or defines or calls a method returning Routine,
// must include the real header.
class Animator;
class AudioSource;
class Camera;
class Light;
class ParticleSystem;
class Prefab;
class Routine;
class Text;

// The handgun: the automatic gun's pattern driven by its animation controller. Reloading,
// inspecting, holstering, walking and running are states of the controller, and whether the
// gun is reloading is read back from the state that plays. It fires once a frame while the
// button is held, answers its own keys, sways with the mouse and keeps its own labels.
class HandgunScriptZarn : public Component {
  public:
    // Each scope comes in three parts, body, lens and reticle, while the iron sights and the
    // silencer have one renderer each.
    struct weaponAttachmentRenderers {
        MeshRenderer* scope2Renderer = nullptr;
        MeshRenderer* scope3Renderer = nullptr;
        MeshRenderer* ironSightsRenderer = nullptr;
        MeshRenderer* silencerRenderer = nullptr;
        GameObject* scope2RenderMesh = nullptr;  // the scopes' lenses
        GameObject* scope3RenderMesh = nullptr;
        MeshRenderer* scope2SpriteRenderer = nullptr;  // the reticles
        MeshRenderer* scope3SpriteRenderer = nullptr;
        void describe(Fields& f);
    };
    struct prefabs {
        Prefab* bulletPrefab = nullptr;
        Prefab* casingPrefab = nullptr;
        // The quoted key is passed apart from the member, so renaming only the member leaves the
        // key unchanged.
        void describe(Fields& f) {
            f("bulletPrefab", bulletPrefab);
            f("casingPrefab", casingPrefab);
        }
    };
    struct spawnpoints {
        Transform* casingSpawnPoint = nullptr;
        Transform* bulletSpawnPoint = nullptr;
        void describe(Fields& f) {
            f("casingSpawnPoint", casingSpawnPoint);
            f("bulletSpawnPoint", bulletSpawnPoint);
        }
    };
    struct soundClips {
        AudioClip* shootSound = nullptr;
        AudioClip* silencerShootSound = nullptr;
        AudioClip* takeOutSound = nullptr;
        AudioClip* holsterSound = nullptr;
        AudioClip* reloadSoundOutOfAmmo = nullptr;
        AudioClip* reloadSoundAmmoLeft = nullptr;
        AudioClip* aimSound = nullptr;
        void describe(Fields& f);
    };
    static constexpr float kHeadDefaultFov = 62.0f;
    static constexpr int kSlideLayer = 1;

    Animator* anim = nullptr;
    Camera* gunCamera = nullptr;
    Camera* headCamera = nullptr;
    float fovSpeed = 15.0f;
    float defaultFov = 40.0f;
    std::string weaponName;
    std::string storedWeaponName;
    bool scope2 = false;
    float scope2TextureSize = 0.01f;
    // A smaller angle magnifies more: a camera narrowed from 40 to 25 degrees enlarges the middle
    // of its picture by tan 20 / tan 12.5, about 1.6 times, and one narrowed to 20 degrees by
    // about 2.1 times.
    float scope2AimFOV = 25.0f;
    bool scope3 = false;
    float scope3TextureSize = 0.025f;
    float scope3AimFOV = 20.0f;
    bool ironSights = false;
    bool alwaysShowIronSights = false;
    float ironSightsAimFOVForHead = 16.0f;
    float ironSightsAimFOV = 16.0f;
    bool silencer = false;
    weaponAttachmentRenderers WeaponAttachmentRenderers;
    bool weaponSway = false;
    float swayAmount = 0.02f;
    float maxSwayAmount = 0.06f;
    float swaySmoothValue = 4.0f;
    glm::vec3 initialSwayPosition{0.0f};
    float sliderBackTimer = 1.58f;
    bool hasStartedSliderBack = false;
    bool autoReload = false;
    float autoReloadDelay = 0.0f;
    bool isReloading = false;
    bool isInspecting = false;
    bool pressedAimBtn = false;
    bool pressedFireBtn = false;
    bool hasBeenHolstered = false;
    bool holstered = false;
    bool isRunning = false;
    bool isAiming = false;
    // Both counts start at 0 while outOfAmmo starts false, so the flag does not follow from the
    // counts by itself and has to be set along with them.
    int currentAmmo = 0;
    int ammo = 0;
    bool outOfAmmo = false;
    float bulletForce = 400.0f;
    float showBulletInMagDelay = 0.6f;
    MeshRenderer* bulletInMagRenderer = nullptr;
    bool randomMuzzleflash = false;
    int minRandomValue = 1;
    int maxRandomValue = 5;
    int randomMuzzleflashValue = 0;
    bool enableMuzzleflash = true;
    ParticleSystem* muzzleParticles = nullptr;
    bool enableSparks = true;
    ParticleSystem* sparkParticles = nullptr;
    Light* muzzleflashLight = nullptr;
    float lightDuration = 0.02f;
    // A source holds one clip at a time, so with two sources a shot need not cut off a sound
    // playing on the other.
    AudioSource* mainAudioSource = nullptr;
    AudioSource* shootAudioSource = nullptr;
    Text* timescaleText = nullptr;
    Text* currentWeaponText = nullptr;
    Text* currentAmmoText = nullptr;
    Text* totalAmmoText = nullptr;
    prefabs Prefabs;
    spawnpoints Spawnpoints;
    soundClips SoundClips;
    bool soundHasPlayed = false;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The on-screen controls.
    void PressFireButton();
    void ReleaseFireButton();
    void PressAimButton();

  private:
    // The parameters match the flag, three parts and texture size that scope2 and scope3 each
    // have, so one method can serve both.
    void FitScope(bool fitted, MeshRenderer* body, GameObject* lens, MeshRenderer* reticle,
                  float reticleSize);
    void Aim();
    void KeysForTimeScale();
    void CheckAnimation();
    void CheckAmmunition();
    void Shoot();
    void KeysForHolster();
    void KeysForMovement();
    void Reload();
    void ReloadOutOfAmmo();
    void Play(AudioSource* source, AudioClip* clip);
    void PlayAimFire();
    void EmitSparks();
    void EmitMuzzleParticle();
    Routine AutoReload();
    Routine HandgunSliderBackDelay();
    Routine ShowBulletInMag();
    Routine MuzzleFlashLight();
};

}  // namespace gp
