/*
 * A small rectangle value for UI layout and hit tests, kept as two corners.
 */
#pragma once

#include <glm/glm.hpp>

namespace gp {

// An axis-aligned rectangle; y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so neighbours that touch both contain a point on their shared edge.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    UiRect Offset(glm::vec2 d) const { return {min + d, max + d}; }
    // Scales about the origin, so the position moves too.
    UiRect Scaled(float s) const { return {min * s, max * s}; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace gp
