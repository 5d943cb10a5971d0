/*
 * Fires the HeavyGuns launchers directly through FireRocket and FireMissile and checks what enters
 * the world, which icons go off and how many rounds are left. LauncherRange builds the stats, the
 * battle screen and the gun in one world and steps it once before a test fires. A launch is found
 * by scanning the current world for the projectile's component, so nothing depends on what the
 * launcher returns. The rocket test spends its five rounds in one world, while the missile test
 * builds a new range for each row of its table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/UIManager.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"
#include "weapons/HeavyGuns.h"
#include "weapons/HomingMissile.h"
#include "weapons/ProjectileRocket.h"

namespace gp {
namespace {

// Every live object carrying a T, in creation order.
template <class T>
std::vector<T*> Live() {
    // Destroyed and inactive objects are passed over, so a projectile already taken out of play
    // does not count as launched.
    std::vector<T*> found;
    for (GameObject* g : World::Current().objects())
        if (g && !g->isDestroyed() && g->activeInHierarchy())
            if (T* c = g->GetComponent<T>()) found.push_back(c);
    return found;
}

// Copies the enabled flags in row order, so one expectation can compare a whole row of icons.
std::vector<bool> Shown(const std::vector<Image*>& icons) {
    std::vector<bool> shown;
    for (const Image* icon : icons)
        shown.push_back(icon->enabled());
    return shown;
}

// The gun post's launchers with the game's own rocket and missile templates, at the origin
// facing +Z, and a battle screen with ten icons a row, the first five shown.
struct LauncherRange {
    LauncherRange() {
        RegisterGameTypes();
        tw.Create("Stats")->AddComponent<PlayerStats>();
        ui = tw.Create("Canvas")->AddComponent<UIManager>();
        for (int i = 0; i < 10; ++i) {
            ui->currentRockets.push_back(tw.Create("Rocket icon")->AddComponent<Image>());
            ui->currentMissile.push_back(tw.Create("Missile icon")->AddComponent<Image>());
            ui->currentRockets.back()->SetEnabled(i < 5);
            ui->currentMissile.back()->SetEnabled(i < 5);
        }
        GameObject* arms = tw.Create("Arms");
        arms->SetTag("GunArms");
        guns = arms->AddComponent<HeavyGuns>();
        // Arms stays at the origin, so this local offset is also the world position (0, 0, 1)
        // where the rocket test expects the launch.
        guns->towSpawnPoint = Child(arms, "Tow", {0, 0, 1});
        guns->missileSpawnPoint = Child(arms, "MissileSpawn", {0, 0.5f, 1});
        guns->machineGunSpawn = Child(arms, "Muzzle", {0, 0, 2});
        guns->rocketPrefab = Prefab::Load("weapons/rocket");
        guns->missilePrefab = Prefab::Load("weapons/missile");
        guns->mainAudioSource = arms->AddComponent<AudioSource>();
        guns->_UIManager = ui;
        // The fields are filled in before this step, and the tests read the launcher's round
        // counts only after it.
        tw.Step();
    }

    Transform* Child(GameObject* parent, const std::string& name, glm::vec3 position) {
        GameObject* g = tw.Create(name);
        g->transform()->SetParent(parent->transform(), false);
        // Set after parenting, so the offset counts from the parent and not from the world origin.
        g->transform()->SetLocalPosition(position);
        return g->transform();
    }

    // The tag and the position are all this object has: no collider and no unit component is
    // needed for it to become a missile's target.
    GameObject* Aircraft(glm::vec3 position) {
        GameObject* g = tw.Create("Aircraft");
        g->SetTag("AirMech");
        g->transform()->SetPosition(position);
        return g;
    }

    test::TestWorld tw;
    UIManager* ui = nullptr;
    HeavyGuns* guns = nullptr;
};

class HeavyGunsTest : public ::testing::Test, public LauncherRange {};

TEST_F(HeavyGunsTest, RocketsFlyAlongTheBarrelFasterWithTheBoughtSpeedAndEachSwitchesOffItsIcon) {
    ASSERT_EQ(guns->currentRockets, 5);
    guns->FireRocket();
    auto rockets = Live<ProjectileRocket>();
    ASSERT_EQ(rockets.size(), 1u);
    // The length of the difference tests speed and direction together, so a rocket off the
    // barrel's axis fails even at the right speed.
    EXPECT_NEAR(glm::length(rockets[0]->GetComponent<Rigidbody>()->velocity() - glm::vec3(0, 0, 100)), 0.0f,
                1e-3f)
        << "100 along the barrel at the first-launch rocket speed";
    EXPECT_EQ(rockets[0]->transform()->position(), glm::vec3(0, 0, 1));
    // Icons 0 to 4 start out shown, so the first shot must take index 4, the last of them.
    EXPECT_EQ(Shown(ui->currentRockets)[4], false);
    EXPECT_EQ(guns->currentRockets, 4);

    PlayerStats::Instance()->SetRocketSpeed(26);  // two shop steps of 3
    guns->FireRocket();
    rockets = Live<ProjectileRocket>();
    ASSERT_EQ(rockets.size(), 2u);
    // Both expected speeds are five times the stat: 26 gives 130 here, and two steps of 3 less is
    // 20, which gives the 100 of the first shot.
    EXPECT_NEAR(rockets[1]->GetComponent<Rigidbody>()->velocity().z, 130.0f, 1e-3f);

    guns->FireRocket();
    guns->FireRocket();
    guns->FireRocket();
    EXPECT_EQ(Shown(ui->currentRockets), std::vector<bool>(10, false))
        << "the last rocket switches off icon 0";
    EXPECT_EQ(guns->mainAudioSource->clip, guns->rocketSound);

    // Stopped first, so that a sound started by the empty launcher would show as playing below.
    guns->mainAudioSource->Stop();
    guns->FireRocket();
    // The world is not stepped between shots, so the five earlier rockets are still live and a
    // sixth would raise the count.
    EXPECT_EQ(Live<ProjectileRocket>().size(), 5u) << "none left: nothing is launched";
    EXPECT_EQ(guns->currentRockets, 0);
    EXPECT_FALSE(guns->mainAudioSource->isPlaying());
}

TEST(HeavyGunsMissiles, GoOnlyAtAircraftAheadAndHighEnoughToTheFirstThatQualifies) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> aircraft;
        int target;  // index of the aircraft the missile takes, -1 none
    };
    // Well above the limit of 98, so rows that use it are decided by direction and order, not by
    // height.
    const float high = 120.0f;
    // Seen from the gun's origin, (0, 120, 120) lies as far up as ahead, which is exactly 45
    // degrees and still qualifies. In the row of three, index 0 is behind; 1 and 2 both qualify,
    // and 1 must win although 2 is much closer.
    const Case cases[] = {
        {"no aircraft", {}, -1},
        {"one at exactly 98 is not above the limit", {{0, 98, 300}}, -1},
        {"one just above 98", {{0, 98.5f, 300}}, 0},
        {"one at exactly 45 degrees", {{0, high, high}}, 0},
        {"one behind", {{0, high, -300}}, -1},
        {"the first qualifying, not the nearest", {{0, high, -50}, {0, high, 900}, {0, high, 200}}, 1},
        {"two, neither qualifying", {{0, 60, 300}, {0, high, -300}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, so aircraft, missiles and spent rounds of one row are gone before
        // the next row starts.
        LauncherRange fresh;
        std::vector<GameObject*> planes;
        for (const glm::vec3& p : c.aircraft)
            planes.push_back(fresh.Aircraft(p));
        fresh.guns->FireMissile();
        const auto missiles = Live<HomingMissile>();
        // Without a target the launcher must spend nothing: no missile, still five rounds, and
        // icon 4 still on.
        if (c.target < 0) {
            EXPECT_TRUE(missiles.empty());
            EXPECT_EQ(fresh.guns->currentMissiles, 5);
            EXPECT_EQ(Shown(fresh.ui->currentMissile)[4], true);
            continue;
        }
        ASSERT_EQ(missiles.size(), 1u);
        EXPECT_EQ(missiles[0]->target, planes[static_cast<std::size_t>(c.target)]->transform());
        EXPECT_EQ(fresh.guns->currentMissiles, 4);
        EXPECT_EQ(Shown(fresh.ui->currentMissile)[4], false);
        // Both candidate lists must be empty after the shot, so that aircraft gathered for one
        // launch are not still listed at the next.
        EXPECT_TRUE(fresh.guns->arealTargets.empty());
        EXPECT_TRUE(fresh.guns->targetsInAngle.empty());
    }
}

}  // namespace
}  // namespace gp
