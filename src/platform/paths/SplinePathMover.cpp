/*
 * Moves a unit along a Catmull-Rom curve by distance rather than by curve parameter. Begin copies
 * the waypoint positions and measures the curve into table_; after that Advance works in
 * distances, and Place turns a distance into a pose through Locate, Point and Tangent. Because the
 * positions are copied, waypoints that move later do not bend the curve until the path is set
 * again.
 */
#include "platform/paths/SplinePathMover.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/paths/WaypointPath.h"

namespace gp {

namespace {
constexpr int kSamplesPerSegment = 24;
}

void SplinePathMover::describe(Fields& f) {
    PathMover::describe(f);
}

// Neighbours past the ends wrap on a closed curve and repeat the end point on an open one. With
// four points, index -1 gives point 3 when closed and point 0 when open; adding n before the
// second modulo keeps negative indices in range.
glm::vec3 SplinePathMover::Control(int i) const {
    const int n = static_cast<int>(points_.size());
    if (closed()) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
    return points_[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
}

// At t = 0 the terms reduce to p1 and at t = 1 to p2, so the curve passes through the waypoints
// and the segments join.
glm::vec3 SplinePathMover::Point(int s, float t) const {
    const glm::vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative of Point by t; its terms must change together with those of Point.
glm::vec3 SplinePathMover::Tangent(int s, float t) const {
    const glm::vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    const float t2 = t * t;
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t2);
}

void SplinePathMover::Begin() {
    WaypointPath* path = pathContainer();
    points_.clear();
    for (int i = 0; i < waypoints_; ++i)
        points_.push_back(path->WaypointPosition(i));
    // Four waypoints give three segments when open and four when closed, the fourth leading back
    // to the first.
    const int segments = closed() ? waypoints_ : waypoints_ - 1;
    // Equal steps of the parameter are not equal steps of distance: a table of distances
    // lets the unit keep one speed.
    table_.clear();
    waypointDistance_.clear();
    float total = 0.0f;
    glm::vec3 last = Point(0, 0.0f);
    for (int s = 0; s < segments; ++s) {
        waypointDistance_.push_back(total);
        table_.push_back({total, s, 0.0f});
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / kSamplesPerSegment;
            const glm::vec3 p = Point(s, t);
            total += glm::distance(last, p);
            last = p;
            table_.push_back({total, s, t});
        }
    }
    // The last waypoint of an open path starts no segment, so its distance is added here.
    if (!closed()) waypointDistance_.push_back(total);
    length_ = total;
    travelled_ = 0.0f;
    Place(0.0f);
}

// Finds the first sample at or beyond the distance and interpolates t from the one before. Between
// samples at 2.0 and 2.4, distance 2.1 gives f = 0.25, a quarter of the way between their t
// values. Distances outside the table get its first or last sample.
SplinePathMover::Sample SplinePathMover::Locate(float distance) const {
    const auto it = std::lower_bound(table_.begin(), table_.end(), distance,
                                     [](const Sample& s, float d) { return s.distance < d; });
    if (it == table_.begin()) return table_.front();
    if (it == table_.end()) return table_.back();
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float f = span > 0.0f ? (distance - lo.distance) / span : 0.0f;
    const float loT = lo.segment == hi.segment ? lo.t : 0.0f;
    return {distance, hi.segment, loT + (hi.t - loT) * f};
}

void SplinePathMover::Place(float distance) {
    const Sample at = Locate(distance);
    const glm::vec3 tangent = Tangent(at.segment, at.t);
    // Normalizing a near-zero tangent would give no usable direction, so the unit keeps its
    // rotation.
    if (glm::length(tangent) > 1e-5f)
        transform()->SetPositionAndRotation(Point(at.segment, at.t),
                                            Math::LookRotation(glm::normalize(tangent)));
    else
        transform()->SetPosition(Point(at.segment, at.t));
}

void SplinePathMover::Advance(float dt) {
    float target = travelled_ + speed * dt;
    for (;;) {
        while (next_ < static_cast<int>(waypointDistance_.size()) &&
               waypointDistance_[static_cast<std::size_t>(next_)] <= target) {
            // The unit is put exactly on the waypoint before its event, so listeners see it there
            // even when the frame's step goes beyond.
            travelled_ = waypointDistance_[static_cast<std::size_t>(next_)];
            const int index = next_++;
            Place(travelled_);
            // The rest of the frame's distance is dropped here; after a pause the unit goes on
            // from the waypoint.
            if (!Reached(index) || paused()) return;
        }
        if (target < length_) break;
        if (!closed()) {
            travelled_ = length_;
            Place(length_);
            Finish();
            return;
        }
        // Round again: the first waypoint is due once more.
        target -= length_;
        travelled_ = 0.0f;
        next_ = 0;
    }
    travelled_ = target;
    Place(travelled_);
}

}  // namespace gp
