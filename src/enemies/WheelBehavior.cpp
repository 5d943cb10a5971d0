#include "enemies/WheelBehavior.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

namespace gp {

void WheelBehavior::Validate(Problems& problems) const {
    if (!navAgent) problems.Error("navAgent", "expected the vehicle's NavMeshAgent (\"@/...\")");
    for (std::size_t i = 0; i < WheelModel.size(); ++i)
        if (!WheelModel[i]) problems.Error("WheelModel/" + std::to_string(i), "expected a wheel (\"@/...\")");
}

void WheelBehavior::Update() {
    if (WheelPosition.empty() || !navAgent) return;
    const float degrees =
        static_cast<float>(WheelRotationSpeed) * Time::deltaTime * glm::length(navAgent->velocity());
    if (degrees == 0.0f) return;
    for (Transform* wheel : WheelModel)
        wheel->Rotate(glm::vec3(degrees, 0.0f, 0.0f));
}

}  // namespace gp
