/*
 * Tests a soldier's parts one at a time: his grenade and rocket weapons, his behaviour tree tasks,
 * the bridge between agent, animator and footsteps, and his parachute drop. The base fixture
 * writes a small project into a temporary folder, opens a world on it and places the player's post
 * 10 units along +z. Projectiles carry a Shot component that stores itself in a static pointer,
 * through which the weapon tests reach what was just fired. Some tests call a task or weapon
 * directly and set the clock by hand, while the others step the world and watch the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/MoveTowardsRandom.h"
#include "enemies/Parachute.h"
#include "enemies/RotateTransformTowards.h"
#include "enemies/ShootableRocket.h"
#include "enemies/Shootable_Grenade.h"
#include "enemies/SoldierAnimations.h"
#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/Types.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The last projectile that entered the battle.
struct Shot : Component {
    // Static because the projectile is created inside the weapon, so the test has no other handle
    // on it. It keeps its value until it is overwritten, so a test that expects no shot must clear
    // it first.
    static inline GameObject* last = nullptr;
    void describe(Fields&) {}
    void OnSpawned() override { last = gameObject(); }
};

class SoldierBehaviourTest : public ::testing::Test {
  protected:
    SoldierBehaviourTest() {
        RegisterGameTypes();
        Types::Register<Shot>("Shot");
        Shot::last = nullptr;
        test::WriteFile(
            root, "project.json",
            R"({"tags": ["Untagged", "Player", "Soldier"], "layers": {"18": "Ground", "21": "Soldier"}})");
        // The grenade keeps gravity at its default for a ballistic arc, while the rocket below
        // switches it off to fly straight.
        test::WriteFile(root, "prefabs/grenade.json", R"({"name": "grenade",
            "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.1}, {"type": "Shot"}]})");
        // DespawnAfter gives the rocket a life of 3 seconds, which the rocket test outlasts by
        // running 3.1.
        test::WriteFile(root, "prefabs/rocket.json", R"({"name": "rocket",
            "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "Shot"},
                           {"type": "DespawnAfter", "seconds": 3}]})");
        // The muzzle sits at (0.2, 1.5, 0.5) from the root, so for a soldier spawned unrotated at
        // the origin that is also where the rocket must appear. The Rocket child is the model
        // shown on the launcher, not the projectile.
        test::WriteFile(root, "prefabs/rocket_soldier.json", R"({"name": "rocket_soldier",
            "components": [{"type": "AudioSource", "clip": "synth/launch"},
                           {"type": "ShootableRocket", "bulletPrefab": "prefab:rocket", "bulletSpawnPoint": "@/Muzzle",
                            "rocket": "@/Muzzle/Rocket", "hasRocket": true, "audio_": "@/",
                            "attackDistance": 60, "repeatAttackDelay": 4, "attackAngle": 20}],
            "children": [{"name": "Muzzle", "transform": {"position": [0.2, 1.5, 0.5]},
                          "children": [{"name": "Rocket"}]}]})");
        // Copies the animator controller and walk clip from the game's own data, so the walking
        // tests measure the real walk cycle instead of a made-up one.
        for (const char* shipped : {"anim/soldier.json", "anim/clips/soldier_walk.json"}) {
            std::ifstream file(test::TestWorld::GameDataRoot() / shipped);
            test::WriteFile(root, shipped, std::string(std::istreambuf_iterator<char>(file), {}));
        }
        tw = std::make_unique<test::TestWorld>(root);
        player = tw->Create("Post");
        player->SetTag("Player");
        player->transform()->SetPosition({0, 0, 10});
    }

    // A soldier at the origin running `tree` (text of a tree file).
    GameObject* Soldier(const std::string& tree) {
        // A tree with errors makes the expectation fail and prints them.
        TreeLoad load = LoadBehaviorTree(tw->world(), tree, "trees/test");
        EXPECT_TRUE(load.tree) << load.errors.ToString();
        // The fixture owns the tree and the component gets a plain pointer to it. Each asset is
        // held by its own unique_ptr, so its address stays the same when the vector grows for
        // another soldier.
        trees.push_back(std::move(load.tree));
        GameObject* g = tw->Create("Soldier");
        // Switched off while the component is added, so the tree is already assigned when the
        // soldier becomes active.
        g->SetActive(false);
        g->AddComponent<BehaviorTree>()->tree = trees.back().get();
        g->SetActive(true);
        return g;
    }
    template <class T>
    static T& Task(GameObject* soldier, int index = 0) {
        // The cast is unchecked, so the caller must name the type that really stands at that
        // index. In a tree of a single node, the task is at index 0.
        return static_cast<T&>(soldier->GetComponent<BehaviorTree>()->instance()->task(index));
    }
    GameObject* Candidate(const std::string& name, glm::vec3 at) {
        GameObject* g = tw->Create(name);
        g->transform()->SetPosition(at);
        return g;
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-soldiers");
    std::unique_ptr<test::TestWorld> tw;
    std::vector<std::unique_ptr<BehaviorTreeAsset>> trees;
    GameObject* player = nullptr;
};

TEST_F(SoldierBehaviourTest, AWeaponIsReadyOnlyStrictlyAfterItsDelay) {
    auto* grenade = tw->Create("Grenadier")->AddComponent<Shootable_Grenade>();
    // Counting the last attack as one full delay before time zero keeps a fresh soldier from
    // waiting out a delay first.
    EXPECT_EQ(grenade->lastAttackTime, -grenade->repeatAttackDelay) << "the first attack is allowed at once";
    grenade->repeatAttackDelay = 3;
    grenade->lastAttackTime = 10;
    // Time::time is global, so the real value is put back after the loop.
    const float saved = Time::time;
    // With the last attack at 10 and a delay of 3, the weapon is still not ready at exactly 13,
    // and is ready at 13.01.
    for (const auto& [time, ready] :
         std::vector<std::pair<float, bool>>{{12.0f, false}, {13.0f, false}, {13.01f, true}}) {
        Time::time = time;
        EXPECT_EQ(grenade->CanAttack(), ready) << "at " << time;
    }
    Time::time = saved;
}

TEST_F(SoldierBehaviourTest, AGrenadeIsLobbedOnItsArcOrNotAtAll) {
    GameObject* g = tw->Create("Grenadier");
    auto* grenade = g->AddComponent<Shootable_Grenade>();
    grenade->Projectile = Prefab::Load("grenade");
    grenade->repeatAttackDelay = 2;
    tw->Step();
    grenade->Attack({20, 0, 0});
    ASSERT_NE(Shot::last, nullptr);
    // No frame runs between the attack and this reading, so this is the launch velocity before
    // gravity changes it.
    const glm::vec3 v = Shot::last->GetComponent<Rigidbody>()->velocity();
    // At 45 degrees on level ground the range is v * v / g, so reaching 20 units takes sqrt(20 *
    // 9.81), about 14.0 units a second, or about 9.9 each along x and y.
    EXPECT_NEAR(glm::length(v), std::sqrt(20.0f * 9.81f), 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-3f) << "45 degrees above the horizontal";
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    EXPECT_EQ(Shot::last->transform()->position(), glm::vec3(0));
    EXPECT_EQ(grenade->targetPos, glm::vec3(20, 0, 0));
    // The attack noted its own time, so the delay of 2 seconds is now running.
    EXPECT_FALSE(grenade->CanAttack());

    // No real solution: no grenade, and nothing that is not a number reaches the physics.
    struct Case {
        float angle;
        glm::vec3 at;
    };
    // Straight up never covers 20 units sideways, and a flat throw drops below a target at its own
    // height. At 45 degrees the line of aim is only 20 units high at a distance of 20, below a
    // target at 30. The last target lies straight below, with no horizontal distance to cover.
    for (const Case& c :
         {Case{90, {20, 0, 0}}, Case{0, {20, 0, 0}}, Case{45, {20, 30, 0}}, Case{45, {0, -5, 0}}}) {
        SCOPED_TRACE(c.angle);
        // Without this the grenade thrown above would still be stored and the check would fail.
        Shot::last = nullptr;
        grenade->firingAngle = c.angle;
        grenade->Attack(c.at);
        EXPECT_EQ(Shot::last, nullptr);
    }
}

TEST_F(SoldierBehaviourTest, ARocketSoldierFiresANewRocketAtThePointAndEachLifeStartsLoaded) {
    GameObject* g = ObjectPool::Spawn(Prefab::Load("rocket_soldier"), {}, glm::quat(1, 0, 0, 0));
    auto* launcher = g->GetComponent<ShootableRocket>();
    GameObject* model = g->transform()->Find("Muzzle/Rocket")->gameObject();
    tw->Step();
    const glm::vec3 target(30, 0, 40);
    launcher->Attack(target);
    ASSERT_NE(Shot::last, nullptr);
    GameObject* rocket = Shot::last;
    EXPECT_EQ(rocket->pooledFrom(), nullptr) << "created anew, not lent by the pool";
    EXPECT_EQ(rocket->transform()->position(), glm::vec3(0.2f, 1.5f, 0.5f));
    // The direction is taken from the soldier's origin, not from the muzzle. Aimed from the
    // muzzle, which is 1.5 units higher, the rocket would point almost 2 degrees away, far outside
    // this tolerance.
    EXPECT_LT(Math::Angle(rocket->transform()->forward(), target), 1e-3f)
        << "it faces from the soldier to the point";
    const glm::vec3 v = rocket->GetComponent<Rigidbody>()->velocity();
    // The velocity may stray from 400 units a second straight ahead by up to 2 percent, or 8
    // units, on each axis. The bound is the length of such an error on all three axes at once, 8 *
    // sqrt(3), about 13.9, plus a little for rounding.
    EXPECT_LT(glm::length(v - rocket->transform()->forward() * 400.0f),
              0.02f * 400.0f * std::sqrt(3.0f) + 1e-3f);
    // The model leaves the launcher as the projectile flies, so the soldier is not seen holding a
    // rocket he has fired.
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(g->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(launcher->targetPos, target);

    // The Ref turns false once its object is destroyed, whereas the plain pointer must not be
    // followed after that.
    Ref<GameObject> flying(rocket);
    tw->RunFor(3.1f);
    EXPECT_FALSE(flying) << "a created rocket that strikes nothing ends after its lifetime";

    ObjectPool::Despawn(g);
    // Getting the same instance back matters, because a new soldier would have his rocket anyway
    // and the check below would prove nothing.
    ASSERT_EQ(ObjectPool::Spawn(Prefab::Load("rocket_soldier"), {}, glm::quat(1, 0, 0, 0)), g);
    EXPECT_TRUE(model->activeSelf()) << "a soldier lent again has a rocket on his launcher";
}

TEST_F(SoldierBehaviourTest, MoveTowardsRandomPicksEachCandidateAndWalksStraightThere) {
    Candidate("A", {0, 0, 1});
    Candidate("B", {5, 0, 0});
    Candidate("C", {-5, 0, 0});
    GameObject* soldier = Soldier(R"({"variables": [{"name": "spots", "type": "objects"}],
        "root": {"type": "MoveTowardsRandom", "speed": 3, "maxLookAtRotationDelta": 720, "target": {"var": "spots"}}})");
    // Points at the soldier's own copy of the variable, so filling or clearing the list here
    // changes what the task sees.
    auto* spots = soldier->GetComponent<BehaviorTree>()->GetVariable<std::vector<Ref<GameObject>>>("spots");
    ASSERT_NE(spots, nullptr);
    for (const char* name : {"A", "B", "C"})
        spots->emplace_back((*tw)->Find(name));
    auto& task = Task<MoveTowardsRandom>(soldier);

    // An even choice gives each candidate about 1000 of 3000 picks with a standard deviation near
    // 26, so the margin of 100 is almost four deviations wide. The at() call throws if the task
    // picks an index outside the list.
    std::vector<int> picks(3, 0);
    for (int i = 0; i < 3000; ++i) {
        task.OnStart();
        ++picks.at(static_cast<std::size_t>(task.choosenWaypoint.value()));
    }
    for (int count : picks)
        EXPECT_NEAR(count, 1000, 100);

    // Draws again until candidate A, at index 0, is chosen. It lies 1 unit straight ahead, which
    // makes the steps below easy to predict.
    task.OnStart();
    while (task.choosenWaypoint.value() != 0)
        task.OnStart();
    // OnUpdate is called without a world step, so the frame time is set by hand: 3 units a second
    // for 0.25 seconds moves him 0.75.
    Time::deltaTime = 0.25f;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    EXPECT_NEAR(soldier->transform()->position().z, 0.75f, 1e-5f) << "speed times the frame";
    // A full step would end at 1.5, so the move is cut off at 1. The frame that arrives still
    // reports Running, and success comes with the next one.
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    EXPECT_EQ(soldier->transform()->position(), glm::vec3(0, 0, 1)) << "never past the destination";
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);

    // A gap of 0.05 counts as arrived, while the gap of 0.25 before the second step above did not.
    soldier->transform()->SetPosition({0, 0, 0.95f});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success) << "within reach: no move";
    EXPECT_EQ(soldier->transform()->position(), glm::vec3(0, 0, 0.95f));

    // The task must cope with a list that became empty after earlier picks, and OnStart has
    // nothing to choose from.
    spots->clear();
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Failure) << "an empty candidate list is no destination";
}

TEST_F(SoldierBehaviourTest, RotateTransformTowardsTakes180TicksForAHalfTurn) {
    // The tree names no target, yet he must end up facing +z, where the fixture placed the
    // player's post.
    GameObject* soldier = Soldier(R"({"root": {"type": "RotateTransformTowards"}})");
    soldier->transform()->SetRotation(Math::Euler(0, 180, 0));  // his back to the post
    auto* tree = soldier->GetComponent<BehaviorTree>();
    int running = 0;
    // The loop stops at the first success, so the count covers a single turn. A half turn in 180
    // running frames is one degree a frame, and the cap of 400 frames ends the test if he never
    // finishes.
    for (int frame = 0; frame < 400 && tree->lastStatus() != TaskStatus::Success; ++frame) {
        tw->Step();
        if (tree->lastStatus() == TaskStatus::Running) ++running;
    }
    EXPECT_EQ(running, 180);
    EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
    EXPECT_LT(Math::Angle(soldier->transform()->forward(), glm::vec3(0, 0, 1)), 0.5f);
}

// A soldier of the animator bridge: agent, animator, running sound and the bridge between them.
SoldierAnimations* Walker(test::TestWorld& tw, glm::vec3 at) {
    GameObject* g = tw.Create("Soldier");
    g->transform()->SetPosition(at);
    // He stays switched off until the bridge has its three references and the sound its settings,
    // so nothing starts half set up.
    g->SetActive(false);
    auto* anim = g->AddComponent<Animator>();
    anim->controller = tw.world().assets().Get<AnimatorController>("soldier");
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->speed = 2.5f;
    auto* audio = g->AddComponent<AudioSource>();
    audio->clip = tw.world().assets().Get<AudioClip>("synth/footsteps");
    audio->loop = true;
    // The footsteps would start by themselves when he is activated, so silence in the idle test
    // shows that the bridge stopped them.
    audio->playOnAwake = true;
    auto* bridge = g->AddComponent<SoldierAnimations>();
    bridge->animController = anim;
    bridge->navAgent = agent;
    bridge->audioSource = audio;
    g->SetActive(true);
    return bridge;
}

TEST_F(SoldierBehaviourTest, AnIdleSoldierStandsStillAndSilent) {
    SoldierAnimations* bridge = Walker(*tw, {});
    Animator* anim = bridge->animController;
    AudioSource* audio = bridge->audioSource;
    // Starts from the walking value, so the check for 0 proves that the bridge writes the state
    // and does not merely leave a default alone.
    anim->SetInteger("MoveState", 1);
    tw->Step(2);
    EXPECT_EQ(bridge->moveState, MoveState::Idle);
    EXPECT_EQ(anim->GetInteger("MoveState"), 0);
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_EQ(anim->speed, 2.5f) << "the animation runs at the agent's speed";
}

TEST_F(SoldierBehaviourTest, AWalkingSoldierIsCarriedByHisWalkCycleAlongHisPath) {
    GameObject* ground = tw->Create("Ground");
    ground->SetLayer(18);
    // The box is 1 unit thick, so its top lies at height 0, where the soldier and his destination
    // are.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    ground->AddComponent<NavMeshSurface>()->layers = {"Ground"};
    SoldierAnimations* bridge = Walker(*tw, {0, 0, -20});
    tw->Step();
    ASSERT_TRUE(bridge->navAgent->SetDestination({10, 0, 20}));
    tw->Step(30);
    EXPECT_EQ(bridge->moveState, MoveState::Walking);
    EXPECT_EQ(bridge->animController->GetInteger("MoveState"), 1);
    EXPECT_TRUE(bridge->audioSource->isPlaying());
    const glm::vec3 from = bridge->transform()->position();
    tw->RunFor(2);
    const glm::vec3 to = bridge->transform()->position();
    // The agent's speed of 2.5 would cover 5 units in 2 seconds. At least 4 are required, which
    // leaves room for the uneven stride of the walk cycle.
    EXPECT_GT(glm::distance(from, to), 0.8f * 2 * bridge->navAgent->speed)
        << "he walks at about the agent's speed";
    // Multiplying by (1, 0, 1) drops the height, so just the heading on the ground is compared.
    EXPECT_LT(
        Math::Angle(bridge->transform()->forward() * glm::vec3(1, 0, 1), (to - from) * glm::vec3(1, 0, 1)),
        20.0f)
        << "and faces the way he walks";
    // The way is about 41 units long, roughly 16.5 seconds at full speed, so this wait leaves time
    // to arrive and come to rest.
    tw->RunFor(20);
    EXPECT_EQ(bridge->moveState, MoveState::Idle) << "arrived";
    EXPECT_LT(glm::distance(bridge->transform()->position() * glm::vec3(1, 0, 1), glm::vec3(10, 0, 20)),
              1.0f);
    EXPECT_FALSE(bridge->audioSource->isPlaying());
}

// Adds a paratrooper prefab, the ground and a roof straight below his drop. The base constructor
// has already opened the world by then, which works because a prefab file is read when it is asked
// for.
class ParatrooperTest : public SoldierBehaviourTest {
  protected:
    ParatrooperTest() {
        // A wait of 100 seconds keeps the soldier's tree busy, so it does not move him after he
        // lands.
        test::WriteFile(root, "trees/stand.json", R"({"root": {"type": "wait", "seconds": 100}})");
        // The agent and the tree start disabled and the body is kinematic, so the parachute alone
        // moves him until he lands. Every reference of the parachute points at the Soldier child,
        // which must outlive the canopy.
        test::WriteFile(root, "prefabs/para.json", R"({"name": "para",
            "components": [{"type": "Parachute", "speed": 5, "deploymentHeight": 5, "myBody": "@/Soldier",
                            "characterAnim": "@/Soldier", "agent": "@/Soldier", "bTree": "@/Soldier"}],
            "children": [{"name": "Soldier", "components": [
                {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
                {"type": "Animator", "controller": "soldier"},
                {"type": "NavMeshAgent", "enabled": false},
                {"type": "BehaviorTree", "tree": "trees/stand", "enabled": false}]}]})");
        Box("Ground", 18, {0, -0.5f, 0}, {100, 1, 100});
        Box("Roof", 0, {0, 8, 0}, {10, 0.5f, 10});
    }
    void Box(const std::string& name, int layer, glm::vec3 at, glm::vec3 size) {
        GameObject* g = tw->Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        // The size is set while the box is switched off, so the collider becomes active with its
        // final size.
        g->SetActive(false);
        g->AddComponent<BoxCollider>()->size = size;
        g->SetActive(true);
    }
};

TEST_F(ParatrooperTest, AParatrooperPassesRoofsAndLandsOnTheGroundAsASoldierOfHisOwn) {
    GameObject* para = ObjectPool::Spawn(Prefab::Load("para"), {0, 30, 0}, glm::quat(1, 0, 0, 0));
    auto* canopy = para->GetComponent<Parachute>();
    GameObject* soldier = para->transform()->Find("Soldier")->gameObject();
    tw->Step();
    EXPECT_TRUE(soldier->GetComponent<Animator>()->GetBool("parashoot"));
    float landedAt = -1;
    // The cap of 1200 frames makes a drop that never ends fail at the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 20 && landedAt < 0; ++frame) {
        tw->Step();
        if (!canopy->falling) landedAt = Time::time;
    }
    ASSERT_GE(landedAt, 0) << "never landed";
    // The roof's top is at 8.25, so a soldier stopped by it would be far above this height.
    EXPECT_LT(soldier->transform()->position().y, 1.2f) << "he passed the roof on another layer";
    EXPECT_FALSE(soldier->GetComponent<Animator>()->GetBool("parashoot"));
    EXPECT_TRUE(soldier->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_TRUE(soldier->GetComponent<BehaviorTree>()->enabled());
    EXPECT_TRUE(soldier->GetComponent<Rigidbody>()->isKinematic()) << "his agent carries him";
    // Being detached from the canopy is what lets him survive its destruction below.
    EXPECT_EQ(soldier->transform()->parent(), nullptr) << "he stands alone in the scene";

    Ref<GameObject> parachute(para);
    // The two runs bracket the delay: the canopy is still there 1.9 seconds after landing and gone
    // at 2.1.
    tw->RunFor(1.9f);
    EXPECT_TRUE(parachute);
    tw->RunFor(0.2f);
    EXPECT_FALSE(parachute) << "the canopy is destroyed 2 seconds after landing";
    EXPECT_TRUE(soldier->activeInHierarchy());
    EXPECT_GT(soldier->transform()->position().y, -0.1f) << "he stands on the ground";
}

TEST_F(ParatrooperTest, ASoldiersTreeNamingAnUnknownTaskOrVariableIsALoadError) {
    // Holds two separate mistakes, an unknown task and the variable "pst" where "post" is
    // declared. Both must be reported by one load, so the first may not hide the second.
    test::WriteFile(root, "trees/confused.json", R"({"variables": [{"name": "post", "type": "transform"}],
        "root": {"type": "sequence", "children": [{"type": "Salute"}, {"type": "FindPlayer", "player": {"var": "pst"}}]}})");
    test::WriteFile(
        root, "prefabs/confused.json",
        R"({"name": "confused", "components": [{"type": "BehaviorTree", "tree": "trees/confused"}]})");
    // The prefab is what gets loaded, but the errors must name the tree file and the place inside
    // it, since that is where the mistakes are.
    LoadErrors errors;
    (*tw)->prefabs().Get("confused", errors);
    const std::string all = errors.ToString();
    EXPECT_NE(all.find("trees/confused.json: /root/children/0/type: no node type \"Salute\""),
              std::string::npos)
        << all;
    EXPECT_NE(
        all.find("trees/confused.json: /root/children/1/player/var: the tree declares no variable \"pst\""),
        std::string::npos)
        << all;
}

TEST_F(ParatrooperTest, AParatrooperWithoutHisSoldiersPartsIsALoadError) {
    test::WriteFile(root, "prefabs/bare_para.json",
                    R"({"name": "bare_para", "components": [{"type": "Parachute", "speed": 5}]})");
    LoadErrors errors;
    (*tw)->prefabs().Get("bare_para", errors);
    const std::string all = errors.ToString();
    // One load must report each of the four missing references by its own field, not stop at the
    // first.
    for (const char* field : {"myBody", "characterAnim", "agent", "bTree"})
        EXPECT_NE(all.find(std::string("prefabs/bare_para.json: /components/0/") + field + ": needs"),
                  std::string::npos)
            << all;
}

}  // namespace
}  // namespace gp
