/*
 * Runs a behaviour tree's FireProjectile task once and checks everything a single shot must
 * produce: one projectile aimed at the player, a sound, a particle and a short flash of light. The
 * test writes the templates and the tree, places the post ahead of the gunner, steps once and
 * inspects the world.
 */
#include <gtest/gtest.h>

#include "damage/DamageWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Light.h"
#include "weapons/Projectile.h"

namespace gp {
namespace {

// A gunner whose tree fires once, then waits: one run of the task.
TEST(FireProjectileTest, ARunFiresOneProjectileAtThePlayerWithOneSoundFlashAndParticle) {
    test::DamageWorld data;
    data.Write("prefabs/seeker.json",
               R"({"name": "Seeker", "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "SphereCollider", "radius": 0.1}, {"type": "Projectile", "damageAmount": 12, "speed": 10}]})");
    // The 60-second wait after the task keeps the sequence from finishing and firing again while
    // the test looks.
    data.Write("trees/fire.json", R"({"root": {"type": "sequence", "children": [
        {"type": "FireProjectile", "projectilePrefab": "prefab:seeker", "spwanPosition": "@/Muzzle",
         "muzzleParticles": "@/Muzzle", "muzzleflashLight": "@/Muzzle", "fireAudioSource": "@/Muzzle"},
        {"type": "wait", "seconds": 60}]}})");
    // The particle system neither plays on awake nor emits by rate, so a particle can only come
    // from the task, and its lifetime of 5 keeps it there to be counted.
    data.Write("prefabs/gunner.json",
               R"({"name": "Gunner", "components": [{"type": "BehaviorTree", "tree": "trees/fire"}],
        "children": [{"name": "Muzzle", "transform": {"position": [0, 2, 0]},
          "components": [{"type": "AudioSource", "clip": "synth/shot"}, {"type": "Light"},
                         {"type": "ParticleSystem", "playOnAwake": false, "rate": 0, "lifetime": 5}]}]})");
    data.Launch();
    data.GunPost(glm::vec3(0, 0, 30));
    GameObject* gunner = data.Spawn("gunner");
    GameObject* muzzle = gunner->transform()->Find("Muzzle")->gameObject();
    // The light is switched off before the tree's first step, so finding it on afterwards is the
    // task's doing.
    muzzle->GetComponent<Light>()->SetEnabled(false);
    data.tw->Step();

    int shots = 0;
    Projectile* shot = nullptr;
    for (GameObject* g : (*data.tw)->objects())
        if (g->activeInHierarchy() && g->name() == "Seeker") {
            ++shots;
            shot = g->GetComponent<Projectile>();
        }
    ASSERT_EQ(shots, 1);
    EXPECT_EQ(shot->Target(), GameObject::FindWithTag("Player")->transform());
    // A forward z above 0.99 allows about 8 degrees off the line towards +z, where the post
    // stands.
    EXPECT_GT(shot->transform()->forward().z, 0.99f) << "it faces the post";
    EXPECT_TRUE(muzzle->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(muzzle->GetComponent<ParticleSystem>()->particleCount(), 1);
    EXPECT_TRUE(muzzle->GetComponent<Light>()->enabled());
    data.tw->Step(3);
    EXPECT_FALSE(muzzle->GetComponent<Light>()->enabled()) << "a flash of 0.02 seconds";
}

}  // namespace
}  // namespace gp
