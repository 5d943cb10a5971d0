#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "autopilot/ScreenView.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

struct Screen {
    Screen() {
        GameObject* eye = tw.Create("PlayerCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }

    GameObject* Place(const char* name, glm::vec3 at) {
        GameObject* g = tw.Create(name);
        g->transform()->SetPosition(at);
        return g;
    }

    std::vector<const GameObject*> Units() {
        view.Look();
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
    s.view.Look();
    EXPECT_TRUE(s.view.tracers().empty());
    shot->SetName("Bullet");
    s.view.Look();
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

}  // namespace
}  // namespace gp
