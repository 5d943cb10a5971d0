// One physics step of a busy battle: 1,000 fast bullets, 200 dynamic crates and a
// 10,000-triangle ground, through our layer and through a bare Bullet world set up alike;
// and 64 ray casts against the same scene. The game's bullets leave play on their first
// contact, so here every bullet is fired again every few steps: most are in flight, some
// strike the ground or a crate in each volley.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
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

}  // namespace
}  // namespace gp
