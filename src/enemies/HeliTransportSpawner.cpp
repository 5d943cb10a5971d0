#include "enemies/HeliTransportSpawner.h"

#include <string>

#include "battle/WaveSpawner.h"
#include "common/Vocabulary.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace gp {

namespace {
constexpr std::size_t kHeliSpawns = 4;
constexpr std::size_t kFirstHeliSpawn = 6;
}  // namespace

void HeliTransportSpawner::Validate(Problems& problems) const {
    if (heliSpawns.size() < kHeliSpawns)
        problems.Error("heliSpawns", "needs " + std::to_string(kHeliSpawns) + " slots, has " +
                                         std::to_string(heliSpawns.size()));
}

void HeliTransportSpawner::Start() {
    GameObject* manager = GameObject::FindWithTag(Tags::SpawnManager);
    spawnManager = manager ? manager->GetComponent<WaveSpawner>() : nullptr;
    // The wave spawner refuses fewer than ten spawn points at load; a scene without one
    // leaves the slots as they are.
    if (!spawnManager || spawnManager->spawnPoints.size() < kFirstHeliSpawn + kHeliSpawns) {
        Debug::LogOnce("HeliTransportSpawner",
                       gameObject()->name() + ": no wave spawner with 10 spawn points");
        return;
    }
    for (std::size_t i = 0; i < kHeliSpawns && i < heliSpawns.size(); ++i)
        heliSpawns[i] = spawnManager->spawnPoints[i + kFirstHeliSpawn];
}

}  // namespace gp
