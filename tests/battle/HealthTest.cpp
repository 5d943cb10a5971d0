/*
 * Tests the gun post's health: how hits are scaled and charged, how it regenerates, and what its
 * death sets off. Post builds a fresh post from a chosen record and must come first in a test,
 * since it also fills in the screen and the spawner that the checks read. Time moves only when a
 * test steps the world, which lets the delays after death and the single regeneration steps be
 * measured.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "damage/DamageWorld.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"

namespace gp {
namespace {

// The gun post with its record's armour and regeneration, the battle screen and a spawner.
class HealthTest : public ::testing::Test {
  protected:
    // The levels are written to the record after the launch and before the post is built, so that
    // the post starts with them. A test may call this more than once; ui and spawner then point to
    // the latest build.
    Health* Post(float armor = 1.0f, int scheme = 0, float regen = 0.0f) {
        data.Launch(scheme);
        PlayerStats::Instance()->SetArmorLevel(armor);
        PlayerStats::Instance()->SetHealthRegenLevel(regen);
        Health* health = data.GunPost();
        ui = data.ui;
        spawner = data.spawner;
        return health;
    }
    // The flag is held by reference across the wait, so it must outlive the routine. A routine
    // that was stopped never sets it.
    static Routine SetAfter(float seconds, bool& flag) {
        co_await Wait(seconds);
        flag = true;
    }

    test::DamageWorld data;
    UIManager* ui = nullptr;
    WaveSpawner* spawner = nullptr;
};

TEST_F(HealthTest, ArmourAndTheAccelerometerScaleEveryHit) {
    struct Case {
        float armor;
        int scheme;
        float left;  // after a hit of 50
    };
    // The scheme takes 0.1 off the armour factor and does not multiply it. For a hit of 50: 0.6 -
    // 0.1 = 0.5 costs 25 and leaves 975, while 0.6 * 0.9 would cost 27 and leave 973.
    for (const Case c : {Case{1.0f, 0, 950}, Case{1.0f, 1, 955}, Case{0.6f, 0, 970}, Case{0.6f, 1, 975}}) {
        SCOPED_TRACE(std::to_string(c.armor) + " scheme " + std::to_string(c.scheme));
        Health* health = Post(c.armor, c.scheme);
        EXPECT_FLOAT_EQ(health->currentHealth, 1000);
        EXPECT_FLOAT_EQ(ui->slider->maxValue(), 1000);
        health->Damage(50);
        EXPECT_FLOAT_EQ(health->currentHealth, c.left);
        EXPECT_FLOAT_EQ(ui->slider->value(), c.left);
        EXPECT_TRUE(health->IsAlive());
    }
}

TEST_F(HealthTest, EachKindIsChargedTheHealthItTookAfterArmour) {
    // Armour 0.5 halves the hits: 50 goes to the pickup and 50 to no kind checked here, which
    // leaves 900. The tank's 3000 would cost 1500 but is charged just the 900 that was there.
    Health* health = Post(0.5f);
    health->Damage(100, EnemyType::Pickup);
    health->Damage(100);
    health->Damage(3000, EnemyType::Tank);
    EXPECT_FLOAT_EQ(health->damageByKind[static_cast<std::size_t>(EnemyType::Pickup)], 50);
    EXPECT_FLOAT_EQ(health->damageByKind[static_cast<std::size_t>(EnemyType::Tank)], 900) << "what was left";
    health->Damage(100, EnemyType::Tank);
    EXPECT_FLOAT_EQ(health->damageByKind[static_cast<std::size_t>(EnemyType::Tank)], 900)
        << "nothing after death";
}

TEST_F(HealthTest, RegenerationNeedsTheUpgradeAndStopsOneStepPastAThousand) {
    // 0.029 lies just below the level at which the upgrade counts, and 0.03 is the first that
    // does.
    Health* without = Post(1.0f, 0, 0.029f);
    without->Damage(100);
    data.tw->RunFor(1.0f);
    EXPECT_FALSE(without->hasHealthRegen);
    EXPECT_FLOAT_EQ(without->currentHealth, 900);

    Health* with = Post(1.0f, 0, 0.03f);
    EXPECT_TRUE(with->hasHealthRegen);
    with->Damage(100);
    const float before = with->currentHealth;
    // Regeneration need not come on every frame, so this waits up to five frames for the first
    // change and stops there, to measure one step alone.
    for (int i = 0; i < 5 && with->currentHealth == before; ++i)
        data.tw->Step();
    // Floats near 900 are about 0.00006 apart, so a gain of 0.03 cannot be checked more finely
    // than this.
    EXPECT_NEAR(with->currentHealth - before, 0.03f, 1e-4f) << "steps of the regeneration level";

    with->regenMultiplier = 0.5f;
    // 999.8 is under the cap, so one step of 0.5 is still added and gives 1000.3. That is above
    // 1000, so the remaining frames add nothing.
    with->currentHealth = 999.8f;
    data.tw->Step(10);
    EXPECT_FLOAT_EQ(with->currentHealth, 1000.3f) << "tested before the step: one step over the cap";
    with->Damage(10);
    // The hit leaves 990.3. The loop ends at the first step, 990.8, before a second could blur the
    // result.
    for (int i = 0; i < 5 && with->currentHealth < 990.5f; ++i)
        data.tw->Step();
    EXPECT_FLOAT_EQ(with->currentHealth, 990.8f) << "a hit to 1000 or below starts it again";
}

TEST_F(HealthTest, DeathStopsTheBattleOnceAndClearsTheEnemiesTwoSecondsLater) {
    // The tag sits on a child here and in the tank, but on the root of the helicopter. The
    // clean-up has to get from a tagged body to its whole unit.
    data.Write("prefabs/apc.json", R"({"name": "Apc", "children": [{"name": "Body", "tag": "Armor"}]})");
    data.Write("prefabs/heli.json", R"({"name": "Heli", "tag": "AirMech"})");
    data.Write("prefabs/tank.json", R"({"name": "Tank", "children": [{"name": "Body", "tag": "Tank2"}]})");
    Health* health = Post();
    GameObject* apc = data.Spawn("apc");
    GameObject* heli = data.Spawn("heli");
    GameObject* tank = data.Spawn("tank");
    GameObject* soldier = data.Spawn("soldier");
    bool scheduled = false, owned = false;
    // Two equal waits, one run by the scheduler and one owned by the post. Death must stop the
    // first and leave the second running.
    Scheduler::Run(SetAfter(1.0f, scheduled));
    health->StartRoutine(SetAfter(1.0f, owned));
    std::vector<int> order;
    Health::onDeath.Subscribe([&] { order.push_back(1); });
    Health::onDeath.Subscribe([&] { order.push_back(2); });

    health->Damage(5000);
    EXPECT_EQ(health->currentHealth, 0.0f) << "an overkill leaves exactly 0";
    EXPECT_EQ(ui->slider->value(), 0.0f);
    EXPECT_EQ(ui->healthPercent->text, "0 %");
    EXPECT_FALSE(health->IsAlive());
    EXPECT_FALSE(spawner->canSpawn);
    EXPECT_EQ(spawner->state, SpawnState::STOPED);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Raising the event also empties it, so a listener that wants the next death has to subscribe
    // again.
    EXPECT_FALSE(Health::onDeath.HasSubscribers());

    // The dead take no more hits: no second stop, event or clean-up.
    Health::onDeath.Subscribe([&] { order.push_back(3); });
    // Set by hand as a trace: a second stop would put it back to STOPED.
    spawner->state = SpawnState::COUNTING;
    data.tw->RunFor(1.0f);
    health->Damage(50);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(spawner->state, SpawnState::COUNTING);

    EXPECT_FALSE(scheduled) << "the scheduler's routines were stopped";
    EXPECT_TRUE(owned) << "components' own routines were not";
    EXPECT_TRUE(apc->activeInHierarchy());
    // 2.1 seconds after the death. The check at one second found the carrier still active, so the
    // units go in between.
    data.tw->RunFor(1.1f);
    for (GameObject* unit : {apc, heli, tank, soldier}) {
        EXPECT_FALSE(unit->activeInHierarchy()) << unit->name();
        // A unit without a Body passes, since the test for null comes first.
        EXPECT_FALSE(unit->transform()->Find("Body") &&
                     unit->transform()->Find("Body")->gameObject()->isDestroyed())
            << unit->name() << ": the whole unit went back, its tagged body was not destroyed";
    }
    GameObject* late = data.Spawn("heli");
    data.tw->RunFor(3.0f);
    EXPECT_TRUE(late->activeInHierarchy()) << "one clean-up only, and units after it stay";
}

TEST_F(HealthTest, TheHealthBarShowsThePercentToTwoDecimals) {
    Health* health = Post();
    // Full health is 1000, so 333.333 is 33.3333 per cent and shows as 33.33. Zeros at the end are
    // dropped: 120 shows as 12, not 12.00.
    for (const auto& [current, shown] : {std::pair{1000.0f, "100 %"}, std::pair{333.333f, "33.33 %"},
                                         std::pair{512.5f, "51.25 %"}, std::pair{120.0f, "12 %"}}) {
        health->currentHealth = current;
        ui->SetHealth(current);
        EXPECT_EQ(ui->healthPercent->text, shown);
        EXPECT_FLOAT_EQ(ui->slider->value(), current);
    }
}

TEST_F(HealthTest, ResetHealthRevivesThePost) {
    Health* health = Post();
    health->Damage(5000);
    // Switched off as well as dead, so the reset has to undo both.
    health->gameObject()->SetActive(false);
    health->ResetHealth();
    EXPECT_TRUE(health->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(health->currentHealth, 1000);
    health->Damage(10);
    EXPECT_FLOAT_EQ(health->currentHealth, 990) << "alive again, it takes hits";
}

}  // namespace
}  // namespace gp
