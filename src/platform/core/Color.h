/*
 * Carries a colour as four floats that nothing here clamps; a default one is opaque white, and
 * leaving out alpha gives an opaque colour.
 */
#pragma once

#include <glm/glm.hpp>

namespace gp {

// Linear RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    glm::vec4 vec() const { return {r, g, b, a}; }
    // Exact float comparison, with no tolerance.
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace gp
