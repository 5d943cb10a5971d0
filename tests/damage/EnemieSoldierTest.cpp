/*
 * Takes a pooled soldier through hits, explosions, ragdolls and parachute landings, and checks
 * which parts of him are switched on or off, what is paid and counted, and when he leaves. Tests
 * launch a world with a chosen control scheme and kill count, spawn a soldier alone or under a
 * parachute, then call Damage or Explode and let simulated time run. Kills are read from the
 * static tallies in WaveSpawner, career counts and cash from PlayerStats. Several tests return a
 * soldier early and borrow him again, because routines left over from one life must not touch the
 * next. The final test covers load errors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/WaveSpawner.h"
#include "damage/CareerMilestones.h"
#include "damage/DamageWorld.h"
#include "damage/EnemieSoldier.h"
#include "damage/RagdollCharacter.h"
#include "enemies/Parachute.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/GameServices.h"

namespace gp {
namespace {

class EnemieSoldierTest : public ::testing::Test {
  protected:
    EnemieSoldier* SpawnSoldier(glm::vec3 at = glm::vec3(0)) {
        GameObject* g = data.Spawn("soldier", at);
        return g ? g->GetComponent<EnemieSoldier>() : nullptr;
    }
    // `part` is a path below the soldier, such as "Body/Head". It must exist, as the result of
    // Find is used unchecked.
    static Collider* ColliderOf(EnemieSoldier* s, const char* part) {
        return s->transform()->Find(part)->gameObject()->GetComponent<Collider>();
    }
    static Rigidbody* BodyOf(EnemieSoldier* s, const char* part) {
        return s->transform()->Find(part)->gameObject()->GetComponent<Rigidbody>();
    }
    // A paratrooper as the pool lends it: a parachute root with the soldier below it.
    EnemieSoldier* SpawnParatrooper(glm::vec3 at) {
        GameObject* root = data.Spawn("paratrooper", at);
        // The paratrooper prefab holds no Parachute, so one is added to the spawned root and then
        // linked to the soldier by hand. That link is what makes him count as falling.
        Parachute* p = root->AddComponent<Parachute>();
        EnemieSoldier* s = root->GetComponentInChildren<EnemieSoldier>();
        s->parachute.reset(p);
        return s;
    }
    // Landing, as the parachute does it: the soldier stands alone and the canopy goes.
    void Land(EnemieSoldier* s) {
        // The canopy has to be fetched first, because the soldier has no parent once he is
        // detached. Passing true keeps his world position, and destroying the canopy after the
        // detachment spares him.
        GameObject* canopy = s->transform()->parent()->gameObject();
        s->transform()->SetParent(nullptr, true);
        Destroy(canopy);
        data.tw->Step();
    }

    test::DamageWorld data{
        R"({"name": "Paratrooper", "children": [{"prefab": "soldier", "name": "Soldier"}]})"};
};

// With scheme 1 the expected health is 10 * 0.9 = 9 in each life. If the tenth came off again on
// reuse, the second life would start at 8.1.
TEST_F(EnemieSoldierTest, TheAccelerometerTakesATenthOffEveryLifeOnce) {
    for (const int scheme : {0, 1}) {
        SCOPED_TRACE(scheme);
        data.Launch(scheme);
        EnemieSoldier* s = SpawnSoldier();
        ASSERT_NE(s, nullptr);
        const float expected = scheme == 1 ? 9.0f : 10.0f;
        for (int life = 0; life < 3; ++life) {
            EXPECT_FLOAT_EQ(s->currentHealth, expected) << "life " << life;
            ObjectPool::Despawn(s->gameObject());
            // Without the same instance coming back, the loop would be testing fresh soldiers and
            // would prove nothing about reuse.
            ASSERT_EQ(SpawnSoldier(), s);
        }
    }
}

TEST_F(EnemieSoldierTest, AGroundKillPaysCountsPlaysDieAndLeavesOnce) {
    data.Launch(0, 10);
    EnemieSoldier* s = SpawnSoldier();
    std::vector<int> heard;
    EnemieSoldier::onDestroyedUnit.Subscribe([&](int cash) { heard.push_back(cash); });
    // The negated value shows the order of the calls: 50 must come before -50.
    EnemieSoldier::onDestroyedUnit.Subscribe([&](int cash) { heard.push_back(-cash); });

    s->Damage(4);
    EXPECT_FLOAT_EQ(s->currentHealth, 6);
    EXPECT_TRUE(s->IsAlive());
    s->Damage(100);
    EXPECT_EQ(s->currentHealth, 0.0f) << "an overkill leaves exactly 0";
    EXPECT_FALSE(s->IsAlive());
    EXPECT_EQ(heard, (std::vector<int>{50, -50})) << "every subscriber, in subscription order";
    EXPECT_FALSE(EnemieSoldier::onDestroyedUnit.HasSubscribers());
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, 1);
    EXPECT_EQ(WaveSpawner::cashEarned, 50);
    EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 11);
    // A ground death stops navigation and behaviour and switches off the body and head colliders,
    // but keeps the animator running for the "Die" state and leaves the movement collider on. A
    // death in the air does the opposite with the last two.
    EXPECT_FALSE(s->agent->enabled());
    EXPECT_FALSE(s->tree->enabled());
    EXPECT_FALSE(ColliderOf(s, "Body")->enabled()) << "the dead cannot be hit";
    EXPECT_FALSE(ColliderOf(s, "Body/Head")->enabled());
    EXPECT_TRUE(s->mainCollider->enabled());
    EXPECT_TRUE(s->anim->enabled());
    // The animator needs a step to act on the death and enter its "Die" state.
    data.tw->Step();
    EXPECT_TRUE(s->anim->GetCurrentAnimatorStateInfo(0).IsName("Die"));

    // Once dead, further hits change nothing: no second kill, payment, event or despawn.
    EnemieSoldier::onDestroyedUnit.Subscribe([&](int cash) { heard.push_back(cash); });
    s->Damage(100);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, 1);
    EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 11);

    // Brackets the delay of 4 seconds: one step plus 3.8 seconds is still before it, and 0.4 more
    // is past it.
    data.tw->RunFor(3.8f);
    EXPECT_TRUE(s->gameObject()->activeInHierarchy());
    data.tw->RunFor(0.4f);
    EXPECT_FALSE(s->gameObject()->activeInHierarchy()) << "back in the pool 4 seconds after death";
}

// The kill in each case raises the count by one, so 99, 199 and 349 land on the marks 100, 200 and
// 350. Counts of 99, 101 and 351 miss them and pay nothing, which shows that the test is for
// equality and not for having passed a mark.
TEST_F(EnemieSoldierTest, CareerMarksPayOnceWhenReachedExactly) {
    struct Case {
        int killedBefore;
        int cash;
        const char* achievement;
    };
    for (const Case c :
         {Case{98, 0, nullptr}, Case{99, 500, "body count rookie"}, Case{100, 0, nullptr},
          Case{199, 750, "body count amateur"}, Case{349, 1000, "body count pro"}, Case{350, 0, nullptr}}) {
        SCOPED_TRACE(c.killedBefore);
        data.Launch(0, c.killedBefore);
        const int cashBefore = PlayerStats::Instance()->Cash();
        // Damage of 10 is exactly the full health under scheme 0. The 50 paid for the kill goes to
        // the WaveSpawner tally and not to the player's cash, so the difference measured here is
        // the milestone alone.
        SpawnSoldier()->Damage(10);
        EXPECT_EQ(PlayerStats::Instance()->Cash() - cashBefore, c.cash);
        if (c.achievement) {
            EXPECT_TRUE(GameServices::Get().IsRevealed(c.achievement));
        }
    }
    // The head-shot marks follow the same rule.
    data.Launch();
    const int cashBefore = PlayerStats::Instance()->Cash();
    // Counts every value from 1 to 120 without any shooting. A total of 2250 means that each of
    // the three marks paid exactly once on the way.
    for (int count = 1; count <= 120; ++count)
        RewardMilestone(kHeadShotMilestones, count);
    EXPECT_EQ(PlayerStats::Instance()->Cash() - cashBefore, 500 + 750 + 1000);
    for (const char* name : {"head hunter rookie", "head hunter amateur", "head hunter pro"})
        EXPECT_TRUE(GameServices::Get().IsRevealed(name)) << name;
}

// The stored count of 99 makes a mistake visible: if an air kill counted as a ground kill, the
// first one would reach 100 and pay a further 500.
TEST_F(EnemieSoldierTest, AParatrooperShotInTheAirGoesLimpAndPaysEveryTime) {
    data.Launch(0, 99);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EnemieSoldier* s = SpawnParatrooper(glm::vec3(i * 5.0f, 30, 0));
        EXPECT_TRUE(s->GetFallingStatus());
        const int cashBefore = PlayerStats::Instance()->Cash();
        s->Damage(10);
        EXPECT_FALSE(s->IsAlive());
        EXPECT_TRUE(PlayerStats::Instance()->KillParaAir());
        EXPECT_EQ(PlayerStats::Instance()->Cash() - cashBefore, 500) << "no once-only check";
        EXPECT_TRUE(GameServices::Get().IsRevealed("bird shooter"));
        EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 99) << "air kills are not ground kills";
        EXPECT_EQ(WaveSpawner::enemiesDestroyed, i + 1);
        // The reverse of a ground death: the limb colliders stay on and their bodies become
        // dynamic so that physics can move them, while the animator and the movement collider are
        // switched off.
        EXPECT_TRUE(ColliderOf(s, "Body")->enabled());
        EXPECT_FALSE(s->mainCollider->enabled());
        EXPECT_FALSE(s->anim->enabled());
        EXPECT_FALSE(BodyOf(s, "Body")->isKinematic()) << "the limbs go free";
        // The root is remembered while the soldier still hangs below it, so the check after 4.1
        // seconds covers the canopy as well as the man.
        GameObject* paratrooper = s->transform()->parent()->gameObject();
        data.tw->RunFor(4.1f);
        EXPECT_FALSE(paratrooper->activeInHierarchy()) << "the whole paratrooper goes back to the pool";
    }
}

TEST_F(EnemieSoldierTest, AParatrooperKilledJustAboveTheGroundIsNotSetDownToWalk) {
    data.Launch(0, 0);
    GameObject* ground = data.tw->Create("Ground");
    // Layer 18 is the one the project names "Ground". The box is 1 thick and centred at -0.5,
    // which puts its upper face at height 0.
    ground->SetLayer(18);
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    // Shot dead, or blown apart by a rocket (which leaves his health as it was).
    for (const bool blast : {false, true}) {
        SCOPED_TRACE(blast ? "blown apart" : "shot dead");
        EnemieSoldier* s = SpawnParatrooper(glm::vec3(0, 8, 0));
        Parachute* canopy = s->parachute.get();
        // Set before the kill so that the descent from 8 down to the deployment height of 5 is
        // short. A canopy that ignored the death would have time to land him during the next two
        // seconds.
        canopy->speed = 10;
        canopy->deploymentHeight = 5;
        if (blast)
            s->Explode(glm::vec3(0, 7, -1));
        else
            s->Damage(10);
        // Holds in both rounds, although the blast leaves his health untouched, so being alive
        // cannot be judged by health alone.
        ASSERT_FALSE(s->IsAlive());
        data.tw->RunFor(2.0f);
        EXPECT_TRUE(canopy->falling) << "the canopy holds him where he died";
        EXPECT_EQ(s->transform()->parent(), canopy->transform());
        EXPECT_FALSE(s->agent->enabled()) << "the dead do not walk";
        // Brings the time since death to 4.1 seconds, just past the delay of 4.
        data.tw->RunFor(2.1f);
        EXPECT_FALSE(s->gameObject()->activeInHierarchy())
            << "he leaves with the paratrooper, and his wave can end";
    }
}

// Covers the moment between touching down and losing the canopy. A hit then brings health down to
// 0 but neither pays nor counts, and he keeps his agent. Once the parachute is gone, any further
// hit completes the death, even one of 0.5 on a health of 0.
TEST_F(EnemieSoldierTest, ALandedParatrooperDiesOnlyOnceItsParachuteIsGone) {
    data.Launch(0, 5);
    EnemieSoldier* s = SpawnParatrooper(glm::vec3(0));
    // No longer falling, but the parachute is still linked, and that link is what holds the death
    // back.
    s->parachute->falling = false;
    s->Damage(50);
    EXPECT_EQ(s->currentHealth, 0.0f);
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, 0) << "still on its parachute: hurt, not dead";
    EXPECT_TRUE(s->agent->enabled());

    Land(s);
    EXPECT_FALSE(s->GetFallingStatus());
    s->Damage(0.5f);
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, 1) << "the first hit after the parachute is gone kills";
    // Counted as a ground kill: 5 stored before, 6 now.
    EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 6);
    // The reference turns false when its object is destroyed, which tells destruction apart from a
    // return to the pool, where the object would be merely inactive.
    const Ref<GameObject> body(s->gameObject());
    data.tw->RunFor(4.1f);
    EXPECT_FALSE(body) << "no longer part of a pooled paratrooper, the body is destroyed when it leaves";
}

TEST_F(EnemieSoldierTest, ExplodeFlingsTheBodyAndCountsNothing) {
    data.Launch(0, 5);
    EnemieSoldier* s = SpawnSoldier();
    const int cashBefore = PlayerStats::Instance()->Cash();
    // The blast is low and one unit behind him along z, so the push has to go up and towards
    // positive z, the two directions measured below.
    s->Explode(glm::vec3(0, 0.5f, -1));
    EXPECT_FALSE(s->anim->enabled());
    EXPECT_FALSE(s->agent->enabled());
    EXPECT_FALSE(s->tree->enabled());
    EXPECT_FALSE(s->mainCollider->enabled());
    // The root body stays kinematic and without gravity, so the joined parts fly while the root is
    // not thrown with them.
    Rigidbody* root = s->GetComponent<Rigidbody>();
    EXPECT_TRUE(root->isKinematic());
    EXPECT_FALSE(root->useGravity());
    const glm::vec3 head = s->transform()->Find("Body/Head")->position();
    data.tw->Step(10);
    const glm::vec3 flung = s->transform()->Find("Body/Head")->position();
    EXPECT_GT(flung.y - head.y, 0.5f) << "the head flies up";
    EXPECT_GT(flung.z - head.z, 0.2f) << "and away from the blast";

    EXPECT_FLOAT_EQ(s->currentHealth, 10) << "health untouched";
    EXPECT_EQ(WaveSpawner::enemiesDestroyed, 0);
    EXPECT_EQ(WaveSpawner::cashEarned, 0);
    EXPECT_EQ(PlayerStats::Instance()->SoldiersKilled(), 5);
    EXPECT_EQ(PlayerStats::Instance()->Cash(), cashBefore);
    // An explosion uses the same 4 second delay as a death by damage.
    data.tw->RunFor(4.1f);
    EXPECT_FALSE(s->gameObject()->activeInHierarchy());
}

// Ends one life by ragdoll and gunshot and the next by explosion, since the two change different
// parts of the soldier. After each, the same instance must come back complete.
TEST_F(EnemieSoldierTest, EverySpawnRestoresTheLivingSoldier) {
    data.Launch();
    EnemieSoldier* s = SpawnSoldier();
    // Taken before anything has moved, as the reference for the joint's resting place in both
    // rounds.
    const glm::vec3 headAt = s->transform()->Find("Body/Head")->localPosition();
    for (const bool exploded : {false, true}) {
        SCOPED_TRACE(exploded);
        if (exploded) {
            s->Explode(glm::vec3(0, 0, -1));
        } else {
            // The ragdoll comes first so that the limbs are free and really shift during the ten
            // steps; a ground kill alone leaves the animator in charge.
            s->GetComponent<RagdollCharacter>()->ActivateRagdoll();
            s->Damage(10);
        }
        data.tw->Step(10);
        // Returned long before the 4 seconds are over, so the departure routine of this life is
        // still pending when the next one starts.
        ObjectPool::Despawn(s->gameObject());
        ASSERT_EQ(SpawnSoldier(glm::vec3(3, 0, 0)), s);
        EXPECT_TRUE(s->IsAlive());
        EXPECT_FLOAT_EQ(s->currentHealth, 10);
        EXPECT_TRUE(s->anim->enabled());
        EXPECT_TRUE(s->agent->enabled());
        EXPECT_TRUE(s->tree->enabled());
        EXPECT_TRUE(s->mainCollider->enabled());
        EXPECT_TRUE(ColliderOf(s, "Body")->enabled());
        EXPECT_TRUE(ColliderOf(s, "Body/Head")->enabled());
        EXPECT_TRUE(BodyOf(s, "Body")->isKinematic());
        EXPECT_TRUE(s->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_EQ(s->transform()->Find("Body/Head")->localPosition(), headAt) << "the limbs back in place";
        EXPECT_EQ(s->transform()->position(), glm::vec3(3, 0, 0));
        // The last life's despawn routine is still waiting: it must leave this life alone.
        data.tw->RunFor(4.5f);
        EXPECT_TRUE(s->gameObject()->activeInHierarchy());
        // The template has four colliders: the core on the root, Main, Body and Head. A list that
        // was filled again at each spawn without being cleared would hold 8.
        EXPECT_EQ(s->RagdollColliders.size(), 4u);
    }
}

TEST_F(EnemieSoldierTest, ARagdollRunsFreeForFiveSecondsThenFreezes) {
    data.Launch();
    EnemieSoldier* s = SpawnSoldier();
    RagdollCharacter* ragdoll = s->GetComponent<RagdollCharacter>();
    ragdoll->ActivateRagdoll();
    EXPECT_FALSE(BodyOf(s, "Body")->isKinematic());
    // ActivateRagdoll frees the root body too, unlike Explode, which keeps it kinematic.
    EXPECT_FALSE(s->GetComponent<Rigidbody>()->isKinematic());
    data.tw->RunFor(4.9f);
    EXPECT_FALSE(BodyOf(s, "Body")->isKinematic());
    // From 4.9 to 5.1 seconds, across the limit of 5. Freezing makes the limbs kinematic again and
    // switches their colliders off.
    data.tw->RunFor(0.2f);
    EXPECT_TRUE(BodyOf(s, "Body")->isKinematic());
    EXPECT_FALSE(ColliderOf(s, "Body")->enabled());
    EXPECT_TRUE(
        s->transform()->Find("Body/Head")->gameObject()->GetComponent<CharacterJoint>()->enableProjection);

    // Returned while free: the freeze does not reach its next life.
    ObjectPool::Despawn(s->gameObject());
    SpawnSoldier();
    // This time he goes back with the 5 second timer still running. The collider checked after 5.5
    // seconds would be off if that timer reached the new life.
    ragdoll->ActivateRagdoll();
    ObjectPool::Despawn(s->gameObject());
    SpawnSoldier();
    data.tw->RunFor(5.5f);
    EXPECT_TRUE(ColliderOf(s, "Body")->enabled());
}

// The template lacks the four parts that EnemieSoldier refers to, and its "Arm" has a collider but
// no Rigidbody. All five faults must appear from one load, each with its place in the prefab.
TEST_F(EnemieSoldierTest, ABrokenSoldierTemplateIsALoadErrorWithItsPlace) {
    data.Write("prefabs/broken.json", R"({"name": "Broken", "tag": "Soldier",
        "components": [{"type": "Rigidbody"}, {"type": "EnemieSoldier"}],
        "children": [{"name": "Arm", "components": [{"type": "BoxCollider"}]}]})");
    data.Write("scenes/s.json", R"({"objects": [{"prefab": "broken"}]})");
    std::string all;
    for (const std::string& line : test::SceneErrorLines(data.root, "s"))
        all += line + "\n";
    for (const char* expected : {"prefabs/broken.json: /components/1/anim: expected the soldier's Animator",
                                 "/components/1/agent: expected the soldier's NavMeshAgent",
                                 "/components/1/tree: expected the soldier's BehaviorTree",
                                 "/components/1/mainCollider: expected the soldier's movement collider",
                                 "/components/1: the collider on \"Arm\" has no Rigidbody"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
}

}  // namespace
}  // namespace gp
