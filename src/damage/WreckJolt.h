#pragma once

#include "platform/physics/Rigidbody.h"

namespace gp {

// The kick that sends a fresh wreck's part flying. The point is fixed in the world, not on the
// wreck, so the spin depends on where the wreck lies.
inline void JoltWreck(Rigidbody& part) {
    constexpr glm::vec3 kJoltAt{1.0f, 0.0f, 0.0f};
    constexpr glm::vec3 kJolt{0.0f, 800.0f, 0.0f};
    part.AddForceAtPosition(kJolt, kJoltAt, ForceMode::Impulse);
}

}  // namespace gp
