// One physics step of a busy battle: 1,000 fast bullets, 200 dynamic crates and a
// 10,000-triangle ground, through our layer and through a bare Bullet world set up alike;
// and 64 ray casts against the same scene. The game's bullets leave play on their first
// contact, so here every bullet is fired again every few steps: most are in flight, some
// strike the ground or a crate in each volley. Then the step that a headless battle spends
// most of its physics on: soldiers walking, their hit zones moved by animation, and spent
// casings spinning on the gun post; and the same with the gun's fire reaching the soldiers, so
// that their hit zones must take their poses for the rays.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

constexpr int kBullets = 1000;
constexpr int kCrates = 200;
constexpr int kGridX = 50, kGridZ = 100;  // 2 * 50 * 100 = 10,000 triangles
constexpr float kCell = 2.0f;
constexpr int kStepsPerVolley = 5;  // bullets are fired again after this many steps

struct Launch {
    glm::vec3 at;
    glm::vec3 velocity;
};

// The same scene for both worlds, from a fixed seed.
struct Scene {
    std::vector<glm::vec3> groundVertices;
    std::vector<int> groundTriangles;
    std::vector<glm::vec3> crates;
    std::vector<Launch> bullets;

    Scene() {
        Random::InitState(7);
        for (int z = 0; z <= kGridZ; ++z)
            for (int x = 0; x <= kGridX; ++x)
                groundVertices.push_back(
                    {(static_cast<float>(x) - kGridX / 2.0f) * kCell,
                     0.3f * std::sin(static_cast<float>(x) * 0.7f) * std::cos(static_cast<float>(z) * 0.5f),
                     (static_cast<float>(z) - kGridZ / 2.0f) * kCell});
        for (int z = 0; z < kGridZ; ++z)
            for (int x = 0; x < kGridX; ++x) {
                const int i = z * (kGridX + 1) + x;
                groundTriangles.insert(groundTriangles.end(),
                                       {i, i + kGridX + 1, i + 1, i + 1, i + kGridX + 1, i + kGridX + 2});
            }
        const float halfX = kGridX * kCell * 0.45f, halfZ = kGridZ * kCell * 0.45f;
        for (int i = 0; i < kCrates; ++i)
            crates.push_back(
                {Random::Range(-halfX, halfX), Random::Range(0.6f, 3.0f), Random::Range(-halfZ, halfZ)});
        for (int i = 0; i < kBullets; ++i) {
            const glm::vec3 at(Random::Range(-halfX, halfX), Random::Range(0.5f, 4.0f),
                               Random::Range(-halfZ, halfZ));
            const glm::vec3 dir = glm::normalize(glm::vec3(
                Random::Range(-1.0f, 1.0f), Random::Range(-0.03f, 0.01f), Random::Range(-1.0f, 1.0f)));
            bullets.push_back({at, dir * 400.0f});
        }
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

// Our layer: components on objects, stepped by the world's physics system.
struct LayerScene {
    test::TestWorld tw;
    std::vector<GameObject*> bullets;
    std::vector<Rigidbody*> bulletBodies;

    LayerScene() {
        const Scene& s = TheScene();
        GameObject* ground = tw.Create("Ground");
        ground->SetLayer(18);
        ground->AddComponent<MeshCollider>()->SetMesh(s.groundVertices, s.groundTriangles);
        for (const glm::vec3& at : s.crates) {
            GameObject* crate = tw.Create("Crate");
            crate->SetLayer(23);
            crate->transform()->SetPosition(at);
            crate->AddComponent<BoxCollider>();
            crate->AddComponent<Rigidbody>()->SetMass(20.0f);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject* bullet = tw.Create("Bullet");
            bullet->SetLayer(9);
            bullet->AddComponent<SphereCollider>()->radius = 0.05f;
            auto* body = bullet->AddComponent<Rigidbody>();
            body->SetMass(0.01f);
            body->SetContinuousCollision(true);
            bullets.push_back(bullet);
            bulletBodies.push_back(body);
        }
        Fire();
    }
    void Fire() {
        const Scene& s = TheScene();
        for (int i = 0; i < kBullets; ++i) {
            bullets[static_cast<std::size_t>(i)]->transform()->SetPosition(
                s.bullets[static_cast<std::size_t>(i)].at);
            bulletBodies[static_cast<std::size_t>(i)]->SetVelocity(
                s.bullets[static_cast<std::size_t>(i)].velocity);
            // A bullet fired again is a fresh one: no spin from its last strike.
            bulletBodies[static_cast<std::size_t>(i)]->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    PhysicsSystem& physics() { return tw->GetOrAddSystem<PhysicsSystem>(); }
};

// The same bodies in a Bullet world written directly against the library.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    btCollisionObject ground;
    btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape bulletShape{0.05f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> bullets;

    explicit BareScene(bool continuous) {
        const Scene& s = TheScene();
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const glm::vec3& v : s.groundVertices)
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
        triangles = s.groundTriangles;
        mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles.size() / 3), triangles.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(s.groundVertices.size()), vertices.data(), 3 * static_cast<int>(sizeof(float)));
        groundShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        ground.setCollisionShape(groundShape.get());
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (const glm::vec3& at : s.crates) {
            btVector3 inertia;
            crateShape.calculateLocalInertia(20.0f, inertia);
            auto body = std::make_unique<btRigidBody>(20.0f, nullptr, &crateShape, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        for (int i = 0; i < kBullets; ++i) {
            btVector3 inertia;
            bulletShape.calculateLocalInertia(0.01f, inertia);
            auto body = std::make_unique<btRigidBody>(0.01f, nullptr, &bulletShape, inertia);
            if (continuous) {
                body->setCcdMotionThreshold(0.025f);
                body->setCcdSweptSphereRadius(0.045f);
            }
            world.addRigidBody(body.get());
            bullets.push_back(body.get());
            bodies.push_back(std::move(body));
        }
        Fire();
    }
    void Fire() {
        const Scene& s = TheScene();
        for (int i = 0; i < kBullets; ++i) {
            const Launch& l = s.bullets[static_cast<std::size_t>(i)];
            btRigidBody* b = bullets[static_cast<std::size_t>(i)];
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(l.at.x, l.at.y, l.at.z)));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setLinearVelocity(btVector3(l.velocity.x, l.velocity.y, l.velocity.z));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->activate(true);
        }
    }
};

// Runs the battle until the crates dropped at the start have come to rest (they fall asleep
// after two quiet seconds), so that timing sees the steady state: bullets in flight, some
// striking, and the crates they hit awake.
template <class S>
void Settle(S& scene, void (*step)(S&)) {
    for (int i = 0; i < 400; ++i) {
        if (i % kStepsPerVolley == 0) scene.Fire();
        step(scene);
    }
}

void StepLayer(LayerScene& s) {
    s.physics().FixedStep(0.02f);
}
void StepBare(BareScene& s) {
    s.world.stepSimulation(0.02f, 0);
}

template <class S>
void RunSteps(benchmark::State& state, S& scene, void (*step)(S&)) {
    Settle(scene, step);
    int n = 0;
    for (auto _ : state) {
        if (++n % kStepsPerVolley == 0) {
            state.PauseTiming();
            scene.Fire();
            state.ResumeTiming();
        }
        step(scene);
    }
}

void BM_PhysicsStep_Layer(benchmark::State& state) {
    LayerScene scene;
    RunSteps(state, scene, StepLayer);
}
BENCHMARK(BM_PhysicsStep_Layer)->Unit(benchmark::kMicrosecond);

// Bullet's own swept tests keep the bullets from tunnelling.
void BM_PhysicsStep_BareBullet(benchmark::State& state) {
    BareScene scene(true);
    RunSteps(state, scene, StepBare);
}
BENCHMARK(BM_PhysicsStep_BareBullet)->Unit(benchmark::kMicrosecond);

// The floor: no tunnelling protection at all (bullets pass through thin things).
void BM_PhysicsStep_BareBulletDiscrete(benchmark::State& state) {
    BareScene scene(false);
    RunSteps(state, scene, StepBare);
}
BENCHMARK(BM_PhysicsStep_BareBulletDiscrete)->Unit(benchmark::kMicrosecond);

void BM_Raycast64(benchmark::State& state) {
    LayerScene scene;
    Settle(scene, StepLayer);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 64; ++i)
        rays.push_back(
            {{Random::Range(-40.0f, 40.0f), Random::Range(2.0f, 30.0f), Random::Range(-80.0f, 80.0f)},
             glm::normalize(glm::vec3(Random::Range(-1.0f, 1.0f), -1.0f, Random::Range(-1.0f, 1.0f)))});
    const std::uint32_t mask = (1u << 18) | (1u << 23);
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [from, dir] : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(from, dir, hit, 200.0f, mask) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast64)->Unit(benchmark::kMicrosecond);

// A battle's wave in the physics: soldiers walking towards the post, each a root, a movement
// capsule and six hit zones, all kinematic and shaped as the soldier template has them, that
// the animation moves in the frames (about 32 of them for 50 physics steps); and spent
// casings, one from the gun every tenth of a second, falling onto the post, coming to rest there
// and spinning for their 2 seconds as their script turns them in each step.
constexpr int kSoldiers = 16;
constexpr int kCasings = 20;
constexpr int kStepsPerCasing = 5;
constexpr float kCasingSpin = 2500.0f * 0.02f;  // degrees a step about each spin axis

struct SoldierScene {
    struct Soldier {
        Transform* root;
        Transform* body;
        std::array<Transform*, 4> limbs;  // arms, then legs
        float phase;
    };
    test::TestWorld tw;
    std::vector<Soldier> soldiers;
    std::vector<Transform*> casings;
    std::vector<Rigidbody*> casingBodies;
    int steps = 0;

    SoldierScene() {
        GameObject* ground = tw.Create("Ground");
        ground->SetLayer(18);
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {800, 1, 1000};
        GameObject* post = tw.Create("Player");
        post->SetLayer(12);
        auto* postBox = post->AddComponent<BoxCollider>();
        postBox->size = {6, 3, 6};
        postBox->center = {0, 1.5f, 0};
        for (int i = 0; i < kSoldiers; ++i) {
            const float angle = 360.0f * static_cast<float>(i) / kSoldiers;
            const float distance = 30.0f + 2.0f * static_cast<float>(i % 5);
            soldiers.push_back(MakeSoldier(Math::AngleAxis(angle, {0, 1, 0}) * glm::vec3(0, 0, distance),
                                           static_cast<float>(i)));
        }
        for (int i = 0; i < kCasings; ++i) {
            GameObject* casing = tw.Create("Casing");
            casing->SetLayer(11);
            casing->AddComponent<SphereCollider>()->radius = 0.015f;  // as the gun throws them
            casingBodies.push_back(casing->AddComponent<Rigidbody>());
            casingBodies.back()->SetMass(0.5f);
            casingBodies.back()->SetFriction(1.0f);  // and they come to rest as the template's do
            casingBodies.back()->SetRollingFriction(0.02f);
            casingBodies.back()->SetSleepDelay(0.2f);
            casings.push_back(casing->transform());
            Throw(i);
        }
    }

    Soldier MakeSoldier(const glm::vec3& at, float phase) {
        auto part = [this](const char* name, Transform* parent, glm::vec3 place, int layer, float mass) {
            GameObject* g = tw.Create(name);
            g->SetLayer(layer);
            if (parent) g->transform()->SetParent(parent, false);
            g->transform()->SetLocalPosition(place);
            auto* body = g->AddComponent<Rigidbody>();
            body->SetMass(mass);
            body->SetKinematic(true);
            return g;
        };
        auto box = [](GameObject* g, glm::vec3 size, glm::vec3 center) {
            auto* c = g->AddComponent<BoxCollider>();
            c->size = size;
            c->center = center;
        };
        auto joint = [](GameObject* g, GameObject* to) {
            g->AddComponent<CharacterJoint>()->connectedBody = to->GetComponent<Rigidbody>();
        };
        GameObject* root = part("Soldier", nullptr, at, 21, 70);
        auto* core = root->AddComponent<SphereCollider>();
        core->radius = 0.12f;
        core->center = {0, 1.12f, 0};
        GameObject* movement = part("MainCollider", root->transform(), {0, 0, 0}, 20, 1);
        auto* capsule = movement->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        GameObject* body = part("Body", root->transform(), {0, 1, 0}, 22, 30);
        box(body, {0.46f, 0.6f, 0.28f}, {0, 0.12f, 0});
        GameObject* head = part("Head", body->transform(), {0, 0.58f, 0}, 22, 5);
        head->AddComponent<SphereCollider>()->radius = 0.14f;
        joint(head, body);
        Soldier s{root->transform(), body->transform(), {}, phase};
        const std::array<glm::vec3, 4> places{
            {{-0.3f, 0.37f, 0.06f}, {0.3f, 0.37f, 0.1f}, {-0.11f, 0.84f, 0}, {0.11f, 0.84f, 0}}};
        for (std::size_t i = 0; i < places.size(); ++i) {
            const bool arm = i < 2;
            GameObject* limb = part(arm ? "Arm" : "Leg", arm ? body->transform() : root->transform(),
                                    places[i], 22, arm ? 4.0f : 8.0f);
            if (arm)
                box(limb, {0.13f, 0.58f, 0.15f}, {0, -0.29f, 0});
            else
                box(limb, {0.17f, 0.84f, 0.2f}, {0, -0.42f, 0});
            joint(limb, body);
            s.limbs[i] = limb->transform();
        }
        return s;
    }

    // One frame of the walk: a step towards the post, the limbs swinging.
    void Animate() {
        constexpr float frame = 1.0f / 32.0f;
        for (Soldier& s : soldiers) {
            s.phase += 8.0f * frame;
            const glm::vec3 at = s.root->position();
            const glm::vec3 ahead = glm::length(at) > 8.0f ? -glm::normalize(at) : glm::vec3(0.0f);
            s.root->SetPosition(at + ahead * (1.5f * frame));
            s.body->SetLocalPosition({0, 1 + 0.03f * std::sin(2 * s.phase), 0});
            for (std::size_t i = 0; i < s.limbs.size(); ++i)
                s.limbs[i]->SetLocalRotation(
                    Math::Euler(35.0f * std::sin(s.phase + (i % 2 ? 3.14f : 0.0f)), 0, 0));
        }
    }

    void Throw(int i) {
        const auto k = static_cast<std::size_t>(i);
        casings[k]->SetPositionAndRotation(
            {0.4f + 0.05f * static_cast<float>(i % 3), 3.5f, 0.3f - 0.04f * static_cast<float>(i % 4)},
            Math::Euler(0, 15.0f * static_cast<float>(i), 0));
        casingBodies[k]->SetVelocity({1.2f, 1.0f, 0.4f});
    }

    void Step() {
        if (steps * 32 / 50 != (steps + 1) * 32 / 50) Animate();
        for (Transform* t : casings)
            t->SetRotation(t->rotation() * Math::AngleAxis(kCasingSpin, {1, 0, 0}) *
                           Math::AngleAxis(kCasingSpin, {0, -1, 0}));
        ++steps;
        if (steps % kStepsPerCasing == 0) Throw(steps / kStepsPerCasing % kCasings);
        tw->GetOrAddSystem<PhysicsSystem>().FixedStep(0.02f);
    }
};

void BM_PhysicsStep_Soldiers(benchmark::State& state) {
    SoldierScene scene;
    for (int i = 0; i < 200; ++i)
        scene.Step();
    for (auto _ : state)
        scene.Step();
}
BENCHMARK(BM_PhysicsStep_Soldiers)->Unit(benchmark::kMicrosecond);

// A burst from the post in every step, as the gun fires 31 rounds a second: rays at the chest
// of one soldier after another, most of them meeting his hit zones.
void BM_PhysicsStep_SoldiersUnderFire(benchmark::State& state) {
    SoldierScene scene;
    for (int i = 0; i < 200; ++i)
        scene.Step();
    constexpr std::uint32_t kHitZones = 1u << 22;
    std::size_t target = 0;
    int hits = 0;
    for (auto _ : state) {
        scene.Step();
        for (int shot = 0; shot < 2; ++shot) {
            const glm::vec3 from(0, 2.5f, 0);
            const glm::vec3 chest = scene.soldiers[target].body->position() + glm::vec3(0, 0.1f, 0);
            target = (target + 1) % scene.soldiers.size();
            RaycastHit hit;
            hits += Physics::Raycast(from, chest - from, hit, 100.0f, kHitZones) ? 1 : 0;
        }
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep_SoldiersUnderFire)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
