/*
 * Runs a handgun from input to shot, with the Animator as part of its state. Button methods only
 * set flags; Update reads them, refreshes the reload and inspect flags from the current animation,
 * checks the magazine, and then fires or reloads. Reloading fills the count in code while routines
 * time the slide, the visible bullet and the muzzle light. LateUpdate adds sway around the
 * position stored in Start. The parameter and state names used here must exist in the controller,
 * which Validate checks.
 */
#include "weapons/HandgunScriptZarn.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/ui/Text.h"
#include "weapons/Sights.h"
#include "weapons/TemplateChecks.h"

namespace gp {

namespace {

using ParameterType = AnimatorController::ParameterType;

struct ControllerParameter {
    const char* name;
    ParameterType type;
};
// These are the names passed to SetBool and SetTrigger below, with the type each call expects. A
// parameter newly used in the code belongs here too, so that a controller lacking it is reported.
constexpr std::array<ControllerParameter, 8> kParameters{{{"Aim", ParameterType::Bool},
                                                          {"Aim Scope 2", ParameterType::Bool},
                                                          {"Aim Scope 3", ParameterType::Bool},
                                                          {"Out Of Ammo Slider", ParameterType::Bool},
                                                          {"Holster", ParameterType::Bool},
                                                          {"Walk", ParameterType::Bool},
                                                          {"Run", ParameterType::Bool},
                                                          {"Inspect", ParameterType::Trigger}}};
// All are looked up on layer 0. Besides being played, the two reload states are matched by name in
// CheckAnimation, as is Inspect, so a renamed state would affect firing as well as the picture.
constexpr std::array<const char*, 6> kBaseStates{"Aim Fire",           "Aim Fire Scope 2", "Aim Fire Scope 3",
                                                 "Reload Out Of Ammo", "Reload Ammo Left", "Inspect"};

// Gathers every mismatch instead of stopping at the first. A parameter of the right name but the
// wrong type counts as missing, because the setter used on it depends on the type.
void CheckController(Problems& problems, const AnimatorController& controller) {
    const std::string which =
        "controller \"" + controller.name() + "\" (anim/" + controller.name() + ".json)";
    for (const ControllerParameter& p : kParameters) {
        const int index = controller.FindParameter(AnimatorController::Hash(p.name));
        if (index < 0 || controller.parameters[static_cast<std::size_t>(index)].type != p.type)
            problems.Error("", which + " needs the " + AnimatorController::ParameterTypeName(p.type) +
                                   " parameter \"" + p.name + "\"");
    }
    if (controller.layers.size() < 2)
        problems.Error("", which + " needs a second layer: the slide locks back on layer 1");
    // The state lookups need a layer 0 to search; its absence has just been reported above.
    if (controller.layers.empty()) return;
    for (const char* state : kBaseStates)
        if (controller.FindState(0, AnimatorController::Hash(state)) < 0)
            problems.Error("", which + " needs the state \"" + state + "\" on layer 0");
}

// Time-scale keys and what the label reads.
struct TimeScaleKey {
    const char* key;
    float scale;
    const char* text;
};
// The label text is written out beside each scale and not derived from it, so change both
// together.
constexpr std::array<TimeScaleKey, 5> kTimeScaleKeys{
    {{"1", 1.0f, "1.0"}, {"2", 0.5f, "0.5"}, {"3", 0.25f, "0.25"}, {"4", 0.1f, "0.1"}, {"5", 0.0f, "0.0"}}};

}  // namespace

void HandgunScriptZarn::weaponAttachmentRenderers::describe(Fields& f) {
    f("scope2Renderer", scope2Renderer);
    f("scope3Renderer", scope3Renderer);
    f("ironSightsRenderer", ironSightsRenderer);
    f("silencerRenderer", silencerRenderer);
    f("scope2RenderMesh", scope2RenderMesh);
    f("scope3RenderMesh", scope3RenderMesh);
    f("scope2SpriteRenderer", scope2SpriteRenderer);
    f("scope3SpriteRenderer", scope3SpriteRenderer);
}

void HandgunScriptZarn::soundClips::describe(Fields& f) {
    f("shootSound", shootSound);
    f("silencerShootSound", silencerShootSound);
    f("takeOutSound", takeOutSound);
    f("holsterSound", holsterSound);
    f("reloadSoundOutOfAmmo", reloadSoundOutOfAmmo);
    f("reloadSoundAmmoLeft", reloadSoundAmmoLeft);
    f("aimSound", aimSound);
}

void HandgunScriptZarn::describe(Fields& f) {
    f("gunCamera", gunCamera);
    f("headCamera", headCamera);
    f("fovSpeed", fovSpeed);
    f("defaultFov", defaultFov);
    f("weaponName", weaponName);
    f("scope2", scope2);
    f("scope2TextureSize", scope2TextureSize);
    f("scope2AimFOV", scope2AimFOV);
    f("scope3", scope3);
    f("scope3TextureSize", scope3TextureSize);
    f("scope3AimFOV", scope3AimFOV);
    f("ironSights", ironSights);
    f("alwaysShowIronSights", alwaysShowIronSights);
    f("ironSightsAimFOVForHead", ironSightsAimFOVForHead);
    f("ironSightsAimFOV", ironSightsAimFOV);
    f("silencer", silencer);
    f("WeaponAttachmentRenderers", WeaponAttachmentRenderers);
    f("weaponSway", weaponSway);
    f("swayAmount", swayAmount);
    f("maxSwayAmount", maxSwayAmount);
    f("swaySmoothValue", swaySmoothValue);
    f("sliderBackTimer", sliderBackTimer);
    f("autoReload", autoReload);
    f("autoReloadDelay", autoReloadDelay);
    f("ammo", ammo);
    f("bulletForce", bulletForce);
    f("showBulletInMagDelay", showBulletInMagDelay);
    f("bulletInMagRenderer", bulletInMagRenderer);
    f("randomMuzzleflash", randomMuzzleflash);
    f("minRandomValue", minRandomValue);
    f("maxRandomValue", maxRandomValue);
    f("enableMuzzleflash", enableMuzzleflash);
    f("muzzleParticles", muzzleParticles);
    f("enableSparks", enableSparks);
    f("sparkParticles", sparkParticles);
    f("muzzleflashLight", muzzleflashLight);
    f("lightDuration", lightDuration);
    f("mainAudioSource", mainAudioSource);
    f("shootAudioSource", shootAudioSource);
    f("timescaleText", timescaleText);
    f("currentWeaponText", currentWeaponText);
    f("currentAmmoText", currentAmmoText);
    f("totalAmmoText", totalAmmoText);
    f("Prefabs", Prefabs);
    f("Spawnpoints", Spawnpoints);
    f("SoundClips", SoundClips);
    f.action("PressFireButton", &HandgunScriptZarn::PressFireButton);
    f.action("ReleaseFireButton", &HandgunScriptZarn::ReleaseFireButton);
    f.action("PressAimButton", &HandgunScriptZarn::PressAimButton);
}

void HandgunScriptZarn::Validate(Problems& problems) const {
    const Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->controller)
        problems.Error("", "needs an Animator with the handgun's controller on the same object");
    else
        CheckController(problems, *animator->controller);
    if (!gunCamera) problems.Error("gunCamera", "needs the camera that draws the gun");
    if (!headCamera) problems.Error("headCamera", "needs the main view camera");
    if (ammo <= 0) problems.Error("ammo", "the magazine must hold at least one round");
    if (maxRandomValue <= minRandomValue)
        problems.Error("maxRandomValue", "must be above minRandomValue (the upper bound is excluded)");
    if (!muzzleParticles) problems.Error("muzzleParticles", "needs the muzzle flash's particles");
    if (!sparkParticles) problems.Error("sparkParticles", "needs the muzzle sparks' particles");
    if (!muzzleflashLight) problems.Error("muzzleflashLight", "needs the muzzle flash's light");
    if (!mainAudioSource)
        problems.Error("mainAudioSource", "needs the audio source of reloads and holstering");
    if (!shootAudioSource) problems.Error("shootAudioSource", "needs the audio source of the shots");
    if (!timescaleText) problems.Error("timescaleText", "needs the time scale's label");
    if (!currentWeaponText) problems.Error("currentWeaponText", "needs the weapon name's label");
    if (!currentAmmoText) problems.Error("currentAmmoText", "needs the label of the rounds left");
    if (!totalAmmoText) problems.Error("totalAmmoText", "needs the label of the magazine size");
    CheckFlyingTemplate(problems, "Prefabs/bulletPrefab", Prefabs.bulletPrefab);
    CheckFlyingTemplate(problems, "Prefabs/casingPrefab", Prefabs.casingPrefab);
    if (!Spawnpoints.bulletSpawnPoint)
        problems.Error("Spawnpoints/bulletSpawnPoint", "needs the point where bullets leave the gun");
    if (!Spawnpoints.casingSpawnPoint)
        problems.Error("Spawnpoints/casingSpawnPoint", "needs the point where casings leave the gun");
    // Scope parts are required only for a scope that is fitted. With scope2 off, its three
    // references may stay empty, and FitScope and Aim check for that.
    const weaponAttachmentRenderers& r = WeaponAttachmentRenderers;
    if (scope2 && (!r.scope2Renderer || !r.scope2RenderMesh || !r.scope2SpriteRenderer))
        problems.Error("WeaponAttachmentRenderers", "scope 2 needs its renderer, lens and reticle");
    if (scope3 && (!r.scope3Renderer || !r.scope3RenderMesh || !r.scope3SpriteRenderer))
        problems.Error("WeaponAttachmentRenderers", "scope 3 needs its renderer, lens and reticle");
}

// Starts with a full magazine and the flash light off, then shows only the attachments that are
// fitted. The Animator is fetched here because Update uses it every frame.
void HandgunScriptZarn::Awake() {
    anim = GetComponent<Animator>();
    currentAmmo = ammo;
    muzzleflashLight->SetEnabled(false);
    const weaponAttachmentRenderers& r = WeaponAttachmentRenderers;
    FitScope(scope2, r.scope2Renderer, r.scope2RenderMesh, r.scope2SpriteRenderer, scope2TextureSize);
    FitScope(scope3, r.scope3Renderer, r.scope3RenderMesh, r.scope3SpriteRenderer, scope3TextureSize);
    FitIronSightsRenderer(r.ironSightsRenderer, ironSights, alwaysShowIronSights);
    if (r.silencerRenderer) r.silencerRenderer->SetEnabled(silencer);
}

void HandgunScriptZarn::FitScope(bool fitted, MeshRenderer* body, GameObject* lens, MeshRenderer* reticle,
                                 float reticleSize) {
    if (body) body->SetEnabled(fitted);
    if (lens) lens->SetActive(fitted);
    // Only the size is set here. Aim switches the reticle's renderer on and off, so that it shows
    // only while aiming.
    if (fitted && reticle) reticle->transform()->SetLocalScale(glm::vec3(reticleSize));
}

void HandgunScriptZarn::Start() {
    currentWeaponText->text = weaponName;
    // Kept apart from the label, which CheckAmmunition overwrites with the out-of-ammo text and
    // later restores from this copy.
    storedWeaponName = weaponName;
    totalAmmoText->text = std::to_string(ammo);
    // The rest position that sway is added to. LateUpdate moves the transform itself, so measuring
    // from the current position would let the gun drift.
    initialSwayPosition = transform()->localPosition();
}

void HandgunScriptZarn::LateUpdate() {
    if (!weaponSway) return;
    // The minus sign makes the gun trail the mouse. With swayAmount 0.02 and maxSwayAmount 0.06,
    // an axis value of 5 gives -0.1, which is held at -0.06.
    const float x = std::clamp(-Input::GetAxis("Mouse X") * swayAmount, -maxSwayAmount, maxSwayAmount);
    const float y = std::clamp(-Input::GetAxis("Mouse Y") * swayAmount, -maxSwayAmount, maxSwayAmount);
    const glm::vec3 target = glm::vec3(x, y, 0.0f) + initialSwayPosition;
    const glm::vec3 current = transform()->localPosition();
    // Covers a share of the remaining gap each frame: 0.02 s at a smooth value of 5 covers a tenth
    // of it. The clamp to 1 stops a long frame from overshooting the target.
    transform()->SetLocalPosition(
        glm::mix(current, target, Math::Clamp01(Time::deltaTime * swaySmoothValue)));
}

// The order matters. CheckAnimation refreshes isReloading and isInspecting before CheckAmmunition
// and the firing test use them, and CheckAmmunition sets outOfAmmo before Shoot can take a round.
// Aim comes first and KeysForMovement last, so aiming works with the previous frame's reload and
// inspect flags, and both aiming and firing with its isRunning.
void HandgunScriptZarn::Update() {
    Aim();
    if (randomMuzzleflash) randomMuzzleflashValue = Random::Range(minRandomValue, maxRandomValue);
    KeysForTimeScale();
    currentAmmoText->text = std::to_string(currentAmmo);
    CheckAnimation();
    CheckAmmunition();
    // With 1 round left Shoot brings the count to 0, and the next frame's CheckAmmunition sets
    // outOfAmmo before this test, so the count does not go below 0.
    if (pressedFireBtn && !outOfAmmo && !isReloading && !isInspecting && !isRunning) Shoot();
    if (Input::GetKeyDown("T")) anim->SetTrigger("Inspect");
    KeysForHolster();
    if (Input::GetKeyDown("R") && !isReloading && !isInspecting) {
        Reload();
        // AutoReload uses the same flag, so a slide delay already under way is not started a
        // second time.
        if (!hasStartedSliderBack) {
            hasStartedSliderBack = true;
            StartRoutine(HandgunSliderBackDelay());
        }
    }
    KeysForMovement();
}

// Aiming is worked out afresh each frame from the toggle and the blocking states. A reload
// therefore interrupts the aim without clearing pressedAimBtn, and the aim comes back by itself
// afterwards.
void HandgunScriptZarn::Aim() {
    const auto move = [this](Camera* camera, float target) { ZoomToward(*camera, target, fovSpeed); };
    const weaponAttachmentRenderers& r = WeaponAttachmentRenderers;
    const bool aiming = pressedAimBtn && !isReloading && !isRunning && !isInspecting;
    if (!aiming) {
        move(gunCamera, defaultFov);
        move(headCamera, kHeadDefaultFov);
        // Rearms the sound, so it plays once each time aiming begins and not on every frame of it.
        soundHasPlayed = false;
    } else {
        if (ironSights) {
            move(gunCamera, ironSightsAimFOV);
            move(headCamera, ironSightsAimFOVForHead);
        }
        // The scopes zoom only the gun camera; the head camera is moved while aiming only when
        // iron sights are fitted.
        if (scope2) move(gunCamera, scope2AimFOV);
        if (scope3) move(gunCamera, scope3AimFOV);
        if (!soundHasPlayed) {
            Play(mainAudioSource, SoundClips.aimSound);
            soundHasPlayed = true;
        }
    }
    isAiming = aiming;
    if (ironSights) anim->SetBool("Aim", aiming);
    if (scope2) anim->SetBool("Aim Scope 2", aiming);
    if (scope3) anim->SetBool("Aim Scope 3", aiming);
    if (scope2 && r.scope2SpriteRenderer) r.scope2SpriteRenderer->SetEnabled(aiming);
    if (scope3 && r.scope3SpriteRenderer) r.scope3SpriteRenderer->SetEnabled(aiming);
}

void HandgunScriptZarn::KeysForTimeScale() {
    for (const TimeScaleKey& k : kTimeScaleKeys) {
        if (!Input::GetKeyDown(k.key)) continue;
        Time::timeScale = k.scale;
        timescaleText->text = k.text;
    }
}

// The animation on layer 0 is the only source of these two flags. They turn true once the Animator
// reports the state, not at the call that plays it.
void HandgunScriptZarn::CheckAnimation() {
    const AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    isReloading = state.IsName("Reload Out Of Ammo") || state.IsName("Reload Ammo Left");
    isInspecting = state.IsName("Inspect");
}

void HandgunScriptZarn::CheckAmmunition() {
    if (currentAmmo != 0) {
        currentWeaponText->text = storedWeaponName;
        outOfAmmo = false;
        // The weight drops as soon as there are rounds again, while the slider parameter stays set
        // until HandgunSliderBackDelay clears it.
        anim->SetLayerWeight(kSlideLayer, 0.0f);
        return;
    }
    currentWeaponText->text = "OUT OF AMMO";
    outOfAmmo = true;
    if (autoReload && !isReloading) StartRoutine(AutoReload());
    anim->SetBool("Out Of Ammo Slider", true);
    // Full weight lets the slide layer hold the slide back over whatever layer 0 is playing.
    anim->SetLayerWeight(kSlideLayer, 1.0f);
}

void HandgunScriptZarn::Shoot() {
    if (!silencer) EmitMuzzleParticle();
    currentAmmo -= 1;
    Play(shootAudioSource, silencer ? SoundClips.silencerShootSound : SoundClips.shootSound);
    StartRoutine(MuzzleFlashLight());
    if (isAiming) {
        PlayAimFire();
        if (randomMuzzleflash) {
            // A draw of exactly 1 gives the extra flash, so the bounds set the odds: 1 and 5 draw
            // from 1 to 4, about one shot in four.
            if (randomMuzzleflashValue == 1) {
                EmitSparks();
                if (enableMuzzleflash && !silencer) {
                    EmitMuzzleParticle();
                    StartRoutine(MuzzleFlashLight());
                }
            }
        } else if (!silencer) {
            EmitMuzzleParticle();
        }
    } else {
        if (!silencer) EmitMuzzleParticle();
        EmitSparks();
    }
    // Made anew rather than pooled, yet told they were spawned, so that each starts its
    // template's lifetime and leaves play by the same return as a pooled one.
    const Transform* muzzle = Spawnpoints.bulletSpawnPoint;
    if (GameObject* bullet =
            ObjectPool::Instantiate(Prefabs.bulletPrefab, muzzle->position(), muzzle->rotation()))
        bullet->GetComponent<Rigidbody>()->SetVelocity(bullet->transform()->forward() * bulletForce);
    const Transform* ejector = Spawnpoints.casingSpawnPoint;
    ObjectPool::Instantiate(Prefabs.casingPrefab, ejector->position(), ejector->rotation());
}

void HandgunScriptZarn::PlayAimFire() {
    if (ironSights) anim->Play("Aim Fire", 0, 0.0f);
    if (scope2) anim->Play("Aim Fire Scope 2", 0, 0.0f);
    if (scope3) anim->Play("Aim Fire Scope 3", 0, 0.0f);
}

void HandgunScriptZarn::EmitSparks() {
    // The upper bound is left out, giving 1 to 5 sparks.
    if (enableSparks) sparkParticles->Emit(Random::Range(1, 6));
}

void HandgunScriptZarn::EmitMuzzleParticle() {
    muzzleParticles->Emit(1);
}

void HandgunScriptZarn::KeysForHolster() {
    if (Input::GetKeyDown("E")) {
        // Both flags are equal again after each press, so presses alternate: from false the first
        // one holsters and the next one takes the gun out.
        holstered = !hasBeenHolstered;
        Play(mainAudioSource, holstered ? SoundClips.holsterSound : SoundClips.takeOutSound);
        hasBeenHolstered = holstered;
    }
    anim->SetBool("Holster", holstered);
}

void HandgunScriptZarn::KeysForMovement() {
    const bool moving = Input::GetKey("W") || Input::GetKey("A") || Input::GetKey("S") || Input::GetKey("D");
    // Uses isRunning from the frame before, as the new value is only worked out on the next line.
    anim->SetBool("Walk", moving && !isRunning);
    isRunning = Input::GetKey("W") && Input::GetKey("Left Shift");
    anim->SetBool("Run", isRunning);
}

// outOfAmmo picks the animation, so it may be cleared only after the branch. No reserve is kept:
// with a magazine of 12 and 5 rounds left, the count simply becomes 12.
void HandgunScriptZarn::Reload() {
    if (outOfAmmo) {
        ReloadOutOfAmmo();
    } else {
        anim->Play("Reload Ammo Left", 0, 0.0f);
        Play(mainAudioSource, SoundClips.reloadSoundAmmoLeft);
        if (bulletInMagRenderer) bulletInMagRenderer->SetEnabled(true);
    }
    // The magazine is full at once; the animation only follows.
    outOfAmmo = false;
    currentAmmo = ammo;
}

void HandgunScriptZarn::ReloadOutOfAmmo() {
    anim->Play("Reload Out Of Ammo", 0, 0.0f);
    Play(mainAudioSource, SoundClips.reloadSoundOutOfAmmo);
    if (bulletInMagRenderer) {
        // The magazine is shown empty until ShowBulletInMag turns the round on again. The renderer
        // is optional, and the routine relies on the check made here.
        bulletInMagRenderer->SetEnabled(false);
        StartRoutine(ShowBulletInMag());
    }
}

// The clip is swapped on the source itself, so aim, reload and holster sounds take turns on
// mainAudioSource, while shots have a source of their own.
void HandgunScriptZarn::Play(AudioSource* source, AudioClip* clip) {
    source->clip = clip;
    source->Play();
}

// Only records the press; Update decides whether a shot is allowed, so a press made during a
// reload takes effect once the reload ends if it is still held.
void HandgunScriptZarn::PressFireButton() {
    pressedFireBtn = true;
}

void HandgunScriptZarn::ReleaseFireButton() {
    pressedFireBtn = false;
}

// A toggle, unlike the fire button: one press starts aiming and the next ends it.
void HandgunScriptZarn::PressAimButton() {
    pressedAimBtn = !pressedAimBtn;
}

Routine HandgunScriptZarn::AutoReload() {
    if (!hasStartedSliderBack) {
        hasStartedSliderBack = true;
        StartRoutine(HandgunSliderBackDelay());
    }
    co_await Wait(autoReloadDelay);
    // The player may have reloaded with R during the wait, so the animation and sound are played
    // only if the gun is still empty.
    if (outOfAmmo) ReloadOutOfAmmo();
    outOfAmmo = false;
    currentAmmo = ammo;
}

// Lets the slide go forward after sliderBackTimer. The flag is cleared last, which allows the next
// reload to start a new delay.
Routine HandgunScriptZarn::HandgunSliderBackDelay() {
    co_await Wait(sliderBackTimer);
    anim->SetBool("Out Of Ammo Slider", false);
    anim->SetLayerWeight(kSlideLayer, 0.0f);
    hasStartedSliderBack = false;
}

Routine HandgunScriptZarn::ShowBulletInMag() {
    co_await Wait(showBulletInMagDelay);
    bulletInMagRenderer->SetEnabled(true);
}

// The wait is why this is a routine: Shoot carries on at once while the light stays on for
// lightDuration.
Routine HandgunScriptZarn::MuzzleFlashLight() {
    muzzleflashLight->SetEnabled(true);
    co_await Wait(lightDuration);
    muzzleflashLight->SetEnabled(false);
}

}  // namespace gp
