/*
 * Lets the autopilot play against a made-up gun post and judges it by what a player's hands would
 * do: where the view points, which buttons are pressed and how often. GunPost builds the world,
 * the camera and the buttons; a test adds units, words or menu buttons, calls Pilot to add the
 * Autopilot system, and steps the world. The stepping is what makes the autopilot look, choose and
 * press. Two tests go below it and use ScreenView, Gunner and Hands directly. Loops count 30 steps
 * to a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/Gunner.h"
#include "autopilot/Hands.h"
#include "autopilot/ScreenView.h"
#include "damage/EnemieSoldier.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/input/GyroscopeInput.h"
#include "platform/input/OrientationControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/HudMarker.h"
#include "platform/render/HudMarkers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Stands in for the gun post: the view turns with the orientation controls.
struct LookAlongControls : Component {
    // Used in LateUpdate without a check for null, so it must be set before the world first steps.
    // GunPost does so in the same statement that adds the component.
    OrientationControls* controls = nullptr;
    void describe(Fields&) {}
    void LateUpdate() override { transform()->SetRotation(controls->rotation()); }
};

// A target that flies straight on.
struct FlyStraight : Component {
    // In metres a second. Zero, the default, makes a parked unit, which matters to the autopilot:
    // a vehicle standing still is taken to be firing.
    glm::vec3 velocity{0.0f};
    void describe(Fields&) {}
    void Update() override { transform()->Translate(velocity * Time::deltaTime); }
};

// A gun below and beside the eye, as on the post: while FIRE is held it throws a glowing bullet
// every fourth frame along the view, so its fire lands off the crosshair by the same few
// centimetres at every range.
struct Barrel : Component {
    // Has to be set before the first step, because Update asks it each frame whether it is held.
    Button* fire = nullptr;
    glm::vec3 offset{0.22f, -0.3f, 0.0f};
    float speed = 400.0f;
    std::vector<GameObject*> bullets;
    int frame = 0;
    void describe(Fields&) {}
    void Update() override {
        for (GameObject* b : bullets)
            b->transform()->Translate(transform()->rotation() * glm::vec3(0, 0, speed * Time::deltaTime));
        // The order of the two tests matters: the frame count goes up only while the button is
        // held. It isn't reset on release, so two held frames in one burst and two in the next
        // make one bullet together.
        if (!fire->isPressed() || ++frame % 4) return;
        GameObject* b = world().CreateObject("Bullet");
        b->transform()->SetPosition(transform()->position() + transform()->rotation() * offset);
        b->transform()->SetRotation(transform()->rotation());
        bullets.push_back(b);
    }
};

// A gun post's view and a screen with the gun's controls, on the game's tags, for an autopilot.
struct GunPost {
    // Builds the post from the eye outwards: the orientation controls, the gyroscope below them,
    // the camera that follows the controls, then the canvas with the buttons. The eye is left at
    // the origin, which OffAxis and the distances in the tests rely on.
    GunPost() {
        RegisterUiTypes();
        GameObject* post = tw.Create("OrientationControls");
        controls = post->AddComponent<OrientationControls>();
        GameObject* gyro = tw.Create("GyroscopeInput");
        gyro->transform()->SetParent(post->transform());
        gyro->AddComponent<GyroscopeInput>();
        GameObject* eye = tw.Create("PlayerCamera");
        // The tests that work the scope fetch this camera through Camera::main(), so they can do
        // that only once the post exists.
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        eye->AddComponent<LookAlongControls>()->controls = controls;
        canvas = tw.Create("GunControls");
        canvas->AddComponent<Canvas>();
        fire = AddButton("FIRE", {1150, 120});
        aim = AddButton("AIM", {950, 120});
        for (const char* launcher : {"ROCKET", "MISSILE"}) {
            launchers[launcher] = AddButton(launcher, {launcher[0] == 'R' ? 750.0f : 550.0f, 120.0f});
            // The handlers keep a pointer to this GunPost, so it must stay where it was built
            // while the world runs. A launcher gets its entry in launches with its first click.
            launchers[launcher]->clicked.Subscribe([this, launcher] { ++launches[launcher]; });
        }
        fire->pressed.Subscribe([this] { ++presses; });
    }

    // Both anchors sit in one corner of the canvas, so center is a plain distance in pixels from
    // there. With a side of 150, FIRE at 1150 covers 1075 to 1225 across, and its neighbour 200 to
    // the left keeps a gap of 50. The words go on a child object, as the shop test expects when it
    // looks for a button's label.
    Button* AddButton(const std::string& label, glm::vec2 center) {
        GameObject* g = tw.Create(label + "Button");
        g->transform()->SetParent(canvas->transform());
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = glm::vec2(0.0f);
        r->anchoredPosition = center;
        r->sizeDelta = {150, 150};
        g->AddComponent<Image>();
        GameObject* text = tw.Create("Label");
        text->transform()->SetParent(g->transform());
        text->AddComponent<RectTransform>();
        text->AddComponent<Text>()->text = label;
        return g->AddComponent<Button>();
    }

    // Words drawn on the screen (or on `on`), centred here.
    Text* Words(const std::string& text, glm::vec2 center, glm::vec2 size = {200, 40},
                GameObject* on = nullptr) {
        // With on given, the words become a child of that object and center counts from its corner
        // instead of the canvas's. The supply count at (130, 75) thus sits near the right edge of
        // its 150 wide button, halfway up.
        GameObject* g = tw.Create(text);
        g->transform()->SetParent((on ? on : canvas)->transform());
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = glm::vec2(0.0f);
        r->anchoredPosition = center;
        r->sizeDelta = size;
        Text* t = g->AddComponent<Text>();
        t->text = text;
        return t;
    }

    // The row of missile icons under a "MISSILES" caption at (120, 310).
    std::vector<GameObject*> MissileIcons(int n) {
        // Icons 20 wide stand 28 apart, which leaves gaps of 8, on a row 40 below the caption's
        // middle. The caller gets them back so that it can hide one for each missile that leaves.
        std::vector<GameObject*> icons;
        for (int i = 0; i < n; ++i) {
            GameObject* icon = tw.Create("Missile icon");
            icon->transform()->SetParent(canvas->transform());
            auto* r = icon->AddComponent<RectTransform>();
            r->anchorMin = r->anchorMax = glm::vec2(0.0f);
            r->anchoredPosition = {30.0f + 28.0f * static_cast<float>(i), 270.0f};
            r->sizeDelta = {20, 32};
            icon->AddComponent<Image>();
            icons.push_back(icon);
        }
        return icons;
    }

    // A unit here is just a tag, a place and a velocity, with no collider and no health. Nothing
    // can bring it down, so it stays a target until a test hides it.
    GameObject* Unit(const char* tag, glm::vec3 position, glm::vec3 velocity = glm::vec3(0.0f)) {
        GameObject* g = tw.Create(tag);
        g->SetTag(tag);
        g->transform()->SetPosition(position);
        g->AddComponent<FlyStraight>()->velocity = velocity;
        return g;
    }

    // Adds the autopilot to the running world; from then on each step lets it play. The seed has a
    // fixed default, so a test that doesn't name one plays the same way each time.
    Autopilot& Pilot(AutopilotLevel level, std::uint64_t seed = 7,
                     const std::vector<std::string>& skip = {}) {
        return tw->AddSystem<Autopilot>(tw.world(), level, seed, skip);
    }

    // Degrees between the view's middle and the point.
    float OffAxis(glm::vec3 point) {
        // Measured from the origin, where the eye is, so the point itself must not be the origin.
        // Rounding can push the dot product of two unit vectors just above 1, where acos gives no
        // number; the clamp prevents that.
        const glm::vec3 to = glm::normalize(point - glm::vec3(0.0f));
        const glm::vec3 forward = controls->rotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::acos(std::clamp(glm::dot(to, forward), -1.0f, 1.0f)));
    }

    test::TestWorld tw;
    OrientationControls* controls;
    GameObject* canvas;
    Button* fire;
    Button* aim;
    // Counts how often FIRE goes down, not how long it is held. Tests that need the time held ask
    // isPressed at each step.
    int presses = 0;
    std::map<std::string, Button*> launchers;
    std::map<std::string, int> launches;
};

TEST(AutopilotTest, ItSeesASoldierByHisTorsoAVehicleByItsBulkAndNoSoldierWhoHasFallen) {
    GunPost post;
    RegisterGameTypes();
    GameObject* soldier =
        ObjectPool::Spawn(Prefab::Load("units/soldier"), {-3, 0, 60}, glm::quat(1, 0, 0, 0));
    GameObject* heli =
        ObjectPool::Spawn(Prefab::Load("units/heli_transport_a"), {10, 30, 200}, glm::quat(1, 0, 0, 0));
    post.tw.Step();
    ScreenView view(post.tw.world());
    // Looks again on each call, so the answer shows the world as it is now. The pointer leads into
    // the view's own list, which the next look may refill; that is why the soldier is checked
    // before the aircraft is asked for.
    auto seen = [&](const GameObject* unit) -> const ScreenView::Unit* {
        view.Look(Time::deltaTime);
        for (const ScreenView::Unit& u : view.units())
            if (u.object == unit) return &u;
        return nullptr;
    };
    const ScreenView::Unit* man = seen(soldier);
    ASSERT_NE(man, nullptr);
    EXPECT_LT(glm::length(man->position - soldier->transform()->Find("Body/Torso")->position()), 0.01f);
    const ScreenView::Unit* aircraft = seen(heli);
    ASSERT_NE(aircraft, nullptr);
    // In the aircraft's own space the hull is a plain box, so being inside means that the distance
    // from its centre is under half its size on each axis.
    const glm::vec3 inHull = heli->transform()->InverseTransformPoint(aircraft->position);
    const BoxCollider* hull = heli->GetComponent<BoxCollider>();
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(inHull - hull->center), hull->size * 0.5f)))
        << "the middle of what is drawn lies in the hull that bullets hit";

    // After 1.5 seconds the body is still an active object, so the view can't go by that alone: it
    // must leave out a soldier who has fallen.
    soldier->GetComponent<EnemieSoldier>()->Damage(1000.0f);
    post.tw.RunFor(1.5f);
    ASSERT_TRUE(soldier->activeInHierarchy()) << "the body lies there a while";
    EXPECT_EQ(seen(soldier), nullptr);
}

TEST(AutopilotTest, ItSwingsOntoAnAircraftLeadsItAndFiresInBursts) {
    GunPost post;
    auto& tw = post.tw;
    GameObject* heli = post.Unit("AirMech", {60, 40, 250}, {-15, 0, 0});
    post.Pilot(AutopilotLevel::Average);
    int framesFiring = 0, frames = 0;
    for (float t = 0; t < 10.0f; t += 1.0f / 30.0f) {
        tw.Step();
        // The first two seconds are left out, because the gun is still swinging towards the
        // aircraft then.
        if (t > 2.0f) {
            ++frames;
            framesFiring += post.fire->isPressed();
        }
    }
    const glm::vec3 at = heli->transform()->position();
    EXPECT_LT(post.OffAxis(at), 3.0f) << "the gun follows the aircraft";
    EXPECT_GE(post.presses, 3) << "bursts, not one long hold";
    EXPECT_GT(framesFiring, frames / 3);
    EXPECT_LT(framesFiring, frames) << "pauses between bursts";
    // Led: the aim sits ahead of the aircraft, on the side it flies to.
    const glm::vec3 forward = post.controls->rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 toHeli = glm::normalize(at);
    // The aircraft flies towards smaller x: from 60 at 15 m/s it is near -90 after 10 seconds, so
    // its x / z is about -0.36. An aim that leads it must have a value below that.
    EXPECT_LT(forward.x / forward.z, toHeli.x / toHeli.z);
}

TEST(AutopilotTest, ANewcomerHoldsItsBurstsThroughTheWobbleOfItsAim) {
    // A parked vehicle: nothing moves but the hand, whose error jumps now and then by more than
    // the vehicle looks across. Letting go at each jump and waiting out the pause would leave
    // little fire.
    GunPost post;
    post.Unit("Armor", {20, 0, 150});
    post.Pilot(AutopilotLevel::Novice);
    int framesFiring = 0, frames = 0;
    for (float t = 0; t < 60.0f; t += 1.0f / 30.0f) {
        post.tw.Step();
        if (t > 2.0f) {
            ++frames;
            framesFiring += post.fire->isPressed();
        }
    }
    // Guards the division below. presses counts from the start and framesFiring only after two
    // seconds, so the mean length of a burst can come out too low but not too high.
    ASSERT_GT(post.presses, 0);
    const float heldSeconds = static_cast<float>(framesFiring) / 30.0f / static_cast<float>(post.presses);
    EXPECT_GT(heldSeconds, 0.9f) << "a burst runs about its length (0.8 s, longer at range)";
    EXPECT_GT(framesFiring, frames / 3);
}

TEST(AutopilotTest, SoldiersAtTheirFiringPositionsComeFirstThenNearAircraftThenTheNearest) {
    GunPost post;
    auto& tw = post.tw;
    // The soldier is about 100 m away and the armour about 81 m. Neither he nor anything else has
    // a claim to come first yet, so the nearer one is chosen.
    post.Unit("Soldier", {-5, 0, 100});
    post.Unit("Armor", {10, 0, 80});
    Autopilot& pilot = post.Pilot(AutopilotLevel::Expert);
    tw.Step(2);
    ASSERT_NE(pilot.gunner().target(), nullptr);
    EXPECT_EQ(pilot.gunner().target()->tag(), "Armor");
    // Units that come into view are noticed at the next glance at the screen.
    constexpr float kGlance = 0.25f;  // seconds: an expert glances more often
    post.Unit("AirMech", {-40, 60, 300});
    tw.RunFor(kGlance);
    EXPECT_EQ(pilot.gunner().target()->tag(), "Armor") << "a far aircraft waits its turn";
    // About 124 m away, this aircraft is farther than the armour and is still taken first. The one
    // before it, at about 308 m, was not, so distance decides whether an aircraft goes ahead of
    // ground units.
    GameObject* jet = post.Unit("AirMech", {-40, 40, 110});
    tw.RunFor(kGlance);
    EXPECT_EQ(pilot.gunner().target(), jet);
    tw.Step(60);
    EXPECT_LT(post.OffAxis(jet->transform()->position()), 2.0f);
    EXPECT_GE(post.launches["MISSILE"], 1) << "a missile at the aircraft in the sight";
    // At 40 m a soldier counts as being at his firing position and goes ahead even of the near
    // aircraft. The one at 100 m never did.
    GameObject* firing = post.Unit("Soldier", {5, 0, 40});
    tw.RunFor(kGlance);
    EXPECT_EQ(pilot.gunner().target(), firing);
}

TEST(AutopilotTest, AVehicleThatHasStoppedToFireComesBeforeSoldiersWalkingInPastIt) {
    GunPost post;
    auto& tw = post.tw;
    // The vehicle stands still from the start, but that takes a moment to notice: after two steps
    // it still counts as on its way, and the soldier at 120 m is nearer than its 170 m.
    GameObject* parked = post.Unit("Armor", {10, 0, 170});
    GameObject* walking = post.Unit("Soldier", {-5, 0, 120}, {0, 0, -8});
    Autopilot& pilot = post.Pilot(AutopilotLevel::Novice);
    tw.Step(2);
    EXPECT_EQ(pilot.gunner().target(), walking) << "both on their way: the nearest";
    tw.RunFor(1.5f);
    EXPECT_EQ(pilot.gunner().target(), parked) << "the vehicle has stopped: it fires at the post";
    // The soldier comes in at 8 m/s. After about 5.5 seconds he is near 76 m, much closer than the
    // vehicle and still no reason to leave it. Four seconds later he is near 44 m, and now he
    // counts as firing.
    tw.RunFor(4.0f);
    EXPECT_EQ(pilot.gunner().target(), parked)
        << "not left for the soldier walking in, at " << walking->transform()->position().z << " m";
    tw.RunFor(4.0f);
    EXPECT_EQ(pilot.gunner().target(), walking) << "until he is at his firing position";
}

TEST(AutopilotTest, AMissileTheLauncherRefusesIsNotPressedAgainForAWhile) {
    for (const bool leaves : {true, false}) {
        SCOPED_TRACE(leaves ? "each press sends one" : "the launcher refuses them");
        GunPost post;
        post.Words("MISSILES", {120, 310}, {200, 20});
        std::vector<GameObject*> icons = post.MissileIcons(5);
        // Plays the launcher's part. When it sends a missile, the last icon goes dark, so the row
        // shows one fewer; when it refuses, the row stays as it was, and that is how the autopilot
        // can tell that its press did nothing.
        post.launchers["MISSILE"]->clicked.Subscribe([&] {
            if (!leaves || icons.empty()) return;
            icons.back()->SetActive(false);
            icons.pop_back();
        });
        post.Unit("AirMech", {0, 20, 300});
        post.Pilot(AutopilotLevel::Expert);
        post.tw.Step(30 * 8);
        if (leaves) {
            EXPECT_GE(post.launches["MISSILE"], 3) << "one after another while the aircraft is in the sight";
        } else {
            // Exactly two in eight seconds: the first press, and one more try after the wait. An
            // aircraft stays in view all the time, so only the refusal can hold it back.
            EXPECT_EQ(post.launches["MISSILE"], 2) << "tried again only after a while";
        }
    }
}

TEST(AutopilotTest, RocketsGoAtArmourAndAtGroupsOfSoldiers) {
    for (const bool armour : {true, false}) {
        GunPost post;
        if (armour) {
            post.Unit("Armor", {10, 0, 120});
        } else {
            // Three soldiers 2 m apart, at x = -20, -18 and -16, about 92 m away: close enough
            // together to be worth a rocket. No missile goes at them, nor at the armour in the
            // other round.
            for (int i = 0; i < 3; ++i)
                post.Unit("Soldier", {-20.0f + 2.0f * static_cast<float>(i), 0, 90});
        }
        post.Pilot(AutopilotLevel::Expert);
        post.tw.Step(180);
        EXPECT_GE(post.launches["ROCKET"], 1) << (armour ? "armour" : "a group of soldiers");
        EXPECT_EQ(post.launches["MISSILE"], 0);
    }
}

// A rocket that flies straight on, unpulled, and bursts unseen past a distance.
struct StraightRocket : Component {
    // Must be set after the component is added, since at zero the rocket would never get anywhere.
    // The distance in burstsPast counts from the origin, where the eye is, so at 200 m/s a rocket
    // bursts after about two seconds.
    glm::vec3 velocity{0.0f};
    float burstsPast = 400.0f;
    void describe(Fields&) {}
    void Update() override {
        transform()->Translate(velocity * Time::deltaTime);
        if (glm::length(transform()->position()) > burstsPast) gameObject()->SetActive(false);
    }
};

TEST(AutopilotTest, ARocketIsAimedOverItsTargetByTheDropOfTheRocketsItHasSeenAndLowerAfterOneLandsLong) {
    GunPost post;
    post.Unit("Armor", {0, 0, 200});
    Button* rocket = post.launchers["ROCKET"];
    std::vector<float> heldOver;  // degrees above the target at each press
    // The target is level with the eye, so the angle of the view above the horizon is also the
    // angle above the target. forward has length 1: a y of 0.098 gives 5.6 degrees. The rocket
    // starts at the origin and keeps the direction of the press, whatever the view does later.
    rocket->clicked.Subscribe([&] {
        const glm::vec3 forward = post.controls->rotation() * glm::vec3(0, 0, 1);
        heldOver.push_back(glm::degrees(std::asin(forward.y)));
        GameObject* r = post.tw.Create("Rocket");
        r->AddComponent<StraightRocket>()->velocity = forward * 200.0f;
    });
    post.Pilot(AutopilotLevel::Expert);
    post.tw.Step(30 * 12);
    ASSERT_GE(heldOver.size(), 3u);
    // At first it expects 100 m/s: 2 s of flight, a 20 m drop at 200 m.
    EXPECT_NEAR(heldOver.front(), 5.6f, 0.6f);
    // Seen at 200 m/s, the drop is a quarter (1.4 degrees); the first rocket's burst far beyond
    // the armour lowers it further for the third.
    EXPECT_NEAR(heldOver[1], 1.45f, 0.25f);
    // The rocket bursts past 400 m, twice the armour's distance, so the shot counts as long and
    // the aim comes down by at least 0.2 degrees. The check against zero keeps the correction from
    // going below the target itself.
    EXPECT_LT(heldOver[2], heldOver[1] - 0.2f);
    EXPECT_GT(heldOver[2], 0.0f);
}

TEST(AutopilotTest, TheScopeGoesUpForAFarSmallTargetAndDownWhenSomethingCloseShowsOrThePostIsHit) {
    // closeSoldier and hit pick what happens after the scope is up, and downAgain is the expected
    // answer. The first case changes nothing, so it proves that the scope doesn't drop by itself
    // within that second.
    struct Case {
        const char* what;
        bool closeSoldier;
        bool hit;
        bool downAgain;
    };
    for (const Case& c : {Case{"a far soldier alone", false, false, false},
                          Case{"a soldier close by shows", true, false, true},
                          Case{"the post is hit by something out of sight", false, true, true}}) {
        SCOPED_TRACE(c.what);
        GunPost post;
        // The scope as the gun has it: each press raises or lowers it.
        Camera* camera = Camera::main();
        // AIM swaps between a field of view of 60 and 16 degrees, and 30 is the dividing line used
        // in the checks. As each press flips it, a needless second press would undo the first and
        // show up in the result.
        post.aim->clicked.Subscribe(
            [camera] { camera->fieldOfView = camera->fieldOfView > 30.0f ? 16.0f : 60.0f; });
        post.Words("HEALTH", {150, 650});
        Text* health = post.Words("100 %", {150, 690});
        post.Unit("Soldier", {0, 0, 200});
        post.Pilot(AutopilotLevel::Expert);
        post.tw.Step(90);
        ASSERT_LT(camera->fieldOfView, 30.0f) << "up for a soldier 200 m off";
        if (c.closeSoldier) post.Unit("Soldier", {3, 0, 40});
        // The drop from 100 to 97.5 in the words on the screen is the only sign of the hit; no
        // attacker is added. The autopilot must have read the health before this to see it fall.
        if (c.hit) health->text = "97.5 %";
        post.tw.Step(30);
        EXPECT_EQ(camera->fieldOfView > 30.0f, c.downAgain);
    }
}

TEST(AutopilotTest, AVehicleThatTheFireDoesNotBringDownIsFoughtThroughTheScope) {
    GunPost post;
    Camera* camera = Camera::main();
    post.aim->clicked.Subscribe(
        [camera] { camera->fieldOfView = camera->fieldOfView > 30.0f ? 16.0f : 60.0f; });
    post.Unit("Armor", {5, 0, 150});
    post.Pilot(AutopilotLevel::Novice);
    post.tw.RunFor(2.0f);
    EXPECT_GT(post.presses, 0) << "it fires at the vehicle";
    EXPECT_GT(camera->fieldOfView, 30.0f) << "a vehicle 150 m off looks big enough for the bare sight";
    // No bullet exists here and the unit has no health, so the fire is bound to have no effect.
    // The loop allows 180 more steps, six seconds, and stops at the first step with the scope up,
    // before another press could lower it.
    bool raised = false;
    for (int i = 0; i < 180 && !raised; ++i) {
        post.tw.Step();
        raised = camera->fieldOfView < 30.0f;
    }
    EXPECT_TRUE(raised) << "after a few seconds of fire that did not bring it down";
}

TEST(AutopilotTest, ItReloadsInAQuietMomentAndCallsASupplyDropForAnEmptyLauncherAndShootsItsCrate) {
    // The autopilot has only these words and icons to go by. ROCKETS has no icons below it and so
    // reads as an empty row, while MISSILES has three. RELOAD and SUPPLY are not among the post's
    // own buttons and are added here with their own counts.
    GunPost post;
    // The battle screen's counters: 20 of 100 rounds, no rocket left, three missiles, two drops.
    post.Words("AMMUNITION", {120, 110}, {200, 20});
    post.Words("20", {80, 70}, {120, 60});
    post.Words("/", {150, 70}, {20, 60});
    post.Words("100", {220, 70}, {100, 60});
    post.Words("ROCKETS", {120, 210}, {200, 20});
    post.Words("MISSILES", {120, 310}, {200, 20});
    post.MissileIcons(3);
    std::map<std::string, int> presses;
    for (const auto& [label, at] :
         {std::pair("RELOAD", glm::vec2(1150, 300)), {"SUPPLY", glm::vec2(1150, 480)}}) {
        Button* b = post.AddButton(label, at);
        b->clicked.Subscribe([&presses, name = std::string(label)] { ++presses[name]; });
        if (std::string(label) == "SUPPLY") post.Words("2", {130, 75}, {30, 150}, b->gameObject());
    }
    GameObject* near = post.Unit("Soldier", {5, 0, 40});
    post.Unit("Armor", {-10, 0, 120});
    post.Pilot(AutopilotLevel::Expert);
    post.tw.Step(60);
    EXPECT_EQ(presses["RELOAD"], 0) << "not with a soldier at his firing position";
    EXPECT_EQ(presses["SUPPLY"], 1) << "the rocket row is empty";
    // With the soldier gone only the armour at 120 m is left, which is calm enough to reload. The
    // words still say 20 afterwards, since nothing here refills the magazine, so the single press
    // shows that the autopilot doesn't just press whenever the number is low.
    near->SetActive(false);
    post.tw.Step(120);
    EXPECT_EQ(presses["RELOAD"], 1) << "once, while the armour far off can wait";
    EXPECT_EQ(post.launches["ROCKET"], 0) << "no rocket is left to fire at the armour";
    // The crate stands for what the supply drop brings. It is about 73 m away and is shot before
    // the armour, and the drop that is still shown as available is not called while this one is
    // out.
    GameObject* crate = post.Unit("SupplyCrateRockets", {20, 2, 70});
    post.tw.Step(60);
    EXPECT_LT(post.OffAxis(crate->transform()->position()), 2.0f) << "the crate before the armour";
    EXPECT_EQ(presses["SUPPLY"], 1) << "one drop at a time";
}

TEST(AutopilotTest, WithNothingInSightItLooksAroundAlongTheGroundUntilItFindsTheEnemy) {
    GunPost post;
    GameObject* behind = post.Unit("Soldier", {-30, 0, -150});
    Autopilot& pilot = post.Pilot(AutopilotLevel::Average);
    // One second is not enough to find him: he stands behind the post, and a unit outside the view
    // must not become a target.
    post.tw.Step(30);
    EXPECT_EQ(pilot.gunner().target(), nullptr);
    int frames = 0;
    // Ends as soon as there is a target, or after 20 seconds of steps. The limit keeps a failing
    // search from running for ever; the target is then still null and the check below fails.
    while (!pilot.gunner().target() && frames < 30 * 20) {
        post.tw.Step();
        ++frames;
    }
    EXPECT_EQ(pilot.gunner().target(), behind) << "found within 20 seconds";
    post.tw.Step(90);
    EXPECT_LT(post.OffAxis(behind->transform()->position()), 2.0f);
}

TEST(AutopilotTest, WithTheRadarItTurnsTheShortWayToTheMarkOnTheScreensEdge) {
    // Seconds until a soldier behind on the left is in the sight, without and with the radar.
    std::vector<float> found;
    for (const bool radar : {false, true}) {
        GunPost post;
        // The soldier carries a marker in both rounds, but only this object draws the marks on the
        // screen. The radar is thus the one difference between the two times.
        if (radar) post.tw.Create("Radar")->AddComponent<HudMarkers>();
        GameObject* behind = post.Unit("Soldier", {-90, 0, -50});
        behind->AddComponent<HudMarker>();
        Autopilot& pilot = post.Pilot(AutopilotLevel::Average);
        int frames = 0;
        while (pilot.gunner().target() != behind && frames < 60 * 20) {
            post.tw.Step();
            ++frames;
        }
        // Steps are turned into seconds here. The loop allows more than the 20 seconds checked
        // below, so a search that finds nothing fails that check instead of just passing it.
        found.push_back(static_cast<float>(frames) * Time::deltaTime);
    }
    // Round the long way it is 240 degrees at a look-around's pace; the mark shows the 120 to the left.
    EXPECT_LT(found[0], 20.0f);
    EXPECT_LT(found[1], found[0] * 0.5f);
}

TEST(AutopilotTest, ItLearnsFromItsTracersWhereTheGunThrowsAndHowFastItsBulletsFly) {
    GunPost post;
    // The barrel goes on the camera's object, so its own rotation is the view's and the bullets
    // leave along the line of sight, beside and below it.
    Barrel* barrel = post.tw.world().Find("PlayerCamera")->AddComponent<Barrel>();
    barrel->fire = post.fire;
    barrel->speed = 600.0f;  // bought up from the first 400
    const glm::vec3 soldier(8, 1.1f, 90);
    post.Unit("Soldier", soldier);
    // A steady hand that never tires of firing, so that only the tracers move its aim.
    AutopilotSkill steady = AutopilotSkill::For(AutopilotLevel::Expert);
    steady.aimNoiseDegrees = 0.0f;
    steady.burstSeconds = 100.0f;
    Gunner gunner(steady, 1);
    ScreenView view(post.tw.world());
    Hands hands(post.tw.world());
    for (int frame = 0; frame < 30 * 8; ++frame) {
        // The order within a frame: the hands begin a new frame, the view is looked at, the gunner
        // decides and moves the hands, and only then does the world step and act on it. The next
        // look sees the result, including the new places of the tracers.
        hands.NextFrame();
        view.Look(Time::deltaTime);
        gunner.Play(view, hands, Time::deltaTime);
        post.tw.Step();
    }
    // Where the last bullets pass the soldier's distance, and where the crosshair sits.
    const GameObject* last = barrel->bullets[barrel->bullets.size() - 4];
    const glm::vec3 flight = last->transform()->rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 from = last->transform()->position();
    // The dot product is how far along the flight line the soldier lies, so this is the point of
    // the line closest to him. Its distance from him is the miss, whether or not the bullet has
    // got that far yet.
    const glm::vec3 passes = from + flight * glm::dot(soldier - from, flight);
    EXPECT_LT(glm::length(passes - soldier), 0.1f) << "the fire falls on him";
    // The barrel sits 0.22 m beside and 0.3 m below the eye, 0.37 m in all. At about 90 m that is
    // an angle of roughly 0.24 degrees, so a crosshair held right on him would fail this check.
    EXPECT_GT(post.OffAxis(soldier), 0.15f) << "the crosshair is held off him by the gun's throw";
    EXPECT_NEAR(gunner.bulletSpeed, 600.0f, 30.0f);
}

TEST(AutopilotTest, AHandOfLessSkillReactsLaterAndTurnsSlower) {
    // Frames until the view is within 2 degrees of a target 40 degrees to the side.
    std::vector<int> frames;
    // Ordered from the best hand to the weakest, so that the counts must rise along the list.
    for (AutopilotLevel level : {AutopilotLevel::Expert, AutopilotLevel::Average, AutopilotLevel::Novice}) {
        GunPost fixture;
        GameObject* target = fixture.Unit("AirMech", {100, 30, 120});
        fixture.Pilot(level);
        int n = 0;
        // Stops at 600 steps. A hand that never gets there leaves exactly 600, which the last
        // check refuses.
        while (fixture.OffAxis(target->transform()->position()) > 2.0f && n < 600) {
            fixture.tw.Step();
            ++n;
        }
        frames.push_back(n);
    }
    EXPECT_LT(frames[0], frames[1]);
    EXPECT_LT(frames[1], frames[2]);
    EXPECT_LT(frames[2], 600) << "even a novice gets there";
}

TEST(AutopilotTest, TheSameSeedPlaysTheSameHand) {
    // Each call builds a new post, so nothing carries over from one run to the next but the seed.
    auto headings = [](std::uint64_t seed) {
        GunPost fixture;
        fixture.Unit("AirMech", {80, 40, 250}, {-20, 0, 5});
        fixture.Unit("Soldier", {-10, 0, 60});
        fixture.Pilot(AutopilotLevel::Novice, seed);
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            fixture.tw.Step();
            out.push_back(fixture.controls->heading());
            out.push_back(fixture.fire->isPressed() ? 1.0f : 0.0f);
        }
        return out;
    };
    // Compared without a tolerance: 200 steps, each with the heading and the state of FIRE, must
    // agree to the last bit. The second check makes sure that the seed has an effect at all, or
    // the first would prove nothing.
    EXPECT_EQ(headings(3), headings(3));
    EXPECT_NE(headings(3), headings(4));
}

TEST(AutopilotTest, OnAMenuItPressesWhatLeadsOnAndNothingOffScreen) {
    GunPost post;
    post.Unit("AirMech", {0, 30, 200});
    Button* play = post.AddButton("Play", {640, 360});
    Button* waiting = post.AddButton("Close", {1500, 360});  // a panel waiting off screen to slide in
    int plays = 0, closes = 0;
    play->clicked.Subscribe([&] { ++plays; });
    waiting->clicked.Subscribe([&] { ++closes; });
    post.Pilot(AutopilotLevel::Average);
    // The aircraft is in view from the start, so the gun has a target all through this part. That
    // it stays silent is due to the menu button alone.
    post.tw.Step(20);
    EXPECT_EQ(plays, 0) << "a player looks at a new screen before pressing";
    post.tw.Step(60);
    EXPECT_GE(plays, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(post.presses, 0) << "the gun rests while a menu's choice is shown";

    // Hiding the button is all that happens: no scene changes. The autopilot must therefore look
    // at the screen again and again, not decide once that this is a menu.
    play->gameObject()->SetActive(false);
    post.tw.Step(120);
    EXPECT_GT(post.presses, 0) << "back to the battle once the choice is gone";
}

TEST(AutopilotTest, WhereNoFingerReachesAButtonItPressesTheShortcutShownOnIt) {
    GunPost post;
    Button* scheme = post.AddButton("TURN THE DEVICE", {400, 300});
    // The shortcut is the only way left to this button once the cover lies over it.
    scheme->key = "1";
    int chosen = 0;
    scheme->clicked.Subscribe([&] { ++chosen; });
    GameObject* cover = post.tw.Create("Cover");  // catches every touch, as a panel in front does
    cover->transform()->SetParent(post.canvas->transform());
    auto* r = cover->AddComponent<RectTransform>();
    // Anchors in opposite corners stretch the cover over the whole canvas. Its image has an alpha
    // of 0, so nothing is hidden from the eye while the touches are still caught.
    r->anchorMin = glm::vec2(0.0f);
    r->anchorMax = glm::vec2(1.0f);
    cover->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    post.tw.Step();
    // Proves the set-up first: if a touch still reached the button, the click counted below would
    // say nothing about the shortcut.
    ASSERT_EQ(post.tw->GetOrAddSystem<UiSystem>().ButtonAt({400, 300}), nullptr);
    post.Pilot(AutopilotLevel::Average);
    post.tw.Step(120);
    EXPECT_EQ(chosen, 1) << "pressed once a scene";
}

TEST(AutopilotTest, AfterTheResultsItFightsALostBattleAgainAndGoesToTheMenuAfterAWin) {
    for (const auto& [title, expected] :
         {std::pair("DEFEAT", "PLAY AGAIN  [Enter]"), {"VICTORY", "MENU  [Esc]"}}) {
        // A new post for each title, so that the heading and the clicks of one result can't reach
        // the other.
        GunPost post;
        GameObject* heading = post.tw.Create("Title");
        heading->transform()->SetParent(post.canvas->transform());
        heading->AddComponent<RectTransform>();
        heading->AddComponent<Text>()->text = title;
        std::map<std::string, int> clicks;
        for (const char* words : {"PLAY AGAIN  [Enter]", "MENU  [Esc]"}) {
            // The first letter only sets the place: PLAY AGAIN at 500 and MENU at 800, so the two
            // buttons don't overlap.
            Button* b = post.AddButton(words, {words[0] == 'P' ? 500.0f : 800.0f, 300.0f});
            b->clicked.Subscribe([&clicks, words] { ++clicks[words]; });
        }
        post.Pilot(AutopilotLevel::Expert);
        post.tw.Step(60);
        EXPECT_EQ(clicks[expected], 1) << title;
        // An entry is made by a click or by the lookup just above, so a size of 1 means that the
        // other button was never pressed.
        EXPECT_EQ(clicks.size(), 1u) << title;
    }
}

TEST(AutopilotTest, InTheShopItBuysWhatIsWorthMostForItsPriceSavesUpForItAndSkipsFullLines) {
    struct Line {
        const char* title;
        int price;
        bool full;
    };
    // bought lists what must be bought and how often, and it is compared as a whole, so a line
    // that is missing from it must not be bought at all. An empty map means that the autopilot
    // keeps its cash.
    struct Case {
        const char* what;
        int cash;
        std::vector<Line> lines;
        std::vector<std::string> skip;
        std::map<std::string, int> bought;
    };
    // Average wants bullet damage most, then fire rate and armour, and rockets half as much. A
    // step bought doubles the line's price.
    const std::vector<Case> cases = {
        {"the most for its price first, then the next while the cash lasts",
         1300,
         {{"Fire rate", 700, false}, {"Rockets", 400, false}, {"Radar", 2000, false}},
         {},
         {{"Fire rate", 1}, {"Rockets", 1}}},
        {"it saves up for the line it wants most instead of buying a lesser one",
         1300,
         {{"Bullet damage", 2500, false}, {"Rockets", 1200, false}},
         {},
         {}},
        {"a line it is told to skip is not bought",
         1300,
         {{"Bullet damage", 2500, false}, {"Rockets", 1200, false}},
         {"Bullet damage"},
         {{"Rockets", 1}}},
        {"a full line still showing its last price is let be",
         1000,
         {{"Fire rate", 500, true}, {"Magazine", 900, false}},
         {},
         {{"Magazine", 1}}},
    };
    // The first case in numbers: 1300 pays for Fire rate at 700 and leaves 600, then Rockets at
    // 400 leaves 200, while the next steps cost 1400 and 800. In the second, 1200 for Rockets
    // would be within reach, but the cash is kept for the 2500 of Bullet damage. Told to skip that
    // line, the autopilot buys the Rockets.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunPost post;
        post.Words("Cash", {800, 650});
        Text* cash = post.Words("$ " + std::to_string(c.cash), {1000, 650});
        std::map<std::string, int> bought;
        float y = 550.0f;
        for (const Line& line : c.lines) {
            post.Words(line.title, {150, y});
            // A line's title, its level and its price are separate objects that share only their
            // height on the screen, and rows are 160 apart. A full line keeps a button with a
            // price, so the word "full" is what sets it apart.
            post.Words(std::string(line.title) + (line.full ? " 15 (full)" : " 10 \u2192 11"), {400, y});
            Button* buy = post.AddButton("$ " + std::to_string(line.price), {700, y});
            Text* label = buy->gameObject()->GetComponentInChildren<Text>();
            const std::string title = line.title;
            // Plays the shop's part: substr(2) drops the "$ ", so at 700 the cash goes from 1300
            // to 600 and the label becomes "$ 1400". It doesn't refuse a purchase that costs more
            // than there is; the counts would show it if the autopilot pressed anyway.
            buy->clicked.Subscribe([&bought, cash, label, title] {
                ++bought[title];
                const int price = std::stoi(label->text.substr(2));
                cash->text = "$ " + std::to_string(std::stoi(cash->text.substr(2)) - price);
                label->text = "$ " + std::to_string(2 * price);
            });
            y -= 160.0f;
        }
        post.Pilot(AutopilotLevel::Average, 7, c.skip);
        post.tw.Step(400);
        EXPECT_EQ(bought, c.bought);
    }
}

TEST(AutopilotTest, EachPlanWantsEveryLineTheShopShowsOnce) {
    // Reads the game's real scene and not a made-up one, so renaming a line in the shop without
    // changing the autopilot's list fails here.
    const std::string shop = test::ReadFile(test::TestWorld::GameDataRoot() / "scenes/Shop1.json");
    ASSERT_FALSE(shop.empty());
    for (std::string_view line : AutopilotSkill::ShopLines())
        EXPECT_NE(shop.find("\"text\": \"" + std::string(line) + "\""), std::string::npos) << line;
    for (AutopilotLevel level : {AutopilotLevel::Novice, AutopilotLevel::Average, AutopilotLevel::Expert}) {
        // Looking up a line that isn't in the map gives 0, so the check for exactly 1 finds both a
        // line that a plan forgets and one that it lists twice.
        std::map<std::string_view, int> wanted;
        for (const ShopWish& wish : AutopilotSkill::For(level).upgradePlan) {
            EXPECT_TRUE(AutopilotSkill::IsShopLine(wish.line)) << wish.line;
            EXPECT_GT(wish.worth, 0.0f) << wish.line;
            ++wanted[wish.line];
        }
        for (std::string_view line : AutopilotSkill::ShopLines())
            EXPECT_EQ(wanted[line], 1) << AutopilotSkill::NameOf(level) << ": " << line;
    }
}

}  // namespace
}  // namespace gp
