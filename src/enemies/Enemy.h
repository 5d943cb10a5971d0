#pragma once

#include <string>
#include <vector>

#include "common/EnemyType.h"
#include "platform/core/Component.h"

namespace gp {

class WaveSpawner;

// Every path-driven unit carries one: its kind, its spawn point, and the path and per-kind
// script of waypoint messages that it gets each time it is taken from the pool.
class Enemy : public Component {
  public:
    EnemyType enemyType = EnemyType::Troops;
    WaveSpawner* waveSpawner = nullptr;
    bool hasPath = false;
    int spawnPoint = 0;
    int pathArrayIndex = 0;
    std::string pathName;
    std::vector<int> waypointNumberAttack;
    int finalWaypoint = 0;

    void Awake() override;
    void describe(Fields& f);

    // Checks this template's script against the battle's paths, as a load error rather than
    // a failure in the middle of a battle. `unit` names the template, `field` the place.
    void CheckScriptAgainst(const WaveSpawner& spawner, const std::string& unit, const std::string& field,
                            Problems& problems) const;
};

}  // namespace gp
