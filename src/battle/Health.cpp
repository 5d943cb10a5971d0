#include "battle/Health.h"

#include <algorithm>
#include <array>

#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "common/OneShotEvent.h"
#include "common/Vocabulary.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/pool/PoolLife.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/Scheduler.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {
constexpr float kAccelerometerArmor = 0.1f;
constexpr float kRegenThreshold = 0.03f;
// Full health on the results screen, whatever startHealth is.
constexpr float kRegenCap = 1000.0f;
constexpr float kRegenStep = 0.02f;
constexpr float kCleanUpAfter = 2.0f;
constexpr std::array kEnemyTags{Tags::Armor, Tags::AirMech, Tags::Soldier, Tags::Tank2};
}  // namespace

void Health::describe(Fields& f) {
    f("startHealth", startHealth);
    f("uimanager", uimanager);
    f("waveSpawner", waveSpawner);
    f.action("ResetHealth", &Health::ResetHealth);
}

void Health::Validate(Problems& problems) const {
    if (startHealth <= 0) problems.Error("startHealth", "expected a health above 0");
    if (!uimanager) problems.Error("uimanager", "expected the battle screen's UIManager, for the health bar");
    if (!waveSpawner) problems.Error("waveSpawner", "expected the battle's WaveSpawner, stopped at death");
}

void Health::Start() {
    currentHealth = startHealth;
    uimanager->SetMaxHealth(startHealth);
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) {
        Debug::LogError("the gun post has no progress record to read its armour and regeneration from");
        return;
    }
    armorMultiplier = stats->ArmorLevel();
    if (stats->OnAccelerometer()) armorMultiplier -= kAccelerometerArmor;
    if (stats->HealthRegenLevel() >= kRegenThreshold) {
        hasHealthRegen = true;
        regenMultiplier = stats->HealthRegenLevel();
    }
    if (hasHealthRegen) Scheduler::Run(_RegainHealth(), this);
}

void Health::Damage(float amount) {
    Damage(amount, std::nullopt);
}

void Health::Damage(float amount, std::optional<EnemyType> source) {
    // Hits after death change nothing: the battle is already stopped and being cleared.
    if (dead_) return;
    const float before = currentHealth;
    currentHealth = std::max(currentHealth - armorMultiplier * amount, 0.0f);
    if (source) damageByKind[static_cast<std::size_t>(*source)] += before - currentHealth;
    uimanager->SetHealth(currentHealth);
    if (currentHealth <= 0) Die();
}

bool Health::IsAlive() const {
    return currentHealth > 0;
}

void Health::ResetHealth() {
    currentHealth = startHealth;
    dead_ = false;
    gameObject()->SetActive(true);
}

void Health::Die() {
    dead_ = true;
    Scheduler::KillAll();
    waveSpawner->canSpawn = false;
    waveSpawner->state = SpawnState::STOPED;
    // The scheduler was just emptied: the clean-up is this component's own.
    StartRoutine(CleanUpEnemies());
    RaiseOnce(onDeath);
}

Routine Health::_RegainHealth() {
    while (true) {
        // Tested before the step, so health may end one step above the cap.
        if (currentHealth <= kRegenCap) {
            currentHealth += regenMultiplier;
            uimanager->SetHealth(currentHealth);
            co_await Wait(kRegenStep);
        } else {
            co_await NextFrame();
        }
    }
}

Routine Health::CleanUpEnemies() {
    co_await Wait(kCleanUpAfter);
    // Collected first, then returned: returning changes what the finds would answer. A tagged
    // object may be a part of its unit (an armoured body below its mover): the unit goes back
    // whole, rather than the part being destroyed.
    std::vector<PoolLife> enemies;
    for (const char* tag : kEnemyTags)
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            enemies.push_back(PoolLife::Of(g));
    for (const PoolLife& unit : enemies)
        unit.End();
}

}  // namespace gp
