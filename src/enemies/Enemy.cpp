#include "enemies/Enemy.h"

#include "battle/WaveSpawner.h"
#include "platform/core/World.h"

namespace gp {

void Enemy::describe(Fields& f) {
    f("enemyType", enemyType);
    f("hasPath", hasPath);
    f("spawnPoint", spawnPoint);
    f("pathArrayIndex", pathArrayIndex);
    f("pathName", pathName);
    f("waypointNumberAttack", waypointNumberAttack);
    f("finalWaypoint", finalWaypoint);
}

void Enemy::Awake() {
    waveSpawner = FindObjectOfType<WaveSpawner>();
}

void Enemy::CheckScriptAgainst(const WaveSpawner&, const std::string&, const std::string&, Problems&) const {}

}  // namespace gp
