/*
 * Runs the player's automatic gun: aiming, firing, recoil, reloading and the belt of visible
 * rounds. At start it takes fire rate, magazine size, bullet speed and sight from the progress
 * record. The buttons only set flags or start a reload; the per-frame update reads those flags,
 * moves the zoom and decides whether a shot is due. The ammo count, outOfAmmo and isReloading tie
 * the parts together: an empty magazine starts a timed reload, and no shot leaves until it ends.
 * Recoil is split: a shot pushes the gun holder back and the late update eases it home.
 */
#include "weapons/AutomaticGunScriptZarn.h"

#include <string>

#include "battle/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/Scheduler.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "weapons/Sights.h"
#include "weapons/TemplateChecks.h"

namespace gp {

namespace {

// The frame rate the gun holds the game to from the first battle on.
constexpr int kTargetFrameRate = 31;

// False without a progress record. A first launch writes no control scheme, so until one is stored
// the answer is the record's scene value.
bool GyroscopeScheme() {
    return PlayerStats::Instance() && PlayerStats::Instance()->ControlScheme() == kGyroscopeScheme;
}

}  // namespace

// Fire rate and magazine size are not listed, since Start takes them from the progress record.
void AutomaticGunScriptZarn::describe(Fields& f) {
    f("ironSight", ironSight);
    f("anim2", anim2);
    f("uIManager", uIManager);
    f("belt_bullets", belt_bullets);
    f("gunHolder", gunHolder);
    f("kickMinMax", kickMinMax);
    f("recoilMoveSettleTime", recoilMoveSettleTime);
    f("scopes", scopes);
    f("gunCamera", gunCamera);
    f("headCamera", headCamera);
    f("fovSpeed", fovSpeed);
    f("defaultFov", defaultFov);
    f("scope1", scope1);
    f("scope1AimFOV", scope1AimFOV);
    f("scope2", scope2);
    f("scope2AimFOV", scope2AimFOV);
    f("scope3", scope3);
    f("scope3AimFOV", scope3AimFOV);
    f("scope4", scope4);
    f("scope4AimFOV", scope4AimFOV);
    f("ironSights", ironSights);
    f("alwaysShowIronSights", alwaysShowIronSights);
    f("ironSightsAimFOV", ironSightsAimFOV);
    f("ironSightsAimFOVForHead", ironSightsAimFOVForHead);
    f("scope1tsAimFOVForHead", scope1tsAimFOVForHead);
    f("scope2tsAimFOVForHead", scope2tsAimFOVForHead);
    f("scope3tsAimFOVForHead", scope3tsAimFOVForHead);
    f("silencer", silencer);
    f("WeaponAttachmentRenderers", WeaponAttachmentRenderers);
    f("bulletForce", bulletForce);
    f("spawnPointNumber", spawnPointNumber);
    f("muzzleParticles", muzzleParticles);
    f("sparkParticles", sparkParticles);
    f("minSparkEmission", minSparkEmission);
    f("maxSparkEmission", maxSparkEmission);
    f("mainAudioSource", mainAudioSource);
    f("Prefabs", Prefabs);
    f("Spawnpoints", Spawnpoints);
    f("SoundClips", SoundClips);
    f.action("PressFireButton", &AutomaticGunScriptZarn::PressFireButton);
    f.action("ReleaseFireButton", &AutomaticGunScriptZarn::ReleaseFireButton);
    f.action("PressAimButton", &AutomaticGunScriptZarn::PressAimButton);
    f.action("Reload", &AutomaticGunScriptZarn::Reload);
}

// Collects every problem instead of stopping at the first. It covers the references that the code
// below uses without a null check; uIManager and the silencer's renderer are left out because
// their users test them.
void AutomaticGunScriptZarn::Validate(Problems& problems) const {
    if (!ironSight) problems.Error("ironSight", "needs the iron sight's model");
    if (!anim2) problems.Error("anim2", "needs the gun model's Animator (it takes \"Firing\")");
    if (!gunHolder) problems.Error("gunHolder", "needs the mount that kicks back on each shot");
    if (static_cast<int>(scopes.size()) < kScopeLevels)
        problems.Error("scopes", "needs the scope models of sight levels 1 to " +
                                     std::to_string(kScopeLevels) + ", found " +
                                     std::to_string(scopes.size()));
    // Entries past kScopeLevels are not checked, because FitSight never reaches them.
    for (std::size_t i = 0; i < scopes.size() && static_cast<int>(i) < kScopeLevels; ++i)
        if (!scopes[i]) problems.Error("scopes/" + std::to_string(i), "needs a scope model");
    for (std::size_t i = 0; i < belt_bullets.size(); ++i)
        if (!belt_bullets[i]) problems.Error("belt_bullets/" + std::to_string(i), "needs a belt round");
    if (!gunCamera) problems.Error("gunCamera", "needs the camera that draws the gun");
    if (!headCamera) problems.Error("headCamera", "needs the main view camera");
    if (!muzzleParticles) problems.Error("muzzleParticles", "needs the muzzle flash's particles");
    if (!sparkParticles) problems.Error("sparkParticles", "needs the muzzle sparks' particles");
    if (maxSparkEmission < minSparkEmission)
        problems.Error("maxSparkEmission", "must not be below minSparkEmission");
    if (!mainAudioSource) problems.Error("mainAudioSource", "needs the audio source of the gun's sounds");
    CheckFlyingTemplate(problems, "Prefabs/bulletPrefab", Prefabs.bulletPrefab);
    CheckFlyingTemplate(problems, "Prefabs/casingPrefab", Prefabs.casingPrefab);
    if (!Spawnpoints.casingSpawnPoint)
        problems.Error("Spawnpoints/casingSpawnPoint", "needs the point where casings leave the gun");
    // The empty list is handled first: size() is unsigned, so size() - 1 in the range message
    // would wrap around at zero. With three points the message reads "0 to 2".
    if (Spawnpoints.bulletSpawnPoint.empty())
        problems.Error("Spawnpoints/bulletSpawnPoint",
                       "needs at least one point where bullets leave the gun");
    else if (spawnPointNumber < 0 ||
             spawnPointNumber >= static_cast<int>(Spawnpoints.bulletSpawnPoint.size()))
        problems.Error("spawnPointNumber", "must be an index of Spawnpoints/bulletSpawnPoint (0 to " +
                                               std::to_string(Spawnpoints.bulletSpawnPoint.size() - 1) + ")");
    for (std::size_t i = 0; i < Spawnpoints.bulletSpawnPoint.size(); ++i)
        if (!Spawnpoints.bulletSpawnPoint[i])
            problems.Error("Spawnpoints/bulletSpawnPoint/" + std::to_string(i), "needs a bullet spawn point");
}

void AutomaticGunScriptZarn::Awake() {
    // Keeps the display's refresh from setting the pace in place of the frame rate below.
    QualitySettings::vSyncCount = 0;
    Application::targetFrameRate = kTargetFrameRate;
}

// The record writes its first-launch values when it starts, so the gun reads it once it has.
void AutomaticGunScriptZarn::Start() {
    // After an untouched first launch this gives 8 shots per second, 100 rounds, bullet speed 400
    // and the iron sight.
    if (PlayerStats* stats = PlayerStats::Instance()) {
        fireRate = static_cast<float>(stats->FireRate());
        ammo = currentAmmo = stats->AmmoCapacity();
        // The bought bullet speed, in place of the scene's.
        bulletForce = static_cast<float>(stats->BulletSpeed());
        FitSight(stats->Scope());
    } else {
        Debug::LogError(
            "AutomaticGunScriptZarn: no progress record (PlayerStats) in play: the gun stays empty");
    }
    // FitSight sets sight flags but clears none, so a flag set in the scene can stand beside the
    // bought sight's.
    if (ironSights && (scope1 || scope2 || scope3 || scope4))
        Debug::Log(
            "Only use one scope attachment, animations won't work properly if several scope attachments are "
            "being "
            "used");
    // Has to follow FitSight, which may have just set ironSights.
    FitIronSightsRenderer(WeaponAttachmentRenderers.ironSightsRenderer, ironSights, alwaysShowIronSights);
    if (MeshRenderer* r = WeaponAttachmentRenderers.silencerRenderer) r->SetEnabled(silencer);
}

// Shows the model of the bought sight and sets the flag that Aim zooms by. Level 0 is the iron
// sight; level 2 shows scopes[1] and sets scope2. An unknown level returns before anything
// changes, which also keeps the index inside the list.
void AutomaticGunScriptZarn::FitSight(int scope) {
    if (scope < 0 || scope > kScopeLevels) return;  // no sight fits: aiming zooms nothing
    ironSight->SetActive(scope == 0);
    if (scope == 0) {
        ironSights = true;
        return;
    }
    scopes[static_cast<std::size_t>(scope - 1)]->SetActive(true);
    (scope == 1 ? scope1 : scope == 2 ? scope2 : scope3) = true;
}

void AutomaticGunScriptZarn::Update() {
    // Runs before the early returns below, so the zoom keeps moving while the gun is empty,
    // reloading or not firing.
    Aim();
    if (currentAmmo != 0) {
        outOfAmmo = false;
    } else {
        outOfAmmo = true;
        // The routine raises isReloading, which keeps later frames from starting another one while
        // it waits.
        if (!isReloading) Scheduler::Run(_AutoReload(), this);
    }
    if (!pressedFireBtn || outOfAmmo || isReloading) return;
    // No rate, no shots (and no division by it).
    if (fireRate <= 0.0f || !(Time::time - lastFired > 1.0f / fireRate)) return;
    Shoot();
}

void AutomaticGunScriptZarn::Aim() {
    // A reload lowers the sight without touching pressedAimBtn, so aiming resumes by itself
    // afterwards. Clearing soundHasPlayed lets the aim sound play again then.
    if (!pressedAimBtn || isReloading) {
        ZoomToward(*gunCamera, defaultFov, fovSpeed);
        ZoomToward(*headCamera, kHeadDefaultFov, fovSpeed);
        isAiming = false;
        soundHasPlayed = false;
        return;
    }
    // Each fitted sight in turn; the fourth scope leaves the head camera alone.
    const struct {
        bool fitted;
        float gunFov;
        const float* headFov;
    } sights[] = {{ironSights, ironSightsAimFOV, &ironSightsAimFOVForHead},
                  {scope1, scope1AimFOV, &scope1tsAimFOVForHead},
                  {scope2, scope2AimFOV, &scope2tsAimFOVForHead},
                  {scope3, scope3AimFOV, &scope3tsAimFOVForHead},
                  {scope4, scope4AimFOV, nullptr}};
    // There is no break: if several sights are fitted, each one pulls the cameras in turn within
    // the same frame.
    for (const auto& sight : sights) {
        if (!sight.fitted) continue;
        ZoomToward(*gunCamera, sight.gunFov, fovSpeed);
        if (sight.headFov) ZoomToward(*headCamera, *sight.headFov, fovSpeed);
    }
    isAiming = true;
    // Aim runs each frame, so without this flag the sound would restart on every one of them.
    if (!soundHasPlayed) {
        mainAudioSource->clip = SoundClips.aimSound;
        mainAudioSource->Play();
        soundHasPlayed = true;
    }
}

// Fires one round. Update has already checked the button, the ammo and the fire rate, so nothing
// is checked again here.
void AutomaticGunScriptZarn::Shoot() {
    lastFired = Time::time;
    if (GyroscopeScheme()) {
        // The kick is subtracted from the current position, not from the rest position, so shots
        // that come faster than LateUpdate settles the holder add up.
        const float kick = Random::Range(kickMinMax.x, kickMinMax.y);
        gunHolder->SetLocalPosition(gunHolder->localPosition() - glm::vec3(0.0f, 0.0f, 1.0f) * kick);
        anim2->SetBool("Firing", true);
    }
    mainAudioSource->clip = SoundClips.shootSound;
    mainAudioSource->Play();

    // Counts down before the belt is touched, so the new count is the index of the round to hide.
    // With ten belt rounds, the shot that leaves 9 hides index 9 and the last shot hides index 0.
    currentAmmo -= 1;
    // The belt shows the magazine's last rounds and empties from its highest index down.
    if (currentAmmo >= 0 && currentAmmo < static_cast<int>(belt_bullets.size()))
        belt_bullets[static_cast<std::size_t>(currentAmmo)]->gameObject()->SetActive(false);

    muzzleParticles->Play();
    sparkParticles->Emit(Random::Range(minSparkEmission, maxSparkEmission));

    const Transform* muzzle = Spawnpoints.bulletSpawnPoint[static_cast<std::size_t>(spawnPointNumber)];
    // If the pool gives no bullet, the round is still spent and the sound still plays. The
    // velocity is set outright; speed 400 is about 12.9 units per frame at 31 frames per second.
    // The prefab must carry a Rigidbody, as the result is used unchecked.
    if (GameObject* bullet = ObjectPool::Spawn(Prefabs.bulletPrefab, muzzle->position(), muzzle->rotation()))
        bullet->GetComponent<Rigidbody>()->SetVelocity(bullet->transform()->forward() * bulletForce);

    const Transform* ejector = Spawnpoints.casingSpawnPoint;
    if (GameObject* casing =
            ObjectPool::Spawn(Prefabs.casingPrefab, ejector->position(), ejector->rotation())) {
        // Sideways and up in the casing's own axes, so the throw turns with the gun; the random
        // height varies the arcs.
        const glm::vec3 impulse(1.0f, Random::Range(1.5f, 2.0f), 0.0f);
        casing->GetComponent<Rigidbody>()->AddForce(casing->transform()->TransformDirection(impulse),
                                                    ForceMode::Impulse);
    }
}

// Eases the holder back to rest after Shoot's kick, under the same scheme that allows the kick.
// recoilSmoothDampVelocity carries the motion's speed from one frame to the next, so it has to
// outlive the call.
void AutomaticGunScriptZarn::LateUpdate() {
    if (!GyroscopeScheme()) return;
    gunHolder->SetLocalPosition(Math::SmoothDamp(gunHolder->localPosition(), kGunHolderRest,
                                                 recoilSmoothDampVelocity, recoilMoveSettleTime,
                                                 Time::deltaTime));
}

void AutomaticGunScriptZarn::PressFireButton() {
    pressedFireBtn = true;
}

// Clears "Firing" under any control scheme, although Shoot sets it only under the gyroscope one.
void AutomaticGunScriptZarn::ReleaseFireButton() {
    pressedFireBtn = false;
    anim2->SetBool("Firing", false);
}

// A toggle, not a hold: one press raises the sight and the next lowers it.
void AutomaticGunScriptZarn::PressAimButton() {
    pressedAimBtn = !pressedAimBtn;
}

void AutomaticGunScriptZarn::Reload() {
    Scheduler::Run(_ReloadGun(), this);
}

// Started by Update when the magazine is empty. The belt is filled before the wait, while the
// count changes only after it, and isReloading blocks shots in between.
Routine AutomaticGunScriptZarn::_AutoReload() {
    if (outOfAmmo) {
        isReloading = true;
        mainAudioSource->clip = SoundClips.reloadSoundOutOfAmmo;
        mainAudioSource->Play();
        ShowWholeBelt();
    }
    co_await Wait(kReloadSeconds);
    isReloading = false;
    // The magazine size may have been bought up since the battle started.
    if (PlayerStats* stats = PlayerStats::Instance()) ammo = currentAmmo = stats->AmmoCapacity();
    ShowAmmoOnHud();
    outOfAmmo = false;
}

// The reload asked for by button, at any ammo count. Rounds left are replaced, not added to: 37 of
// 100 becomes 100. It refills to the size last read into ammo and does not ask the record again.
Routine AutomaticGunScriptZarn::_ReloadGun() {
    isReloading = true;
    mainAudioSource->clip = SoundClips.reloadSoundOutOfAmmo;
    mainAudioSource->Play();
    co_await Wait(kReloadSeconds);
    ShowWholeBelt();
    currentAmmo = ammo;
    ShowAmmoOnHud();
    outOfAmmo = false;
    isReloading = false;
}

void AutomaticGunScriptZarn::ShowWholeBelt() {
    for (Transform* round : belt_bullets)
        round->gameObject()->SetActive(true);
}

// Does nothing without a HUD or its text. In this class only the two reloads call it; Shoot does
// not.
void AutomaticGunScriptZarn::ShowAmmoOnHud() {
    if (uIManager && uIManager->currentAmmoText)
        uIManager->currentAmmoText->text = std::to_string(currentAmmo);
}

}  // namespace gp
