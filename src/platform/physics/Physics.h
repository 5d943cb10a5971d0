#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace gp {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Queries and settings of the running world's physics. A layer mask has bit n set for
// layer n.
struct Physics {
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;

    // The nearest hit along the ray within maxDistance.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers);
    // Every collider touching the sphere, by object creation order, then collider order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                                std::uint32_t layerMask = AllLayers);
    // The same into `results` (emptied first), which keeps its storage: no allocation once it is large
    // enough.
    static void OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& results,
                              std::uint32_t layerMask = AllLayers);
    // Contacts between the two colliders stop (or resume).
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static glm::vec3 gravity();
};

}  // namespace gp
