#pragma once

#include "platform/core/Component.h"

namespace gp {

class NavMeshAgent;
class NavMeshObstacle;
class Prefab;
class Routine;

// The APC that unloads soldiers on its way. At the end of its path it parks as a navigation
// obstacle, hides its path, stays in place for 12 seconds and then leaves.
class APCTransport : public Component {
  public:
    Transform* soldiersSpawn = nullptr;
    Prefab* soldier = nullptr;
    int totalSoldiers = 0;
    NavMeshObstacle* navObstacle = nullptr;
    NavMeshAgent* navAgent = nullptr;

    void describe(Fields& f) {
        f("soldiersSpawn", soldiersSpawn);
        f("soldier", soldier);
        f("totalSoldiers", totalSoldiers);
        f.action("DeployTroops", &APCTransport::DeployTroops);
        f.action("ActivateCarve", &APCTransport::ActivateCarve);
        f.action("Despawn", &APCTransport::Despawn);
    }
    void Validate(Problems& problems) const override;
    void OnSpawned() override;

    void DeployTroops();
    void ActivateCarve();
    void Despawn();

  private:
    Routine _DeployTroops();
    Routine _Leave();
};

}  // namespace gp
