/*
 * Turns each finished battle into one printed line by polling the world at the end of every frame.
 * A battle opens when the battle scene is active while the stage is Away, its figures are copied
 * once the spawner stops, and the line is printed after the counting delay or sooner if the scene
 * unloads or the run ends. Printing moves the stage to Logged, and only leaving the scene returns
 * it to Away, so one battle can't be logged twice. A battle left before the spawner stops gets no
 * line.
 */
#include "app/BattleLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "battle/Health.h"
#include "battle/WaveSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {
constexpr const char* kBattleScene = "dune_fort";
constexpr int kWavesPerBattle = 5;
// The results count credits the cash 2 s after the end; a battle screen that is never left is
// logged after this long.
constexpr double kCountingSeconds = 10.0;

int Cash() {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats ? stats->Cash() : 0;
}
}  // namespace

void BattleLog::EndOfFrame() {
    const Scene* scene = world_.activeScene();
    // Begin changes the stage that the next test reads, so a new battle is followed from this same
    // frame.
    if (stage_ == Stage::Away && scene && scene->name() == kBattleScene) Begin();
    if (stage_ == Stage::Playing) {
        idleSeconds_ = 0.0;
        battleSeconds_ = Time::timeAsDouble - battle_.startedAt;
        Follow();
    } else {
        // Logged counts as idle too: a result screen that stays open after its line adds to this
        // time.
        idleSeconds_ += Time::deltaTime;
    }
}

void BattleLog::SceneUnloading() {
    // Retry or back to the menu: the result has been counted.
    if (stage_ == Stage::Playing && battle_.ended) Print();
    // Must come after Print, which leaves the stage at Logged; a retry of the same scene would
    // then never begin.
    stage_ = Stage::Away;
}

void BattleLog::Finish() {
    if (stage_ == Stage::Playing && battle_.ended) Print();
    stage_ = Stage::Away;
}

void BattleLog::Begin() {
    // The old references go with the old record, so that Follow looks both objects up in the new
    // scene.
    battle_ = Battle{};
    health_.reset();
    spawner_.reset();
    battle_.cashBefore = Cash();
    battle_.startedAt = Time::timeAsDouble;
    stage_ = Stage::Playing;
}

void BattleLog::Follow() {
    if (!health_)
        if (const GameObject* post = world_.FindWithTag("Player"))
            health_.reset(post->GetComponent<Health>());
    if (!spawner_)
        if (const GameObject* manager = world_.FindWithTag("SpawnManager"))
            spawner_.reset(manager->GetComponent<WaveSpawner>());
    const Health* health = health_.get();
    const WaveSpawner* spawner = spawner_.get();
    // The spawner has started by the end of its first frame: the waves it plays, which a save
    // out of the campaign's range does not decide.
    if (spawner && battle_.firstWave == 0) battle_.firstWave = spawner->currentWaveNumber + 1;
    // Copied once, on the first frame the spawner is seen stopped, so later changes don't alter
    // the result. Cash is left out because it is credited afterwards; Print reads it. Without a
    // Health the battle counts as lost.
    if (!battle_.ended && spawner && spawner->state == SpawnState::STOPED) {
        battle_.ended = true;
        battle_.won = health && health->IsAlive();
        battle_.lastWave = spawner->currentWaveNumber + 1;
        battle_.destroyed = WaveSpawner::enemiesDestroyed;
        battle_.health = health ? health->currentHealth : 0.0f;
        if (health) battle_.damageByKind = health->damageByKind;
        battle_.endedAt = Time::timeAsDouble;
    }
    if (battle_.ended && Time::timeAsDouble - battle_.endedAt >= kCountingSeconds) Print();
}

void BattleLog::Print() {
    ++logged_;
    stage_ = Stage::Logged;  // not a new battle until this scene is left
    // The planned range, not the waves reached: a battle starting at wave 6 prints 6-10 even when
    // lost in wave 7.
    const int last = battle_.firstWave + kWavesPerBattle - 1;
    const std::string result = battle_.won ? "won" : "lost in wave " + std::to_string(battle_.lastWave);
    std::printf("battle %d: waves %d-%d, %s, %d units destroyed, $ %d earned, health %.0f left, %.1f s%s\n",
                logged_, battle_.firstWave, last, result.c_str(), battle_.destroyed,
                Cash() - battle_.cashBefore, battle_.health, battle_.endedAt - battle_.startedAt,
                DamageByKind().c_str());
    std::fflush(stdout);
}

std::string BattleLog::DamageByKind() const {
    std::vector<std::size_t> kinds;
    for (std::size_t k = 0; k < kEnemyTypeCount; ++k)
        if (std::lround(battle_.damageByKind[k]) > 0) kinds.push_back(k);
    // Stable, so kinds with equal damage stay in enum order. Kinds that round to 0, such as 0.4,
    // were dropped above.
    std::stable_sort(kinds.begin(), kinds.end(), [this](std::size_t a, std::size_t b) {
        return battle_.damageByKind[a] > battle_.damageByKind[b];
    });
    std::string out = " damage by kind:";
    for (std::size_t i = 0; i < kinds.size(); ++i)
        out += std::string(i ? ", " : " ") + EnemyTypeName(static_cast<EnemyType>(kinds[i])) + " " +
               std::to_string(std::lround(battle_.damageByKind[kinds[i]]));
    return kinds.empty() ? out + " none" : out;
}

std::string BattleLog::SaveSummary() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return "no progress record";
    // Both indexes count from 0 in the record: 1 and 5 print as battle 2, wave 6.
    return "cash $ " + std::to_string(stats->Cash()) + ", campaign: battle " +
           std::to_string(stats->CurrentWaveMain() + 1) + ", wave " +
           std::to_string(stats->CurrentWave() + 1) + " next";
}

}  // namespace gp
