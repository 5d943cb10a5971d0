/*
 * Finds the player by tag and eases aircraft parts toward a wanted rotation.
 */
#include "enemies/AircraftAim.h"

#include <algorithm>

#include "common/Vocabulary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace gp::AircraftAim {

Transform* FindPlayer() {
    GameObject* player = GameObject::FindWithTag(Tags::Player);
    return player ? player->transform() : nullptr;
}

void TurnToward(Transform& part, const glm::quat& wanted) {
    // A frame of 0.02 seconds covers 4% of the remaining angle, so the turn slows as it closes in;
    // the cap stops frames over half a second from overshooting.
    const float t = std::min(1.0f, 2.0f * Time::deltaTime);
    part.SetRotation(glm::slerp(part.rotation(), wanted, t));
}

void TurnToward(Transform& part, const glm::vec3& from, const glm::vec3& target) {
    TurnToward(part, Math::LookRotation(target - from));
}

}  // namespace gp::AircraftAim
