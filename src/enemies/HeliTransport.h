#pragma once

#include "platform/core/Component.h"

namespace gp {

class Prefab;
class Routine;

// The transport helicopter: it sets down soldiers while it hovers and leaves at the end of
// its path.
class HeliTransport : public Component {
  public:
    Transform* soldiersSpawn = nullptr;
    Prefab* soldier = nullptr;
    // One soldier more than this is set down: both ends of the count are included.
    int totalSoldiers = 0;

    void describe(Fields& f) {
        f("soldiersSpawn", soldiersSpawn);
        f("soldier", soldier);
        f("totalSoldiers", totalSoldiers);
        f.action("DeployTroops", &HeliTransport::DeployTroops);
        f.action("Despawn", &HeliTransport::Despawn);
    }
    void Validate(Problems& problems) const override;

    void DeployTroops();
    void Despawn();

  private:
    Routine _DeployTroops();
};

}  // namespace gp
