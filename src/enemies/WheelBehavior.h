#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"

namespace gp {

// Rolls the wheel models with the vehicle's speed: `WheelRotationSpeed` degrees a second per
// unit of agent speed, about each wheel's own x-axis.
class WheelBehavior : public Component {
  public:
    std::vector<Transform*> WheelPosition;  // only whether there are any matters
    std::vector<Transform*> WheelModel;
    int WheelRotationSpeed = 600;
    NavMeshAgent* navAgent = nullptr;

    void describe(Fields& f) {
        f("WheelPosition", WheelPosition);
        f("WheelModel", WheelModel);
        f("WheelRotationSpeed", WheelRotationSpeed);
        f("navAgent", navAgent);
    }
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
