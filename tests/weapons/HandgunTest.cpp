/*
 * Tests the handgun's firing, reloading, holstering, aiming, running and time-scale keys on a gun
 * assembled in code. HandgunRig builds the gun with every reference it needs, validates it, and
 * only then activates it and steps once so that it starts. Each test makes its own rig from a
 * Setup, presses buttons on the gun or scripted keys, steps frames or seconds, and reads
 * ammunition, labels, animator state, sounds and lights. Fire is a held state, so a test that
 * wants a known number of shots must release it in time.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefab.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "weapons/HandgunScriptZarn.h"

namespace gp {
namespace {

// A plain aggregate, so a test can name just the fields it changes, as in {.ammo = 6}. Named
// fields must follow the declaration order.
struct Setup {
    int ammo = 8;
    bool silencer = false;
    bool autoReload = false;
    float autoReloadDelay = 0.5f;
};

// The range's handgun in code, with the shipped controller (its "Model" and slide) and the
// shipped bullet and casing templates.
class HandgunRig {
  public:
    explicit HandgunRig(const Setup& setup) {
        RegisterGameTypes();
        GameObject* g = tw.Create("Handgun");
        // The object stays inactive while it is being filled in, so the gun cannot wake with
        // references still unset. Anything new that the gun needs at start belongs before the
        // SetActive(true) below.
        g->SetActive(false);
        GameObject* model = tw.Create("Model");
        model->transform()->SetParent(g->transform(), false);
        tw.Create("Slide")->transform()->SetParent(model->transform(), false);
        auto* animator = g->AddComponent<Animator>();
        animator->controller = tw->assets().Get<AnimatorController>("handgun");
        gun = g->AddComponent<HandgunScriptZarn>();
        gun->ammo = setup.ammo;
        gun->silencer = setup.silencer;
        gun->autoReload = setup.autoReload;
        gun->autoReloadDelay = setup.autoReloadDelay;
        gun->ironSights = true;
        gun->weaponName = "HANDGUN";
        gun->gunCamera = tw.Create("GunCamera")->AddComponent<Camera>();
        gun->headCamera = tw.Create("HeadCamera")->AddComponent<Camera>();
        gun->muzzleParticles = Particles("Flash");
        gun->sparkParticles = Particles("Sparks");
        gun->muzzleflashLight = tw.Create("Light")->AddComponent<Light>();
        gun->mainAudioSource = tw.Create("Main")->AddComponent<AudioSource>();
        gun->shootAudioSource = tw.Create("Shot")->AddComponent<AudioSource>();
        gun->bulletInMagRenderer = tw.Create("MagRound")->AddComponent<MeshRenderer>();
        gun->timescaleText = Label("TimeScale");
        gun->currentWeaponText = Label("Weapon");
        gun->currentAmmoText = Label("Ammo");
        gun->totalAmmoText = Label("Total");
        gun->Prefabs.bulletPrefab = Prefab::Load("weapons/bullet");
        gun->Prefabs.casingPrefab = Prefab::Load("weapons/casing");
        gun->Spawnpoints.bulletSpawnPoint = tw.Create("Muzzle")->transform();
        gun->Spawnpoints.casingSpawnPoint = tw.Create("Ejector")->transform();
        auto& clips = gun->SoundClips;
        clips.shootSound = Clip("synth/shot");
        clips.silencerShootSound = Clip("synth/shot_silenced");
        clips.takeOutSound = Clip("synth/click");
        clips.holsterSound = Clip("synth/casing_1");
        clips.reloadSoundOutOfAmmo = Clip("synth/reload");
        clips.reloadSoundAmmoLeft = Clip("synth/casing_2");
        clips.aimSound = Clip("synth/aim");
        Problems problems;
        gun->Validate(problems);
        // The message is built only when the expectation fails, so entries()[0] is not read on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.entries()[0].field << ": " << problems.entries()[0].message;
        g->SetActive(true);
        tw.Step();  // the gun starts
    }

    AudioClip* Clip(const char* name) { return tw->assets().Get<AudioClip>(name); }
    ParticleSystem* Particles(const char* name) {
        auto* p = tw.Create(name)->AddComponent<ParticleSystem>();
        p->lifetime = 5;  // long enough to count them
        return p;
    }
    Text* Label(const char* name) { return tw.Create(name)->AddComponent<Text>(); }
    InputScript& Keys() { return tw->GetOrAddSystem<InputSystem>().Script(); }
    // The key goes down in one frame and up in the next, hence two steps. After it returns, the
    // press has been handled and the same key can be tapped again.
    void Tap(const char* key) {
        Keys().PressKey(key).Then().ReleaseKey(key);
        tw.Step(2);
    }
    bool Plays(AudioSource* source, const char* clip) {
        // Both conditions matter: a source keeps its clip after it has stopped, and may be playing
        // a different one.
        return source->isPlaying() && source->clip == Clip(clip);
    }
    int LiveObjectsFrom(Prefab* prefab) {
        int n = 0;
        for (GameObject* g : tw->objects())
            if (g && !g->isDestroyed() && g->activeInHierarchy() &&
                g->name() == prefab->templateObject()->name())
                ++n;
        return n;
    }

    test::TestWorld tw;
    HandgunScriptZarn* gun = nullptr;
};

TEST(Handgun, HoldingFireSpendsARoundEveryFrameUntilTheMagazineIsEmpty) {
    HandgunRig rig({.ammo = 6});
    EXPECT_EQ(rig.gun->totalAmmoText->text, "6");
    EXPECT_EQ(rig.gun->currentWeaponText->text, "HANDGUN");
    rig.gun->PressFireButton();
    // Starting from 6 rounds, the count after each frame is 5, 4, 3, 2, 1, 0: one shot a frame
    // with no pause between.
    for (int frame = 1; frame <= 6; ++frame) {
        rig.tw.Step();
        EXPECT_EQ(rig.gun->currentAmmo, 6 - frame);
    }
    // Fire is still held on an empty magazine, and the count must stay at 0 rather than go
    // negative.
    rig.tw.Step(3);
    EXPECT_EQ(rig.gun->currentAmmo, 0);
    EXPECT_TRUE(rig.gun->outOfAmmo);
    EXPECT_EQ(rig.gun->currentWeaponText->text, "OUT OF AMMO");
    EXPECT_TRUE(rig.gun->anim->GetBool("Out Of Ammo Slider"));
    EXPECT_FLOAT_EQ(rig.gun->anim->GetLayerWeight(HandgunScriptZarn::kSlideLayer), 1.0f);
    EXPECT_EQ(rig.gun->currentAmmoText->text, "0");
}

TEST(Handgun, ItsBulletsAndCasingsAreMadeAnewAndStillLeavePlay) {
    HandgunRig rig({.ammo = 4});
    rig.gun->PressFireButton();
    rig.tw.Step(4);
    Prefab* bullet = rig.gun->Prefabs.bulletPrefab;
    Prefab* casing = rig.gun->Prefabs.casingPrefab;
    EXPECT_EQ(rig.LiveObjectsFrom(bullet), 4);
    EXPECT_EQ(rig.LiveObjectsFrom(casing), 4);
    // The pool must hold no spare bullet now or after the lifetimes have passed. The second check
    // tells the two ways apart, because a pooled bullet would be back in the pool by then.
    EXPECT_EQ(rig.tw->pool().AvailableCount(*bullet), 0u);
    rig.tw.RunFor(3.5f);  // past both templates' lifetimes
    EXPECT_EQ(rig.LiveObjectsFrom(bullet), 0);
    EXPECT_EQ(rig.LiveObjectsFrom(casing), 0);
    EXPECT_EQ(rig.tw->pool().AvailableCount(*bullet), 0u);  // destroyed, not kept
}

TEST(Handgun, TheMuzzleFlashesBySilencerAndAim) {
    struct Case {
        bool silencer, aiming;
        int particles;  // muzzle particles of one shot
        const char* sound;
    };
    // The particle count and the sound depend on the silencer alone; aiming changes the sparks and
    // the animation instead.
    for (const Case& c :
         {Case{false, false, 2, "synth/shot"}, Case{false, true, 2, "synth/shot"},
          Case{true, false, 0, "synth/shot_silenced"}, Case{true, true, 0, "synth/shot_silenced"}}) {
        SCOPED_TRACE(std::string(c.silencer ? "silenced" : "open") +
                     (c.aiming ? ", aiming" : ", from the hip"));
        // A fresh rig for each case starts the particle counts from zero, so they belong to one
        // shot.
        HandgunRig rig({.silencer = c.silencer});
        if (c.aiming) {
            // The aim gets a frame of its own before the shot, so the gun is already aiming when
            // it fires.
            rig.gun->PressAimButton();
            rig.tw.Step();
        }
        rig.gun->PressFireButton();
        rig.tw.Step();
        // Without this release the gun would fire again during the steps below and relight the
        // flash that has to be seen going out.
        rig.gun->ReleaseFireButton();
        EXPECT_EQ(rig.gun->muzzleParticles->particleCount(), c.particles);
        EXPECT_TRUE(rig.Plays(rig.gun->shootAudioSource, c.sound));
        EXPECT_TRUE(rig.gun->muzzleflashLight->enabled());  // the light flashes, silenced or not
        // From the hip a shot throws between 1 and 5 sparks, so a range is checked; while aiming
        // there must be none.
        const int sparks = rig.gun->sparkParticles->particleCount();
        if (!c.aiming) {
            EXPECT_GE(sparks, 1);
            EXPECT_LE(sparks, 5);
        } else {
            EXPECT_EQ(sparks, 0);
            EXPECT_TRUE(rig.gun->anim->GetCurrentAnimatorStateInfo(0).IsName("Aim Fire"));
        }
        rig.tw.Step(2);
        EXPECT_FALSE(rig.gun->muzzleflashLight->enabled());
    }
}

TEST(Handgun, ReloadingWithRoundsLeftRefillsAtOnceAndBlocksFireWhileTheStatePlays) {
    HandgunRig rig({.ammo = 8});
    rig.gun->PressFireButton();
    rig.tw.Step(3);
    rig.gun->ReleaseFireButton();
    ASSERT_EQ(rig.gun->currentAmmo, 5);
    // The round in the magazine is hidden by hand so that the check below can see the reload show
    // it again.
    rig.gun->bulletInMagRenderer->SetEnabled(false);
    rig.Keys().PressKey("R").Then().ReleaseKey("R");
    // A single step is enough: the press alone starts the reload, and the count goes from 5 to 8
    // in that same frame, well before the animation ends.
    rig.tw.Step();
    EXPECT_EQ(rig.gun->currentAmmo, 8);
    EXPECT_TRUE(rig.gun->anim->GetCurrentAnimatorStateInfo(0).IsName("Reload Ammo Left"));
    EXPECT_TRUE(rig.Plays(rig.gun->mainAudioSource, "synth/casing_2"));
    EXPECT_TRUE(rig.gun->bulletInMagRenderer->enabled());
    // Fire is held from here to the end. It must do nothing while the reload plays, and start
    // spending rounds by itself once the state is over, which is why the last count is below 8.
    rig.gun->PressFireButton();
    rig.tw.Step(10);
    EXPECT_TRUE(rig.gun->isReloading);
    EXPECT_EQ(rig.gun->currentAmmo, 8);
    rig.tw.RunFor(1.5f);
    EXPECT_FALSE(rig.gun->isReloading);
    EXPECT_LT(rig.gun->currentAmmo, 8);
}

TEST(Handgun, AnEmptyMagazineReloadsByItselfAfterTheDelay) {
    HandgunRig rig({.ammo = 3, .autoReload = true, .autoReloadDelay = 0.5f});
    rig.gun->PressFireButton();
    // Three steps spend the three rounds, and the fourth lets the gun notice that it is empty.
    rig.tw.Step(4);
    rig.gun->ReleaseFireButton();
    EXPECT_TRUE(rig.gun->outOfAmmo);
    // With a delay of 0.5 seconds the magazine is still empty after 0.4 and full after 0.4 + 0.2 =
    // 0.6.
    rig.tw.RunFor(0.4f);
    EXPECT_EQ(rig.gun->currentAmmo, 0);
    rig.tw.RunFor(0.2f);
    EXPECT_EQ(rig.gun->currentAmmo, 3);
    EXPECT_TRUE(rig.gun->anim->GetCurrentAnimatorStateInfo(0).IsName("Reload Out Of Ammo"));
    EXPECT_TRUE(rig.Plays(rig.gun->mainAudioSource, "synth/reload"));
    // In the empty reload the round in the magazine is hidden at first and comes back within the
    // next 0.7 seconds, unlike the reload with rounds left, which shows it at once.
    EXPECT_FALSE(rig.gun->bulletInMagRenderer->enabled());
    rig.tw.RunFor(0.7f);
    EXPECT_TRUE(rig.gun->bulletInMagRenderer->enabled());
    rig.tw.RunFor(1.0f);  // the slide comes forward again
    EXPECT_FALSE(rig.gun->anim->GetBool("Out Of Ammo Slider"));
}

TEST(Handgun, EHolstersAndDrawsAgainEachWithItsSound) {
    HandgunRig rig({});
    rig.Tap("E");
    EXPECT_TRUE(rig.gun->holstered);
    EXPECT_TRUE(rig.gun->anim->GetBool("Holster"));
    EXPECT_TRUE(rig.Plays(rig.gun->mainAudioSource, "synth/casing_1"));
    // The same key toggles: the second tap undoes the first and plays the draw sound in place of
    // the holster one.
    rig.Tap("E");
    EXPECT_FALSE(rig.gun->holstered);
    EXPECT_FALSE(rig.gun->anim->GetBool("Holster"));
    EXPECT_TRUE(rig.Plays(rig.gun->mainAudioSource, "synth/click"));
}

TEST(Handgun, TheNumberKeysSetTheTimeScaleAndItsLabel) {
    HandgunRig rig({});
    struct Case {
        const char* key;
        float scale;
        const char* text;
    };
    // Key 5 stops the game's clock, and the tap of 1 right after it must still be read, so the
    // keys may not depend on scaled time. Ending on 1 also leaves the scale at normal.
    for (const Case& c : {Case{"2", 0.5f, "0.5"}, Case{"3", 0.25f, "0.25"}, Case{"4", 0.1f, "0.1"},
                          Case{"5", 0.0f, "0.0"}, Case{"1", 1.0f, "1.0"}}) {
        rig.Tap(c.key);
        EXPECT_FLOAT_EQ(Time::timeScale, c.scale) << c.key;
        EXPECT_EQ(rig.gun->timescaleText->text, c.text);
    }
}

TEST(Handgun, RunningStopsTheAimAndTheFire) {
    HandgunRig rig({});
    rig.gun->PressAimButton();
    // Both keys stay down. Running must cancel the aim already asked for and take the place of the
    // walk flag.
    rig.Keys().PressKey("W").PressKey("Left Shift");
    rig.tw.Step(3);
    EXPECT_TRUE(rig.gun->isRunning);
    EXPECT_TRUE(rig.gun->anim->GetBool("Run"));
    EXPECT_FALSE(rig.gun->anim->GetBool("Walk"));
    EXPECT_FALSE(rig.gun->isAiming);
    // The button is held while running and no round may be spent.
    rig.gun->PressFireButton();
    rig.tw.Step(3);
    EXPECT_EQ(rig.gun->currentAmmo, rig.gun->ammo);
    // Only the shift key is released, so W turns the run into a walk, and the fire button, still
    // held, takes effect without a new press.
    rig.Keys().ReleaseKey("Left Shift");
    rig.tw.Step(2);
    EXPECT_TRUE(rig.gun->anim->GetBool("Walk"));
    EXPECT_LT(rig.gun->currentAmmo, rig.gun->ammo);
}

}  // namespace
}  // namespace gp
