#pragma once

#include "platform/core/Component.h"

namespace gp {

class Prefab;
class Routine;

// The paratrooper plane: it drops its paratroopers one after another over the drop point
// and leaves at the end of its path.
class AirPlaneParachoot : public Component {
  public:
    Transform* spawnPosition = nullptr;
    Prefab* parashooter = nullptr;
    int totalTroopNumbers = 6;

    void describe(Fields& f) {
        f("spawnPosition", spawnPosition);
        f("parashooter", parashooter);
        f("totalTroopNumbers", totalTroopNumbers);
        f.action("CallParaCR", &AirPlaneParachoot::CallParaCR);
        f.action("Despawn", &AirPlaneParachoot::Despawn);
    }
    void Validate(Problems& problems) const override;

    void CallParaCR();
    void Despawn();

  private:
    Routine _DropParatroopers();
};

}  // namespace gp
