#include "battle/CanopyDescent.h"

#include "common/Vocabulary.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace gp {

bool DescendUnderCanopy(Transform& canopy, int speed, float deploymentHeight) {
    canopy.Translate(-canopy.up() * (static_cast<float>(speed) * Time::deltaTime));
    RaycastHit hit;
    // Only the ground counts: roofs and vehicles below are passed by.
    return Physics::Raycast(canopy.position() + glm::vec3(0.0f, kCanopyProbeRise, 0.0f),
                            glm::vec3(0.0f, -1.0f, 0.0f), hit, deploymentHeight, 1u << Layers::Ground);
}

}  // namespace gp
