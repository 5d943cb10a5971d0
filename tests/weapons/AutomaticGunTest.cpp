/*
 * Tests the automatic gun by assembling it in code and stepping a headless world frame by frame.
 * The rig writes the purchase record, wires up the gun while it is inactive, then wakes it and
 * runs one frame so that it takes the record in. Tests press the gun's buttons directly and watch
 * ammunition, sounds, cameras, belt and mount. Frame counts rest on the 31 frames a second that
 * the gun itself sets, so 61 frames fall just short of the 2 second reload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/UIManager.h"
#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefab.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/routines/Scheduler.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/AutomaticGunScriptZarn.h"

namespace gp {
namespace {

// What the player has bought, as the gun will find it. Tests name just the fields they care about,
// and designated initialisers must follow the order of declaration here.
struct Record {
    int fireRate = 100;
    int ammoCapacity = 30;
    int scope = 0;
    int controlScheme = 0;
    int bulletSpeed = 400;
    int beltRounds = 10;
};

// The battle's gun post in code: the gun on its mount, both cameras, the HUD's round count,
// and the shipped bullet and casing templates.
class GunRig {
  public:
    // The order matters: the record is filled before the gun starts, and the gun's references are
    // set while it is inactive. A record changed after this constructor is not what the gun read
    // at its start.
    explicit GunRig(const Record& record) {
        RegisterGameTypes();
        stats = tw.Create("PlayerStats")->AddComponent<PlayerStats>();
        stats->SetFireRate(record.fireRate);
        stats->SetAmmoCapacity(record.ammoCapacity);
        stats->SetScope(record.scope);
        stats->SetControlScheme(record.controlScheme);
        stats->SetBulletSpeed(record.bulletSpeed);

        GameObject* holder = tw.Create("GunHolder");
        // The mount begins at the gun's own rest position, which the recoil test later measures
        // against.
        holder->transform()->SetLocalPosition(AutomaticGunScriptZarn::kGunHolderRest);
        GameObject* g = tw.Create("Gun");
        g->SetActive(false);  // the gun wakes once its scene values are in
        auto* animator = g->AddComponent<Animator>();
        animator->controller = tw->assets().Get<AnimatorController>("automatic_gun");
        gun = g->AddComponent<AutomaticGunScriptZarn>();
        gun->anim2 = animator;
        gun->gunHolder = holder->transform();
        gun->mainAudioSource = holder->AddComponent<AudioSource>();
        gun->ironSight = tw.Create("IronSight");
        // The sight and the scopes all start hidden, so whichever one is visible later was
        // switched on by the gun.
        gun->ironSight->SetActive(false);
        for (int i = 0; i < AutomaticGunScriptZarn::kScopeLevels; ++i) {
            GameObject* s = tw.Create("Scope" + std::to_string(i + 1));
            s->SetActive(false);
            gun->scopes.push_back(s);
        }
        for (int i = 0; i < record.beltRounds; ++i)
            gun->belt_bullets.push_back(tw.Create("Round" + std::to_string(i))->transform());
        gun->headCamera = tw.Create("PlayerCamera")->AddComponent<Camera>();
        gun->gunCamera = tw.Create("GunCamera")->AddComponent<Camera>();
        gun->muzzleParticles = tw.Create("Flash")->AddComponent<ParticleSystem>();
        gun->sparkParticles = tw.Create("Sparks")->AddComponent<ParticleSystem>();
        GameObject* muzzle = tw.Create("Muzzle");
        muzzle->transform()->SetPosition({0, 2, 1});
        gun->Spawnpoints.bulletSpawnPoint = {muzzle->transform()};
        gun->Spawnpoints.casingSpawnPoint = tw.Create("Ejector")->transform();
        gun->Prefabs.bulletPrefab = Prefab::Load("weapons/bullet");
        gun->Prefabs.casingPrefab = Prefab::Load("weapons/casing");
        gun->SoundClips.shootSound = Clip("synth/shot");
        gun->SoundClips.reloadSoundOutOfAmmo = Clip("synth/reload");
        gun->SoundClips.aimSound = Clip("synth/aim");
        GameObject* canvas = tw.Create("PlayerCanvas");
        auto* ui = canvas->AddComponent<UIManager>();
        hudAmmo = ui->currentAmmoText = tw.Create("AmmoText")->AddComponent<Text>();
        gun->uIManager = ui;
        Problems problems;
        // Checks the wiring before the gun wakes, so a forgotten reference is reported by field
        // name. The streamed message is evaluated only on failure, so entries()[0] is not touched
        // when the list is empty.
        gun->Validate(problems);
        EXPECT_TRUE(problems.empty()) << problems.entries()[0].field << ": " << problems.entries()[0].message;
        g->SetActive(true);
        tw.Step();  // the gun starts: it reads the record
    }

    AudioClip* Clip(const char* name) { return tw->assets().Get<AudioClip>(name); }

    // Frames in which the gun fired, out of the next `frames`.
    std::vector<int> ShotFrames(int frames) {
        std::vector<int> shots;
        for (int i = 0; i < frames; ++i) {
            // A shot is recognised by a drop in the round count across one frame. A reload that
            // raises the count is not taken for a shot, and several shots in one frame would count
            // as one.
            const int before = gun->currentAmmo;
            tw.Step();
            if (gun->currentAmmo < before) shots.push_back(i);
        }
        return shots;
    }
    // 2 seconds are 62 frames, give or take the rounding of the clock.
    int FramesUntilReloaded() {
        int frames = 0;
        // Gives up after five frames, so a reload that hangs cannot hang the test. The 99 returned
        // then is far above the limit of 2 that callers accept.
        while (gun->isReloading && frames < 5) {
            tw.Step();
            ++frames;
        }
        return gun->isReloading ? 99 : frames;
    }
    // Counting shots also moves the world on by that many frames.
    int Shots(int frames) { return static_cast<int>(ShotFrames(frames).size()); }
    bool Hidden(int round) const {
        return !gun->belt_bullets[static_cast<std::size_t>(round)]->gameObject()->activeSelf();
    }
    // Compares clip pointers, so it relies on the asset store handing out the same object for the
    // same name.
    bool Playing(const char* clip) {
        return gun->mainAudioSource->isPlaying() && gun->mainAudioSource->clip == Clip(clip);
    }

    // Owns the objects that the raw pointers below refer to, so those pointers are good only while
    // the rig lives.
    test::TestWorld tw;
    PlayerStats* stats = nullptr;
    AutomaticGunScriptZarn* gun = nullptr;
    Text* hudAmmo = nullptr;
};

TEST(AutomaticGun, HoldsTheGameAt31FramesASecondWithoutVerticalSyncAndTakesTheRecord) {
    GunRig rig({.fireRate = 12, .ammoCapacity = 40});
    // These two settings are global rather than the gun's own, and the frame counts in the other
    // tests depend on them.
    EXPECT_EQ(Application::targetFrameRate, 31);
    EXPECT_EQ(QualitySettings::vSyncCount, 0);
    EXPECT_FLOAT_EQ(rig.gun->fireRate, 12.0f);
    EXPECT_EQ(rig.gun->ammo, 40);
    EXPECT_EQ(rig.gun->currentAmmo, 40);
}

TEST(AutomaticGun, TheFireGateNeverBeatsTheRateNorTheFrameRate) {
    struct Case {
        int fireRate;
        int shots;  // in 31 frames, one second at 31 frames a second
        int gap;    // frames from one shot to the next
    };
    // At 10 a second the interval is 0.1 s: three frames (0.097 s) are not enough, four are,
    // and the first shot waits for it too (the last shot counts from time 0).
    for (const Case& c : {Case{0, 0, 0}, Case{10, 8, 4}, Case{100, 31, 1}, Case{5000, 31, 1}}) {
        SCOPED_TRACE("FireRate " + std::to_string(c.fireRate));
        // The magazine of 100 outlasts the 31 frames, so no reload can interrupt the count.
        GunRig rig({.fireRate = c.fireRate, .ammoCapacity = 100});
        rig.gun->PressFireButton();
        const std::vector<int> shots = rig.ShotFrames(31);
        // Eight shots four frames apart cover 28 frames, so the first must fall within the first
        // three of the 31. Rates of 100 and 5000 ask for intervals of 0.01 s and 0.0002 s, both
        // shorter than a frame, which leaves one shot a frame.
        EXPECT_EQ(static_cast<int>(shots.size()), c.shots);
        // Starts at the second shot, so rate 0 with its empty list skips the gap check.
        for (std::size_t i = 1; i < shots.size(); ++i)
            EXPECT_EQ(shots[i] - shots[i - 1], c.gap);
    }
}

TEST(AutomaticGun, EachShotLaunchesAPooledBulletAtTheBoughtSpeedAndThrowsACasing) {
    GunRig rig({.ammoCapacity = 5, .bulletSpeed = 250});
    EXPECT_FLOAT_EQ(rig.gun->bulletForce, 250.0f);
    rig.gun->PressFireButton();
    rig.tw.Step();
    Prefab* bullet = rig.gun->Prefabs.bulletPrefab;
    GameObject* shot = nullptr;
    // Looks the bullet up by the template it was pooled from, and skips inactive ones because the
    // pool may hold spares.
    for (GameObject* g : rig.tw->objects())
        if (g && g->pooledFrom() == bullet && g->activeSelf()) shot = g;
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(glm::length(shot->GetComponent<Rigidbody>()->velocity()), 250.0f, 1.0f);
    // With a total speed near 250, more than 249 along z means the bullet flies almost straight
    // out of the unrotated muzzle.
    EXPECT_GT(shot->GetComponent<Rigidbody>()->velocity().z, 249.0f);
    GameObject* casing = nullptr;
    for (GameObject* g : rig.tw->objects())
        if (g && g->pooledFrom() == rig.gun->Prefabs.casingPrefab && g->activeSelf()) casing = g;
    ASSERT_NE(casing, nullptr);
    // Thrown to the ejector's right and up: an impulse of (1, 1.5 to 2, 0) on its mass.
    const auto* body = casing->GetComponent<Rigidbody>();
    // Speed times mass gives the impulse back, so the check does not depend on how heavy the
    // casing template is.
    const glm::vec3 thrown = body->velocity() * body->mass();
    EXPECT_NEAR(thrown.x, 1.0f, 0.05f);
    EXPECT_GT(thrown.y, 1.4f);
    EXPECT_LT(thrown.y, 2.0f);
    EXPECT_TRUE(rig.Playing("synth/shot"));
    EXPECT_TRUE(rig.gun->muzzleParticles->isPlaying());
    EXPECT_GE(rig.gun->sparkParticles->particleCount(), 1);
    EXPECT_LE(rig.gun->sparkParticles->particleCount(), 6);
}

TEST(AutomaticGun, HoldingFireThroughTheLastRoundReloadsOnceAndFiresOn) {
    GunRig rig({.fireRate = 100, .ammoCapacity = 5});
    rig.gun->PressFireButton();
    // At rate 100 each frame fires one round, so five frames empty the magazine. The reload has
    // not begun yet, because the gun notices the empty magazine on the following frame.
    EXPECT_EQ(rig.Shots(5), 5);
    EXPECT_EQ(rig.gun->currentAmmo, 0);
    EXPECT_FALSE(rig.gun->isReloading);

    rig.tw.Step();  // the empty magazine is found: one automatic reload starts at once
    EXPECT_TRUE(rig.gun->outOfAmmo);
    EXPECT_TRUE(rig.gun->isReloading);
    EXPECT_TRUE(rig.Playing("synth/reload"));
    // The reload and the five bullets' lifetimes: a second reload would show as one more.
    const std::size_t routines = rig.tw->scheduler().runner().runningCount();
    EXPECT_EQ(routines, 6u);
    // The belt is shown full again as soon as the reload starts, not when it ends.
    for (Transform* round : rig.gun->belt_bullets)
        EXPECT_TRUE(round->gameObject()->activeSelf());
    // The magazine size is read again when the reload ends.
    rig.stats->SetAmmoCapacity(8);

    int shotsWhileReloading = 0;
    // 61 frames at 31 a second are about 1.97 s. The steady routine count also shows that no
    // bullet's lifetime ends in this span, so a second reload could not hide behind an expired
    // one.
    for (int frame = 0; frame < 61; ++frame) {  // just under 2 seconds
        shotsWhileReloading += rig.Shots(1);
        EXPECT_EQ(rig.tw->scheduler().runner().runningCount(), routines) << "frame " << frame;
    }
    EXPECT_EQ(shotsWhileReloading, 0);
    EXPECT_TRUE(rig.gun->isReloading);
    EXPECT_LE(rig.FramesUntilReloaded(), 2);
    EXPECT_EQ(rig.gun->ammo, 8);
    EXPECT_EQ(rig.hudAmmo->text, "8");
    // The fire button was pressed once at the start and not released, so firing resumes without
    // another press.
    EXPECT_EQ(rig.Shots(3), 3);
}

TEST(AutomaticGun, AManualReloadOnAFullMagazineStillBlocksFiringForTwoSeconds) {
    GunRig rig({.fireRate = 100, .ammoCapacity = 20});
    rig.gun->Reload();
    EXPECT_TRUE(rig.gun->isReloading);
    EXPECT_TRUE(rig.Playing("synth/reload"));
    // Pressed in the middle of the reload: the press must not fire now, yet it is remembered and
    // fires once the reload is over.
    rig.gun->PressFireButton();
    EXPECT_EQ(rig.Shots(61), 0);
    EXPECT_LE(rig.FramesUntilReloaded(), 2);
    EXPECT_EQ(rig.gun->currentAmmo, 20);
    EXPECT_EQ(rig.hudAmmo->text, "20");
    EXPECT_EQ(rig.Shots(3), 3);
}

TEST(AutomaticGun, TheBeltShowsTheMagazinesLastRounds) {
    {
        SCOPED_TRACE("a magazine longer than the belt");
        GunRig rig({.ammoCapacity = 14, .beltRounds = 10});
        rig.gun->PressFireButton();
        rig.Shots(4);  // 10 left: the belt is still full
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(rig.Hidden(i)) << i;
        // The shot that leaves n rounds hides the belt round with index n. Here 9 are left, so
        // round 9 goes while round 8 stays.
        rig.Shots(1);  // 9 left
        EXPECT_TRUE(rig.Hidden(9));
        EXPECT_FALSE(rig.Hidden(8));
    }
    {
        SCOPED_TRACE("a belt longer than the magazine");
        GunRig rig({.ammoCapacity = 4, .beltRounds = 10});
        rig.gun->PressFireButton();
        // These shots leave 3, 2, 1 and 0 rounds, which hides rounds 3 down to 0. Rounds 4 to 9
        // have no counterpart in the magazine and stay visible.
        rig.Shots(4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(rig.Hidden(i)) << i;
        for (int i = 4; i < 10; ++i)
            EXPECT_FALSE(rig.Hidden(i)) << i;
    }
}

TEST(AutomaticGun, TheSightAndTheAimingZoomFollowTheBoughtScope) {
    struct Case {
        int scope;
        int shownScope;  // index into scopes, -1 for the iron sight, -2 for nothing
        float gunFov, headFov;
    };
    // Scopes 4 and -1 lie outside the known range: no sight is shown, and aiming leaves both
    // cameras at 60 degrees.
    for (const Case& c : {Case{0, -1, 16, 16}, Case{1, 0, 40, 16}, Case{2, 1, 25, 16}, Case{3, 2, 20, 16},
                          Case{4, -2, 60, 60}, Case{-1, -2, 60, 60}}) {
        SCOPED_TRACE("Scope " + std::to_string(c.scope));
        GunRig rig({.scope = c.scope});
        EXPECT_EQ(rig.gun->ironSight->activeSelf(), c.shownScope == -1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.gun->scopes[static_cast<std::size_t>(i)]->activeSelf(), c.shownScope == i) << i;

        rig.gun->PressAimButton();
        rig.tw.Step();
        EXPECT_TRUE(rig.gun->isAiming);
        EXPECT_TRUE(rig.Playing("synth/aim"));
        // One second is ample for the zoom to settle, since each frame closes nearly half of the
        // remaining distance.
        rig.tw.RunFor(1.0f);
        EXPECT_NEAR(rig.gun->gunCamera->fieldOfView, c.gunFov, 0.01f);
        EXPECT_NEAR(rig.gun->headCamera->fieldOfView, c.headFov, 0.01f);

        // The aim button is a toggle: the second press ends aiming and both cameras return to 60.
        rig.gun->PressAimButton();
        rig.tw.RunFor(1.0f);
        EXPECT_FALSE(rig.gun->isAiming);
        EXPECT_NEAR(rig.gun->gunCamera->fieldOfView, 60.0f, 0.01f);
        EXPECT_NEAR(rig.gun->headCamera->fieldOfView, 60.0f, 0.01f);
    }
}

TEST(AutomaticGun, TheZoomMovesByTheRateAndTheAimSoundPlaysOncePerAim) {
    GunRig rig({.scope = 2});
    rig.gun->PressAimButton();
    rig.tw.Step();
    // Read after the step, so it belongs to the frame that just moved the zoom. At 31 frames a
    // second the factor is 15 / 31, about 0.484, which takes the view from 60 to about 43.1 on its
    // way to 25.
    const float factor = 15.0f * Time::deltaTime;
    EXPECT_NEAR(rig.gun->gunCamera->fieldOfView, 60.0f + (25.0f - 60.0f) * factor, 0.001f);
    // Silences the first aim sound by hand, so that any sound heard in the next five frames would
    // be a repeat.
    rig.gun->mainAudioSource->Stop();
    rig.tw.Step(5);
    EXPECT_FALSE(rig.gun->mainAudioSource->isPlaying());  // no second aim sound
}

TEST(AutomaticGun, UnderTheGyroscopeTheMountKicksAndSettlesUnderTheAccelerometerItStays) {
    {
        SCOPED_TRACE("gyroscope");
        GunRig rig({.fireRate = 100, .controlScheme = 0});
        rig.tw.Step();
        rig.gun->PressFireButton();
        rig.gun->Update();  // the shot alone, before the frame's settling
        const float kicked = rig.gun->gunHolder->localPosition().z;
        EXPECT_LE(kicked, -0.05f);
        EXPECT_GE(kicked, -0.2f);
        EXPECT_TRUE(rig.gun->anim2->GetBool("Firing"));
        // Releasing clears the animator flag at once, without waiting for a frame.
        rig.gun->ReleaseFireButton();
        EXPECT_FALSE(rig.gun->anim2->GetBool("Firing"));
        rig.tw.RunFor(1.0f);
        EXPECT_NEAR(glm::length(rig.gun->gunHolder->localPosition() - AutomaticGunScriptZarn::kGunHolderRest),
                    0.0f, 1e-3f);
    }
    {
        SCOPED_TRACE("accelerometer");
        GunRig rig({.fireRate = 100, .controlScheme = 1});
        // A place away from the rest position exposes both a kick and any settling. The comparison
        // below is exact because the mount must not be moved at all.
        const glm::vec3 away(0.1f, 0.2f, -0.3f);
        rig.gun->gunHolder->SetLocalPosition(away);
        rig.gun->PressFireButton();
        EXPECT_EQ(rig.Shots(10), 10);
        EXPECT_EQ(rig.gun->gunHolder->localPosition(), away);
        EXPECT_FALSE(rig.gun->anim2->GetBool("Firing"));
        // The gun does not raise this flag under the accelerometer, so the test raises it to show
        // that a release clears it under either scheme.
        rig.gun->anim2->SetBool("Firing", true);
        rig.gun->ReleaseFireButton();
        EXPECT_FALSE(rig.gun->anim2->GetBool("Firing"));
    }
}

TEST(AutomaticGun, ReloadingSuspendsTheZoomAndRearmsTheAimSound) {
    GunRig rig({.scope = 0});
    rig.gun->PressAimButton();
    rig.tw.RunFor(1.0f);
    rig.gun->Reload();
    // Halfway through the 2 second reload: aiming is suspended and the view has gone back to
    // nearly 60.
    rig.tw.RunFor(1.0f);
    EXPECT_FALSE(rig.gun->isAiming);
    EXPECT_GT(rig.gun->gunCamera->fieldOfView, 59.0f);
    // Now 2.1 s after the reload began, so it has ended. Aiming returns without a new press, and
    // its sound plays again.
    rig.tw.RunFor(1.1f);
    EXPECT_TRUE(rig.gun->isAiming);
    EXPECT_TRUE(rig.Playing("synth/aim"));
}

}  // namespace
}  // namespace gp
