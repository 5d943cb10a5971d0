#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace gp {

class Sprite;

// A sprite as triangles with a colour at each corner, for drawing a large, smooth picture
// (the blood splash round the view) without sampling a texture at every pixel, which is most
// of what software GL spends on it. The picture is split into cells until the colours of each
// cell's corners, blended across it, stay within `tolerance` (0 to 255) of the picture at
// every texel; cells that are wholly clear are left out, and nothing is drawn there.
struct SpriteMesh {
    std::vector<glm::vec2> positions;  // 0 to 1 across the sprite, y up, as its texture lies
    std::vector<glm::vec4> colors;     // 0 to 1, not premultiplied
    std::vector<std::uint32_t> indices;

    // None when it would take more than `maxTriangles`: a detailed picture is cheaper as a texture.
    static std::optional<SpriteMesh> Make(const Sprite& sprite, float tolerance, std::size_t maxTriangles);
};

}  // namespace gp
