#pragma once

#include <vector>

#include "battle/SpawnState.h"
#include "battle/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

class Prefab;
class Routine;
class UIManager;
class WaveTable;

// Drives a battle: five waves from the campaign, counted down, spawned one unit at a time
// from the pool, and polled once a second until no enemy is left.
class WaveSpawner : public Component {
  public:
    std::vector<Wave> waves;
    WaveTable* waveTable = nullptr;  // when set, the campaign's waves come from this file
    int nextWave = 0;
    int currentWaveNumber = 0;
    int enemyCountPerWave = 0;
    static inline ClassWide<int> enemiesDestroyed{0};
    static inline ClassWide<int> cashEarned{0};
    std::vector<Transform*> spawnPoints;
    std::vector<GameObject*> enemyAPCPaths;
    std::vector<GameObject*> pickupPaths;
    std::vector<GameObject*> attackHeliPaths;
    std::vector<GameObject*> scoutHeliPaths;
    std::vector<GameObject*> jetFighterPaths;
    std::vector<GameObject*> heliTransportPaths;
    std::vector<GameObject*> planeTransporterPaths;
    GameObject* airDropPlane = nullptr;
    Prefab* supplyPlane = nullptr;
    UIManager* UIManager_ = nullptr;
    GameObject* PostProcessNormal = nullptr;
    GameObject* PostProcessNightVision = nullptr;
    float timeBetweenWaves = 5.0f;
    float waveCountdown = 0.0f;
    float searchCountDown = 1.0f;
    UIManager* _UIManager = nullptr;
    SpawnState state = SpawnState::COUNTING;
    bool canSpawn = false;
    static inline ClassWideEvent<> onWavesFinishid;

    void Awake() override;
    void Start() override;
    void Update() override;
    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    // Spends one supply drop on a supply plane; with none owned it does nothing.
    void CallAirDrop();
    Routine _SpawnWave(Wave& wave);
    void WaveCompleted();

  private:
    const std::vector<Wave>& Table() const;
    void CheckSupplyPlane(Problems& problems) const;
    bool EnemyIsAlive();
    void SpawnEnemy(Prefab* enemy);
    Routine _UnitsUpgradeNotice();
};

}  // namespace gp
