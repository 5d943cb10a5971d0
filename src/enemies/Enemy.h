#pragma once

#include <string>
#include <vector>

#include "common/EnemyType.h"
#include "common/IWaveUnit.h"
#include "platform/core/Component.h"

namespace gp {

class NavPathMover;
class PathMover;
class SplinePathMover;
class WaveSpawner;
class WaypointEvent;

// Every path-driven unit carries one: its kind, its spawn point, and the path and per-kind
// script of waypoint messages that it gets each time it is taken from the pool.
class Enemy : public Component, public IWaveUnit {
  public:
    EnemyType enemyType = EnemyType::Troops;
    WaveSpawner* waveSpawner = nullptr;
    bool hasPath = false;
    SplinePathMover* splineMover = nullptr;
    NavPathMover* navMover = nullptr;
    int spawnPoint = 0;
    int pathArrayIndex = 0;
    std::string pathName;
    std::vector<int> waypointNumberAttack;
    int finalWaypoint = 0;
    // The waypoint events bound in this life (the mover owns them).
    WaypointEvent* myEvent = nullptr;
    WaypointEvent* myEvent2 = nullptr;
    WaypointEvent* myEvent3 = nullptr;
    WaypointEvent* myEvent4 = nullptr;
    WaypointEvent* myEvent5 = nullptr;
    GameObject* receiver = nullptr;  // carries the mover; every message is broadcast from it

    void Awake() override;
    void OnSpawned() override;
    void OnDespawned() override;
    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    int SpawnPoint() const override { return spawnPoint; }
    EnemyType Kind() const override { return enemyType; }
    // Checks this template's script against the battle's paths, so that a broken template is
    // a load error rather than a failure in the middle of a battle.
    void CheckScriptAgainst(const Component& spawner, const std::string& unit, const std::string& field,
                            Problems& problems) const override;

  private:
    PathMover* MoverFor(bool onOwnObject, bool spline) const;
};

}  // namespace gp
