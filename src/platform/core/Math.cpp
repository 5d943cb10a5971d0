/*
 * Converts between angles, directions and rotations, and moves values towards targets. Angles are
 * in degrees at the interface and in radians inside. Euler and EulerAngles share one axis order,
 * so the second recovers a rotation made by the first. Near-zero lengths and opposite vectors get
 * branches of their own, because dividing by the length or normalising the cross product would
 * fail there. Nothing is stored between calls; SmoothDamp keeps its velocity in the caller's
 * variable.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace gp::Math {

glm::quat Euler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x * Deg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * Deg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * Deg2Rad, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y. EulerAngles is derived from
    // this order, so the two must change together.
    return qy * qx * qz;
}

// Brings an angle into the range from 0 up to 360: -90 gives 270 and 725 gives 5. fmod keeps the
// sign of its input, hence the added turn. Values a hair below 360 become 0, so rounding noise
// around zero does not read as a full turn.
static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 359.9999f) r = 0.0f;
    return r;
}

glm::vec3 EulerAngles(const glm::quat& q) {
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) > 0.9999f) {
        // Gimbal lock: fold the roll into the heading.
        y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        // With x at 90 only the difference of y and z matters: (90, 50, 20) comes back as about
        // (90, 30, 0), the same rotation.
        z = 0.0f;
    } else {
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

// The axis may have any length except zero.
glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 a = from / glm::length(from);
    const glm::vec3 b = to / glm::length(to);
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: half a turn about any axis across them.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        // The first cross product vanishes when a lies along x, so y is used instead.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    // Normalising (1 + cosine, axis) halves the angle without trigonometry: from x to y it is (1,
    // 0, 0, 1), then about (0.707, 0, 0, 0.707), a quarter turn about z. For opposite directions
    // it would shrink to zero, hence the branch above.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    // The order of the factors matters: up y and forward z give right x.
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign is dropped and the shorter angle results.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-12f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 1e-4f) return to;
    // With 90 degrees to go and 30 allowed, this covers a third of the way.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75.
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 the remainder -340 becomes
// 20.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float dist = glm::length(delta);
    if (dist <= maxDistance || dist < 1e-9f) return target;
    return current + delta / dist * maxDistance;
}

// Follows the target like a critically damped spring. The caller keeps `velocity` and passes the
// same variable each time.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame: x = 1 gives 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Never past the target: arriving there stops the motion.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

// Turns the direction and blends the length separately: halfway from (2, 0, 0) to (0, 4, 0) has
// length 3 at 45 degrees.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A zero vector has no direction to turn, so the blend is a straight line.
    if (la < 1e-9f || lb < 1e-9f) return a + (b - a) * t;
    const glm::vec3 da = a / la;
    const glm::vec3 db = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    const float length = la + (lb - la) * t;
    if (angle < 1e-6f) return glm::normalize(da + (db - da) * t) * length;
    glm::vec3 axis = glm::cross(da, db);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis at right angles will do.
        axis = glm::cross(da, std::abs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return turn * da * length;
}

// The tolerance grows with the larger value but never falls below 1e-6: around 1000 it is about
// 0.001.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace gp::Math
