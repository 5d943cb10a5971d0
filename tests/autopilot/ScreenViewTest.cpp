#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "autopilot/ScreenView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/HudMarker.h"
#include "platform/render/HudMarkers.h"
#include "platform/render/TerrainMesh.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

struct Screen {
    Screen() {
        GameObject* eye = tw.Create("PlayerCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }

    Camera* camera() { return tw.world().Find("PlayerCamera")->GetComponent<Camera>(); }

    GameObject* Place(const char* name, glm::vec3 at) {
        GameObject* g = tw.Create(name);
        g->transform()->SetPosition(at);
        return g;
    }

    std::vector<const GameObject*> Units(float seconds = 0.0f) {
        view.Look(seconds);
        std::vector<const GameObject*> seen;
        for (const ScreenView::Unit& u : view.units())
            seen.push_back(u.object);
        return seen;
    }

    test::TestWorld tw;
    ScreenView view{tw.world()};
};

// What the view learnt about an object must follow the world: objects made after its first look,
// a new tag or name, and objects deleted (whose memory it must not read again).
TEST(ScreenViewTest, ItKnowsUnitsAndTracersByTagAndNameAsTheWorldChangesThem) {
    Screen s;
    GameObject* soldier = s.Place("Rifleman", {0, 0, 20});
    soldier->SetTag("Soldier");
    GameObject* crate = s.Place("Box", {2, 0, 20});
    EXPECT_EQ(s.Units(), (std::vector<const GameObject*>{soldier}));

    GameObject* heli = s.Place("Heli", {-2, 5, 40});
    heli->SetTag("AirMech");
    EXPECT_EQ(s.Units(), (std::vector<const GameObject*>{soldier, heli})) << "made after the first look";

    crate->SetTag("SupplyCrateRockets");
    soldier->SetTag("Untagged");
    EXPECT_EQ(s.Units(), (std::vector<const GameObject*>{crate, heli})) << "in the order of their making";
    EXPECT_EQ(s.view.units().front().kind, SeenKind::Crate);

    GameObject* shot = s.Place("Shot", {0, 1, 30});
    s.view.Look(Time::deltaTime);
    EXPECT_TRUE(s.view.tracers().empty());
    shot->SetName("Bullet");
    s.view.Look(Time::deltaTime);
    EXPECT_EQ(s.view.tracers().size(), 1u);

    Destroy(heli);
    Destroy(shot);
    s.tw.Step();
    EXPECT_EQ(s.Units(), (std::vector<const GameObject*>{crate}));
    EXPECT_TRUE(s.view.tracers().empty());
    GameObject* later = s.Place("Tank", {0, 0, 50});
    later->SetTag("Armor");
    EXPECT_EQ(s.Units(), (std::vector<const GameObject*>{crate, later})) << "made after a deletion";
}

// A soldier 1.8 m tall is noticed while he covers 3 pixels at the crosshair (330 m away at 60
// degrees of view on 720 rows), more towards the edge of the screen (not at 40 degrees to the
// side), fewer through the scope, one under a radar mark; one the eye follows stays in sight
// down to one pixel; the ground between hides him.
TEST(ScreenViewTest, AUnitIsNoticedWhenItCoversAFewPixelsAndTheGroundDoesNotHideIt) {
    struct Case {
        const char* what;
        float metres;
        float degreesAside;
        bool scope, radar, ridge, followedFromNear;
        bool seen;
    };
    const Case cases[] = {
        {"near, at the crosshair", 100, 0, false, false, false, false, true},
        {"at 330 m, at the crosshair", 330, 0, false, false, false, false, true},
        {"at 330 m, towards the edge", 330, 40, false, false, false, false, false},
        {"at 500 m", 500, 0, false, false, false, false, false},
        {"at 500 m, through the scope", 500, 0, true, false, false, false, true},
        {"at 500 m, under a radar mark", 500, 0, false, true, false, false, true},
        {"at 500 m, followed out from 100 m", 500, 0, false, false, false, true, true},
        {"at 150 m, behind a ridge", 150, 0, false, false, true, false, false},
        {"at 150 m, behind a ridge, under a radar mark", 150, 0, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        ASSERT_EQ(s.view.screenSize(), glm::vec2(1280, 720));
        if (c.scope) s.camera()->fieldOfView = 16.0f;
        if (c.ridge) {
            // 5 m high across the view 100 m out, on a grid of 10 m.
            auto* ground = s.Place("Ground", {0, 0, 0})->AddComponent<TerrainMesh>();
            ground->size = {400, 400};
            ground->columns = 41;
            ground->heights.assign(41 * 41, 0.0f);
            std::fill_n(ground->heights.begin() + 30 * 41, 41, 5.0f);
        }
        if (c.radar) s.Place("Radar", {0, 0, 0})->AddComponent<HudMarkers>();
        const float aside = glm::radians(c.degreesAside);
        const glm::vec3 at =
            c.metres * glm::vec3(std::sin(aside), 0, std::cos(aside)) + glm::vec3(0, 1.2f, 0);
        GameObject* soldier = s.Place("Rifleman", c.followedFromNear ? at * (100.0f / c.metres) : at);
        soldier->SetTag("Soldier");
        soldier->AddComponent<HudMarker>();
        s.tw.Step();
        if (c.followedFromNear) {
            ASSERT_EQ(s.Units().size(), 1u);
            soldier->transform()->SetPosition(at);
        }
        EXPECT_EQ(s.Units().size(), c.seen ? 1u : 0u);
    }
}

// Between glances the eye stays on what it has noticed, every frame; what comes into view
// waits for the next glance.
TEST(ScreenViewTest, BetweenGlancesItFollowsTheUnitsItNoticedAndNoticesNoNewOnes) {
    test::TestWorld tw;
    GameObject* eye = tw.Create("PlayerCamera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    ScreenView view(tw.world(), 0.3f);
    GameObject* first = tw.Create("Rifleman");
    first->SetTag("Soldier");
    first->transform()->SetPosition({0, 1, 50});
    view.Look(0.1f);
    ASSERT_EQ(view.units().size(), 1u) << "the first look is a glance";
    GameObject* second = tw.Create("Rifleman");
    second->SetTag("Soldier");
    second->transform()->SetPosition({5, 1, 50});
    first->transform()->SetPosition({-2, 1, 50});
    const std::uint64_t glances = view.glances();
    view.Look(0.1f);
    EXPECT_EQ(view.glances(), glances);
    ASSERT_EQ(view.units().size(), 1u);
    EXPECT_NEAR(view.units().front().position.x, -2.0f, 1e-4f) << "followed as it moves";
    first->transform()->SetPosition({-200, 1, 50});
    view.Look(0.1f);
    EXPECT_TRUE(view.units().empty()) << "gone out of the view";
    view.Look(0.1f);
    EXPECT_EQ(view.glances(), glances + 1);
    EXPECT_EQ(view.units().size(), 1u) << "the newcomer, at the next glance";
}

}  // namespace
}  // namespace gp
