#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/render/MeshRenderer.h"

namespace gp {

class Animator;
class AudioSource;
class Camera;
class ParticleSystem;
class Prefab;
class Routine;
class UIManager;

// The gun post's automatic gun: fires pooled bullets at the bought rate while the fire
// button is held, spends its magazine round by round along the belt, fits the bought sight,
// zooms both cameras while aiming, and reloads by itself 2 seconds after running dry.
class AutomaticGunScriptZarn : public Component {
  public:
    struct weaponAttachmentRenderers {
        MeshRenderer* ironSightsRenderer = nullptr;  // either may be absent
        MeshRenderer* silencerRenderer = nullptr;
        void describe(Fields& f) {
            f("ironSightsRenderer", ironSightsRenderer);
            f("silencerRenderer", silencerRenderer);
        }
    };
    struct prefabs {
        Prefab* bulletPrefab = nullptr;
        Prefab* casingPrefab = nullptr;
        void describe(Fields& f) {
            f("bulletPrefab", bulletPrefab);
            f("casingPrefab", casingPrefab);
        }
    };
    struct spawnpoints {
        Transform* casingSpawnPoint = nullptr;
        std::vector<Transform*> bulletSpawnPoint;
        void describe(Fields& f) {
            f("casingSpawnPoint", casingSpawnPoint);
            f("bulletSpawnPoint", bulletSpawnPoint);
        }
    };
    struct soundClips {
        AudioClip* shootSound = nullptr;
        AudioClip* reloadSoundOutOfAmmo = nullptr;
        AudioClip* aimSound = nullptr;
        void describe(Fields& f) {
            f("shootSound", shootSound);
            f("reloadSoundOutOfAmmo", reloadSoundOutOfAmmo);
            f("aimSound", aimSound);
        }
    };
    // The sights by the record's `Scope`: iron sight at 0, scopes[0] to scopes[2] at 1 to 3.
    static constexpr int kScopeLevels = 3;
    // The head camera's field of view when not aiming, whatever `defaultFov` says.
    static constexpr float kHeadDefaultFov = 60.0f;
    // Where the mount settles back to after each kick.
    static constexpr glm::vec3 kGunHolderRest{0.0f, 0.4f, 0.0f};
    static constexpr float kReloadSeconds = 2.0f;

    GameObject* ironSight = nullptr;
    Animator* anim2 = nullptr;
    UIManager* uIManager = nullptr;
    std::vector<Transform*> belt_bullets;
    Transform* gunHolder = nullptr;
    glm::vec2 kickMinMax{0.05f, 0.2f};
    float recoilMoveSettleTime = 0.1f;
    glm::vec3 recoilSmoothDampVelocity{0.0f};
    std::vector<GameObject*> scopes;
    Camera* gunCamera = nullptr;
    Camera* headCamera = nullptr;
    float fovSpeed = 15.0f;
    float defaultFov = 60.0f;
    bool scope1 = false;
    float scope1AimFOV = 40.0f;
    bool scope2 = false;
    float scope2AimFOV = 25.0f;
    bool scope3 = false;
    float scope3AimFOV = 20.0f;
    bool scope4 = false;
    float scope4AimFOV = 12.0f;
    bool ironSights = false;
    bool alwaysShowIronSights = false;
    float ironSightsAimFOV = 16.0f;
    float ironSightsAimFOVForHead = 16.0f;
    float scope1tsAimFOVForHead = 16.0f;
    float scope2tsAimFOVForHead = 16.0f;
    float scope3tsAimFOVForHead = 16.0f;
    bool silencer = false;
    weaponAttachmentRenderers WeaponAttachmentRenderers;
    float lastFired = 0.0f;
    float fireRate = 0.0f;
    bool isReloading = false;
    bool isAiming = false;
    bool pressedAimBtn = false;
    bool pressedFireBtn = false;
    int currentAmmo = 0;
    int ammo = 0;
    bool outOfAmmo = false;
    float bulletForce = 400.0f;  // set from the record's BulletSpeed when the gun starts
    int spawnPointNumber = 0;
    ParticleSystem* muzzleParticles = nullptr;
    ParticleSystem* sparkParticles = nullptr;
    int minSparkEmission = 1;
    int maxSparkEmission = 7;
    AudioSource* mainAudioSource = nullptr;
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
    void Reload();

    Routine _AutoReload();
    Routine _ReloadGun();

  private:
    void FitSight(int scope);
    void Aim();
    void Shoot();
    void ShowWholeBelt();
    void ShowAmmoOnHud();
};

}  // namespace gp
