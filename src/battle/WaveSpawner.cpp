/*
 * Runs one battle of five waves as a state machine stepped by Update. Start takes the first wave
 * from the progress record; each wave is then counted down to, spawned by a routine and waited on
 * until EnemyIsAlive returns false. WaveCompleted moves on to the next wave or, after the fifth,
 * raises the victory event, saves progress and stops. nextWave counts from 0 to 4 within the
 * battle, while currentWaveNumber indexes the whole campaign. Spawning waits for canSpawn, which
 * Start sets unless the tutorial is still open.
 */
#include "battle/WaveSpawner.h"

#include <algorithm>
#include <string>

#include "battle/AirPlaneSupplies.h"
#include "battle/UIManager.h"
#include "battle/WaveTable.h"
#include "common/IWaveUnit.h"
#include "common/Vocabulary.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {
constexpr int kCampaignWaves = 110;
// The campaign is thus 110 / 5 = 22 battles, starting at waves 0, 5, 10 and so on up to 105.
constexpr int kWavesPerBattle = 5;
constexpr int kSpawnPointsNeeded = 10;  // the transport helicopters use entries 6 to 9

// Start passes a battle's first wave, hence the multiples of 5; the four waves after it keep the
// same look.
bool IsNightBattle(int wave) {
    return wave == 35 || wave == 30 || wave == 65 || wave == 60 || wave == 100 || wave == 90;
}
}  // namespace

void WaveSpawner::describe(Fields& f) {
    f("waves", waves);
    f("waveTable", waveTable);
    f("nextWave", nextWave);
    f("currentWaveNumber", currentWaveNumber);
    f("enemyCountPerWave", enemyCountPerWave);
    f("spawnPoints", spawnPoints);
    f("enemyAPCPaths", enemyAPCPaths);
    f("pickupPaths", pickupPaths);
    f("attackHeliPaths", attackHeliPaths);
    f("scoutHeliPaths", scoutHeliPaths);
    f("jetFighterPaths", jetFighterPaths);
    f("heliTransportPaths", heliTransportPaths);
    f("planeTransporterPaths", planeTransporterPaths);
    f("airDropPlane", airDropPlane);
    f("supplyPlane", supplyPlane);
    f("UIManager_", UIManager_);
    f("PostProcessNormal", PostProcessNormal);
    f("PostProcessNightVision", PostProcessNightVision);
    f("timeBetweenWaves", timeBetweenWaves);
    f("waveCountdown", waveCountdown);
    f("searchCountDown", searchCountDown);
    f("_UIManager", _UIManager);
    f("state", state);
    f("canSpawn", canSpawn);
    f.action("CallAirDrop", &WaveSpawner::CallAirDrop);
}

// Lets Validate read an attached table directly, without relying on the copy Awake makes.
const std::vector<Wave>& WaveSpawner::Table() const {
    return waveTable ? waveTable->waves : waves;
}

void WaveSpawner::Validate(Problems& problems) const {
    const bool fromFile = waveTable != nullptr;
    const std::string where = fromFile ? "waveTable" : "waves";
    const std::vector<Wave>& table = Table();
    if (timeBetweenWaves <= 0.0f)
        problems.Error("timeBetweenWaves",
                       "must be above 0: a finished battle would start its last wave again");
    if (static_cast<int>(table.size()) < kCampaignWaves)
        problems.Error(where, "the campaign needs " + std::to_string(kCampaignWaves) + " waves, found " +
                                  std::to_string(table.size()));
    if (static_cast<int>(spawnPoints.size()) < kSpawnPointsNeeded)
        problems.Error("spawnPoints",
                       "needs at least " + std::to_string(kSpawnPointsNeeded) + " spawn points");
    CheckSupplyPlane(problems);
    std::vector<const Prefab*> checked;  // a template is reported where it is first used
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Wave& w = table[i];
        const std::string at = where + (fromFile ? " wave " : "/") + std::to_string(i);
        if (w.timeBetweenSpawn.size() < w.enemy.size())
            problems.Error(at + "/timeBetweenSpawn", "needs an entry for each of the wave's " +
                                                         std::to_string(w.enemy.size()) + " units");
        for (std::size_t j = 0; j < w.enemy.size(); ++j) {
            const std::string unitAt = at + "/enemy/" + std::to_string(j);
            // A null entry is remembered like a template, so it too is reported only at its first
            // use.
            if (std::find(checked.begin(), checked.end(), w.enemy[j]) != checked.end()) continue;
            checked.push_back(w.enemy[j]);
            const IWaveUnit* e = w.enemy[j] ? w.enemy[j]->GetComponentInChildren<IWaveUnit>() : nullptr;
            if (!e) {
                problems.Error(unitAt, "expected a unit template with an Enemy component");
                continue;
            }
            // SpawnEnemy uses this number as an index into spawnPoints without checking it again.
            if (e->SpawnPoint() < 0 || e->SpawnPoint() >= static_cast<int>(spawnPoints.size()))
                problems.Error(unitAt, "\"" + w.enemy[j]->name() + "\" names spawn point " +
                                           std::to_string(e->SpawnPoint()) + ", but there are " +
                                           std::to_string(spawnPoints.size()));
            e->CheckScriptAgainst(*this, w.enemy[j]->name(), unitAt, problems);
        }
    }
}

void WaveSpawner::CheckSupplyPlane(Problems& problems) const {
    if (!supplyPlane) return;  // a battle without supply drops
    const IWaveUnit* unit = supplyPlane->GetComponentInChildren<IWaveUnit>();
    // The second branch is reached only when a unit exists, so its spawn point can be read there.
    if (!unit || unit->Kind() != EnemyType::CargoPlane)
        problems.Error("supplyPlane",
                       "\"" + supplyPlane->name() + "\" needs an Enemy of the kind CargoPlane");
    else if (unit->SpawnPoint() < 0 || unit->SpawnPoint() >= static_cast<int>(spawnPoints.size()))
        problems.Error("supplyPlane", "\"" + supplyPlane->name() + "\" names spawn point " +
                                          std::to_string(unit->SpawnPoint()) + ", outside spawnPoints");
    if (!supplyPlane->GetComponentInChildren<AirPlaneSupplies>())
        problems.Error("supplyPlane",
                       "\"" + supplyPlane->name() + "\" needs AirPlaneSupplies to drop its crates");
}

void WaveSpawner::Awake() {
    // The code that plays the battle reads only waves, so an attached table replaces the inline
    // list. This has to happen before Start measures the list.
    if (waveTable) waves = waveTable->waves;
}

void WaveSpawner::Start() {
    // These totals are static and outlive the scene, so each battle has to clear them; the results
    // screen reads them at the end.
    enemiesDestroyed = 0;
    cashEarned = 0;
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) {
        Debug::LogError("the battle has no progress record to read its waves from");
        state = SpawnState::STOPED;
        return;
    }
    if (!stats->Tutorial()) {
        canSpawn = true;
    } else {
        Debug::Log("spawning waits for the tutorial to close");
    }
    waveCountdown = timeBetweenWaves;
    currentWaveNumber = stats->CurrentWave();
    // A battle needs five waves from its start: with 110 waves, 105 is the last valid start, since
    // 105 + 5 = 110.
    if (currentWaveNumber < 0 || currentWaveNumber + kWavesPerBattle > static_cast<int>(waves.size())) {
        // Only a damaged or hand-edited save gets here; a battle past the table cannot be played.
        Debug::LogWarning(world().saveStore().Path().string() + ": \"CurrentWave\" holds " +
                          std::to_string(currentWaveNumber) + "; expected 0 to " +
                          std::to_string(static_cast<int>(waves.size()) - kWavesPerBattle) +
                          ", the first wave of a battle; playing the campaign's first battle");
        currentWaveNumber = 0;
    }
    if (IsNightBattle(currentWaveNumber)) {
        if (PostProcessNormal) PostProcessNormal->SetActive(false);
        if (PostProcessNightVision) PostProcessNightVision->SetActive(true);
    }
    // The level also multiplies the health bonus in the results. It must be set before the notice
    // below, which prints it.
    if (currentWaveNumber >= 35 && currentWaveNumber <= 69) {
        stats->SetEnemyLevel(2);
    } else if (currentWaveNumber >= 70) {
        stats->SetEnemyLevel(3);
    }
    // Only the first battle of each new level starts at exactly one of these waves, so the notice
    // appears once per level.
    if (currentWaveNumber == 35 || currentWaveNumber == 70) Scheduler::Run(_UnitsUpgradeNotice(), this);
}

Routine WaveSpawner::_UnitsUpgradeNotice() {
    Text* notice = UIManager_ ? UIManager_->unitsUpgradeTxt : nullptr;
    if (notice)
        notice->text = "All units upgraded to level " + std::to_string(PlayerStats::Instance()->EnemyLevel());
    co_await Wait(2.0f);
    if (notice) notice->SetEnabled(false);
}

void WaveSpawner::Update() {
    if (!canSpawn || state == SpawnState::STOPED) return;
    if (state == SpawnState::WAITING) {
        if (EnemyIsAlive()) return;
        WaveCompleted();
    }
    // This also covers the end of the battle: WaveCompleted has just set STOPED, but the call
    // carries on to here. The freshly reset countdown, which must be above 0, makes it return
    // before the check below could spawn the last wave again.
    if (waveCountdown > 0.0f) {
        waveCountdown -= Time::deltaTime;
        return;
    }
    // _SpawnWave sets SPAWNING as its first step, which keeps later updates from starting the same
    // wave twice.
    if (state != SpawnState::SPAWNING)
        Scheduler::Run(_SpawnWave(waves.at(static_cast<std::size_t>(currentWaveNumber))), this);
}

// The wave is held by reference across the waits, so the waves list must not be replaced or
// resized while this runs.
Routine WaveSpawner::_SpawnWave(Wave& wave) {
    state = SpawnState::SPAWNING;
    if (_UIManager) {
        if (_UIManager->currentWaveText)
            _UIManager->currentWaveText->text = "Wave " + std::to_string(currentWaveNumber + 1);
        _UIManager->FadeOut();
    }
    Debug::Log("Wave " + std::to_string(currentWaveNumber + 1));
    // Only the first wave of a battle gets this extra delay, after its banner has been shown.
    if (nextWave == 0) co_await Wait(10.0f);
    for (std::size_t j = 0; j < wave.enemy.size(); ++j) {
        SpawnEnemy(wave.enemy[j]);
        // The pause follows the last unit as well, so the search for survivors begins only once it
        // has passed.
        co_await Wait(static_cast<float>(wave.timeBetweenSpawn.at(j)));
    }
    state = SpawnState::WAITING;
}

void WaveSpawner::SpawnEnemy(Prefab* enemy) {
    const IWaveUnit* settings = enemy ? enemy->GetComponentInChildren<IWaveUnit>() : nullptr;
    if (!settings) return;  // the data check refuses such a wave at load
    Transform* point = spawnPoints.at(static_cast<std::size_t>(settings->SpawnPoint()));
    ObjectPool::Spawn(enemy, point->position(), glm::quat(1, 0, 0, 0));
    // Counts units spawned, not units alive. EnemyIsAlive compares it with the wave's size, so a
    // unit skipped above would keep the wave open for good.
    ++enemyCountPerWave;
    Debug::Log("spawned " + enemy->name() + " (" + EnemyTypeName(settings->Kind()) + ") at spawn point " +
               std::to_string(settings->SpawnPoint()));
}

// The drop is paid for last, so each early return leaves the player's count untouched. The plane
// is not added to enemyCountPerWave, as it belongs to no wave.
void WaveSpawner::CallAirDrop() {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats || stats->SupplyDrops() < 1 || !supplyPlane) return;
    const IWaveUnit* plane = supplyPlane->GetComponentInChildren<IWaveUnit>();
    if (!plane) return;  // the data check refuses such a template at load
    Transform* point = spawnPoints.at(static_cast<std::size_t>(plane->SpawnPoint()));
    ObjectPool::Spawn(supplyPlane, point->position(), glm::quat(1, 0, 0, 0));
    stats->SetSupplyDrops(stats->SupplyDrops() - 1);
}

bool WaveSpawner::EnemyIsAlive() {
    searchCountDown -= Time::deltaTime;
    // Between searches the answer is simply true, which limits the scene-wide tag lookups to about
    // one a second. A cleared wave can therefore be noticed up to a second late.
    if (searchCountDown > 0.0f) return true;
    searchCountDown = 1.0f;
    if (GameObject::FindWithTag(Tags::Armor)) return true;
    // Soldiers are looked for only in the fifth wave: survivors do not hold up the earlier waves,
    // but the battle cannot end while one is left.
    if (nextWave == kWavesPerBattle - 1) {
        if (GameObject::FindWithTag(Tags::AirMech)) return true;
        if (GameObject::FindWithTag(Tags::Soldier)) return true;
    } else if (GameObject::FindWithTag(Tags::AirMech)) {
        return true;
    }
    if (GameObject::FindWithTag(Tags::Tank2)) return true;
    const Wave& wave = waves.at(static_cast<std::size_t>(currentWaveNumber));
    // With no tagged unit found, the wave still counts as alive until every unit on its list has
    // been spawned.
    return enemyCountPerWave != static_cast<int>(wave.enemy.size());
}

void WaveSpawner::WaveCompleted() {
    state = SpawnState::COUNTING;
    waveCountdown = timeBetweenWaves;
    Debug::Log("wave " + std::to_string(currentWaveNumber + 1) + " cleared at " + std::to_string(Time::time) +
               " s");
    if (nextWave == kWavesPerBattle - 1) {
        if (onWavesFinishid.HasSubscribers()) {
            onWavesFinishid.Raise();
            // Cleared after raising, so these subscribers hear of one victory only.
            onWavesFinishid.Clear();
        }
        PlayerStats* stats = PlayerStats::Instance();
        // The record still holds the battle's first wave here, while currentWaveNumber has reached
        // the fifth. A battle begun at 100 ends on 104 and saves 105; one begun at 105 takes the
        // other branch and returns the campaign to 0.
        if (stats->CurrentWave() <= 104) {
            stats->SetCurrentWaveMain(stats->CurrentWaveMain() + 1);
            stats->SetCurrentWave(currentWaveNumber + 1);
        } else {
            stats->SetCurrentWaveMain(0);
            stats->SetCurrentWave(0);
        }
        Debug::Log("battle won: CurrentWave " + std::to_string(stats->CurrentWave()) + ", CurrentWaveMain " +
                   std::to_string(stats->CurrentWaveMain()));
        // From now on Update returns at its first check.
        state = SpawnState::STOPED;
        return;
    }
    // Both counters advance together: a battle begun at 35 runs nextWave from 0 to 4 and
    // currentWaveNumber from 35 to 39. The spawn count restarts because it is compared with the
    // new wave's size.
    ++nextWave;
    enemyCountPerWave = 0;
    ++currentWaveNumber;
}

}  // namespace gp
