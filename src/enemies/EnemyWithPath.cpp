/*
 * Uses the patrol's path index to switch on the matching APC path object of the battle. Awake
 * finds the spawner that Start reads, and Validate reports a unit without a patrol, which Start
 * needs.
 */
#include "enemies/EnemyWithPath.h"

#include "battle/WaveSpawner.h"
#include "enemies/PatrolWayPoints.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace gp {

void EnemyWithPath::Validate(Problems& problems) const {
    if (!wayPoints) problems.Error("wayPoints", "needs the name of a patrol (data/patrols/NAME.json)");
}

void EnemyWithPath::Awake() {
    spawnManager = FindObjectOfType<WaveSpawner>();
}

void EnemyWithPath::Start() {
    const int index = wayPoints->pathArrayIndex;
    // The spawner, the range and the element are tested in this order, since each test relies on
    // the one before.
    if (!spawnManager || index < 0 || index >= static_cast<int>(spawnManager->enemyAPCPaths.size()) ||
        !spawnManager->enemyAPCPaths[static_cast<std::size_t>(index)]) {
        Debug::LogOnce("EnemyWithPath " + gameObject()->name(),
                       gameObject()->name() + ": the battle has no APC path " + std::to_string(index));
        return;
    }
    spawnManager->enemyAPCPaths[static_cast<std::size_t>(index)]->SetActive(true);
}

}  // namespace gp
