#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

// Conversions between the engine's GLM types and Bullet's (physics sources only).
namespace gp {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
// The world pose of a point `center` (local, scaled) of the transform, without scale.
inline btTransform PoseOf(const Transform& t, const glm::vec3& center) {
    const glm::quat r = t.rotation();
    glm::vec3 p = t.position();
    if (center != glm::vec3(0.0f)) p += r * (center * t.lossyScale());  // bodies have none
    return btTransform(ToBt(r), ToBt(p));
}

}  // namespace gp
