#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/paths/PathMover.h"

namespace gp {

// Flies a unit at constant speed along a smooth curve (Catmull-Rom) through the waypoints,
// facing along the curve; a looping path closes the curve from the last waypoint to the first.
class SplinePathMover : public PathMover {
  public:
    void describe(Fields& f);

    float pathLength() const { return length_; }
    float distanceTravelled() const { return travelled_; }

  protected:
    void Begin() override;
    void Advance(float dt) override;

  private:
    struct Sample {
        float distance;  // along the curve from the first waypoint
        int segment;
        float t;
    };
    glm::vec3 Control(int i) const;
    glm::vec3 Point(int segment, float t) const;
    glm::vec3 Tangent(int segment, float t) const;
    // The segment and its parameter at a distance along the curve.
    Sample Locate(float distance) const;
    void Place(float distance);
    bool closed() const { return loopType == LoopType::Loop; }

    std::vector<glm::vec3> points_;
    std::vector<Sample> table_;
    std::vector<float> waypointDistance_;
    float length_ = 0.0f;
    float travelled_ = 0.0f;
};

}  // namespace gp
