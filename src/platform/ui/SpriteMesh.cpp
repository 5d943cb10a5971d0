/*
 * Turns a sprite into coloured triangles by recursive splitting. Make starts with one cell over
 * the whole picture; Add drops a clear cell, emits one whose blended corners match its texels, and
 * cuts any other into halves or quarters. The mesh grows inside the Splitter, and the first false
 * from Emit ends the recursion, so that Make returns nothing.
 */
#include "platform/ui/SpriteMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprite.h"

namespace gp {

namespace {

// A rectangle of texel centres, corners included.
struct Cell {
    // Neighbouring cells share their border texels: 0 to 4 splits into 0 to 2 and 2 to 4, which
    // leaves no gap between them.
    int x0, y0, x1, y1;
};

class Splitter {
  public:
    Splitter(const Sprite& sprite, float tolerance, std::size_t maxTriangles)
        : sprite_(sprite), tolerance_(tolerance), maxTriangles_(maxTriangles) {}

    // False once the mesh has grown past its limit.
    bool Add(const Cell& c) {
        if (IsClear(c)) return true;
        const int w = c.x1 - c.x0, h = c.y1 - c.y0;
        // A cell one step wide and high goes out untested, because halving it would only give the
        // same cell again.
        if ((w == 1 && h == 1) || IsCloseEnough(c)) return Emit(c);
        const int mx = (c.x0 + c.x1) / 2, my = (c.y0 + c.y1) / 2;
        if (w >= 2 && h >= 2)
            return Add({c.x0, c.y0, mx, my}) && Add({mx, c.y0, c.x1, my}) && Add({c.x0, my, mx, c.y1}) &&
                   Add({mx, my, c.x1, c.y1});
        if (w >= 2) return Add({c.x0, c.y0, mx, c.y1}) && Add({mx, c.y0, c.x1, c.y1});
        // Here the width is a single step, so only the height is halved.
        return Add({c.x0, c.y0, c.x1, my}) && Add({c.x0, my, c.x1, c.y1});
    }

    SpriteMesh mesh;

  private:
    glm::vec4 Texel(int x, int y) const {
        const std::uint8_t* p =
            sprite_.rgba().data() + (static_cast<std::size_t>(y) * sprite_.width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    bool IsClear(const Cell& c) const {
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                if (Texel(x, y).a > 0.0f) return false;
        return true;
    }

    // The two triangles split the cell along its diagonal from (x0, y0) to (x1, y1).
    bool IsCloseEnough(const Cell& c) const {
        const glm::vec4 c00 = Texel(c.x0, c.y0), c10 = Texel(c.x1, c.y0);
        const glm::vec4 c01 = Texel(c.x0, c.y1), c11 = Texel(c.x1, c.y1);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) {
                // Where the texel lies across the cell as drawn (the outer corners reach the edge).
                const float tx = (Centre(x, sprite_.width()) - U(c.x0)) / (U(c.x1) - U(c.x0));
                const float ty = (Centre(y, sprite_.height()) - V(c.y0)) / (V(c.y1) - V(c.y0));
                // Each triangle blends its own three corners. At tx 0.75 and ty 0.25 the result is
                // a quarter of c00, half of c10 and a quarter of c11.
                const glm::vec4 blended = tx >= ty ? c00 + (c10 - c00) * tx + (c11 - c10) * ty
                                                   : c00 + (c01 - c00) * ty + (c11 - c01) * tx;
                const glm::vec4 truth = Texel(x, y);
                const glm::vec4 off = glm::abs(blended - truth);
                // A colour counts as far as its alpha lets it show.
                const float shows = std::max(blended.a, truth.a) / 255.0f;
                // A red error of 40 where the larger alpha is 51 counts as 8, while an error in
                // alpha counts in full.
                if (off.a > tolerance_ || std::max({off.r, off.g, off.b}) * shows > tolerance_) return false;
            }
        return true;
    }

    // Texel centres, but the outermost ones reach the edge: the texture clamps there.
    float U(int x) const { return Across(x, sprite_.width()); }
    float V(int y) const { return Across(y, sprite_.height()); }
    static float Across(int i, int n) {
        // Four texels map to 0, 0.375, 0.625 and 1.
        if (i == 0) return 0.0f;
        if (i == n - 1) return 1.0f;
        return Centre(i, n);
    }
    static float Centre(int i, int n) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }

    bool Emit(const Cell& c) {
        // Cells do not share vertices, so each one's indices count from the current end of the
        // list.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (const auto& [x, y] : {std::pair{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}}) {
            mesh.positions.emplace_back(U(x), V(y));
            mesh.colors.push_back(Texel(x, y) / 255.0f);
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        // The limit is tested after adding, so a mesh that fails is already over it and must be
        // discarded.
        return mesh.indices.size() / 3 <= maxTriangles_;
    }

    const Sprite& sprite_;
    float tolerance_;
    std::size_t maxTriangles_;
};

}  // namespace

std::optional<SpriteMesh> SpriteMesh::Make(const Sprite& sprite, float tolerance, std::size_t maxTriangles) {
    // A side of one texel would make a cell of no width or height, and the blend would divide by
    // zero.
    if (sprite.width() < 2 || sprite.height() < 2) return std::nullopt;
    Splitter splitter(sprite, tolerance, maxTriangles);
    if (!splitter.Add({0, 0, sprite.width() - 1, sprite.height() - 1})) return std::nullopt;
    return std::move(splitter.mesh);
}

}  // namespace gp
