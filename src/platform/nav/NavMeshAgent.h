#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gp {

class Fields;
class NavSystem;

// A unit that walks the navigation mesh in the crowd. Disabled, it leaves the crowd and no
// longer moves its object. Angles are degrees.
class NavMeshAgent final : public Component {
  public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    // 0 to 99; of two agents the one with the lower number has the right of way.
    int avoidancePriority = 50;
    bool updatePosition = true;
    bool updateRotation = true;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;

    // Plans a path to the point on the mesh nearest `target`; false when the agent is not
    // active or no mesh lies near the target.
    bool SetDestination(const glm::vec3& target);
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const;
    const glm::vec3& destination() const { return destination_; }
    // Along the path's next corners to its end; 0 without a path, so also while pathPending.
    float remainingDistance() const;
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    bool isOnNavMesh() const;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 desiredVelocity() const;
    // Where the simulation has the agent, which the object follows while updatePosition is on.
    glm::vec3 nextPosition() const;
    void SetNextPosition(const glm::vec3& p);
    // Puts the agent at the point on the mesh nearest `position` at once.
    bool Warp(const glm::vec3& position);

  private:
    friend class NavSystem;
    NavSystem& system() const;

    mutable NavSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    std::uint64_t poseVersion_ = 0;
    glm::vec3 placedAt_{0.0f};  // where the crowd last put the object
    glm::vec3 destination_{0.0f};
    bool wantsPath_ = false;  // a destination is set and not yet reached
    bool stopped_ = false;
};

}  // namespace gp
