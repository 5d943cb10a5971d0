#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Angles in game code are degrees; radians stay inside these helpers.
namespace gp::Math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

// Euler angles in degrees, applied z, then x, then y.
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}
// Inverse of Euler; each angle in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// The shortest rotation that turns direction `from` onto direction `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Turns `from` toward `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);
// Angle between two vectors in degrees, 0 to 180.
float Angle(const glm::vec3& a, const glm::vec3& b);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Critically damped approach of `target` over about `smoothTime` seconds, without overshoot;
// `velocity` carries the motion from one call to the next.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
// Turns the direction along the great circle and blends the length linearly; t is clamped
// to [0, 1]. A zero vector at either end leaves a straight blend.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
bool Approximately(float a, float b);

}  // namespace gp::Math
