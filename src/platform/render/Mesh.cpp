#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace gp {

namespace {

constexpr float kPi = 3.14159265358979f;

// How finely shapes are cut: sides round the axis, stacks from pole to pole, and a plane's
// cells each way (subdivided so that per-vertex fog and point lights stay smooth).
struct Detail {
    int sides, stacks, planeCells;
};
// By MeshDetail, each with the most pixels across (by its box, see DetailFor) at which it stays
// within half a pixel of the round shape: an n-gon round a circle of r pixels strays by
// r (1 - cos(180 / n)) and the box's diagonal is up to 1.7 times the diameter.
struct Cut {
    Detail detail;
    float belowPixels;
};
constexpr Cut kCuts[] = {{{16, 10, 8}, 1e30f}, {{8, 6, 1}, 12.0f}, {{4, 2, 1}, 4.0f}};
// A terrain's parts are blocks of this many cells each way: small enough that most of a wide
// terrain falls out of a view, few enough to cost nothing to test.
constexpr int kTerrainPartCells = 12;

std::uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Box() {
    MeshData m;
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, ordered so that the winding is counter-clockwise from outside.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y) : glm::vec3(-n.z, 0, n.x);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const auto a = AddVertex(m, c - u * 0.5f - v * 0.5f, n);
        const auto b = AddVertex(m, c + u * 0.5f - v * 0.5f, n);
        const auto d = AddVertex(m, c + u * 0.5f + v * 0.5f, n);
        const auto e = AddVertex(m, c - u * 0.5f + v * 0.5f, n);
        AddQuad(m, a, b, d, e);
    }
    return m;
}

// Rings of a sphere of radius 0.5 from the top pole to the bottom one; a capsule stretches
// the upper half up and the lower half down by `stretch`.
MeshData RoundBody(Detail d, float stretch) {
    MeshData m;
    const int stacks = d.stacks;
    const int sides = d.sides;
    const int half = stacks / 2;
    for (int i = 0; i <= stacks; ++i) {
        // A capsule repeats its equator ring, one copy for each half.
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        const float y = 0.5f * std::cos(theta);
        const float r = 0.5f * std::sin(theta);
        for (int copy = 0; copy < (stretch > 0.0f && i == half ? 2 : 1); ++copy) {
            const float shift = (i < half || (i == half && copy == 0)) ? stretch : -stretch;
            for (int j = 0; j <= sides; ++j) {
                const float phi = 2.0f * kPi * static_cast<float>(j) / sides;
                const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(theta),
                                  std::cos(phi) * std::sin(theta));
                AddVertex(m, glm::vec3(r * std::sin(phi), y + shift, r * std::cos(phi)), n);
            }
        }
    }
    const auto ringCount = static_cast<std::uint32_t>(m.positions.size() / (sides + 1));
    for (std::uint32_t i = 0; i + 1 < ringCount; ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
            const std::uint32_t a = i * static_cast<std::uint32_t>(sides + 1) + j;
            const std::uint32_t b = a + static_cast<std::uint32_t>(sides) + 1;
            AddQuad(m, a, b, b + 1, a + 1);
        }
    return m;
}

void AddCap(MeshData& m, float y, float radius, bool up, int sides) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const auto centre = AddVertex(m, glm::vec3(0, y, 0), n);
    for (int j = 0; j <= sides; ++j) {
        const float phi = 2.0f * kPi * static_cast<float>(j) / sides;
        AddVertex(m, glm::vec3(radius * std::sin(phi), y, radius * std::cos(phi)), n);
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
        const std::uint32_t a = centre + 1 + j;
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

// A side from radius `bottom` at y -0.5 to radius `top` at y 0.5, with smooth normals.
MeshData Tube(float bottom, float top, int sides) {
    MeshData m;
    const float slope = (bottom - top);  // outward lean of the normal per unit of height
    for (int j = 0; j <= sides; ++j) {
        const float phi = 2.0f * kPi * static_cast<float>(j) / sides;
        const glm::vec3 radial(std::sin(phi), 0, std::cos(phi));
        const glm::vec3 n = glm::normalize(radial + glm::vec3(0, slope, 0));
        AddVertex(m, radial * bottom + glm::vec3(0, -0.5f, 0), n);
        AddVertex(m, radial * top + glm::vec3(0, 0.5f, 0), n);
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
        const std::uint32_t a = 2 * j;
        AddQuad(m, a, a + 2, a + 3, a + 1);
    }
    if (top > 0.0f) AddCap(m, 0.5f, top, true, sides);
    AddCap(m, -0.5f, bottom, false, sides);
    return m;
}

MeshData Plane(Detail d) {
    const int n = d.planeCells;
    std::vector<float> flat((n + 1) * (n + 1), 0.0f);
    MeshData m = MakeTerrainMesh(flat, n + 1, n + 1, glm::vec2(1.0f));
    m.parts.clear();
    m.coarseIndices.clear();
    return m;
}

// The height over `p` (x, z) of the triangle (a, b, c), if `p` lies on it seen from above.
std::optional<float> HeightOver(const MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                glm::vec2 p) {
    const glm::vec3 &pa = m.positions[a], &pb = m.positions[b], &pc = m.positions[c];
    const glm::vec2 ab(pb.x - pa.x, pb.z - pa.z), ac(pc.x - pa.x, pc.z - pa.z), ap(p.x - pa.x, p.y - pa.z);
    const float area = ab.x * ac.y - ac.x * ab.y;
    if (std::abs(area) < 1e-12f) return std::nullopt;  // on edge, seen from above
    const float wb = (ap.x * ac.y - ac.x * ap.y) / area, wc = (ab.x * ap.y - ap.x * ab.y) / area;
    constexpr float kOnEdge = -1e-4f;
    if (wb < kOnEdge || wc < kOnEdge || 1.0f - wb - wc < kOnEdge) return std::nullopt;
    return pa.y + (pb.y - pa.y) * wb + (pc.y - pa.y) * wc;
}

// The part of cells c0 to c1 and r0 to r1 (sample numbers, `columns` a row) in cells of two by
// two (one wide at an odd edge), keeping every vertex of the part's border: a cell on the border
// is a fan through the border's vertices. Sets the part's run of coarse indices and how far the
// coarse form strays from the samples it leaves out.
void AddCoarseForm(MeshData& m, MeshPart& part, int columns, int c0, int c1, int r0, int r1) {
    auto at = [columns](int c, int r) { return static_cast<std::uint32_t>(r * columns + c); };
    auto lines = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; i += 2)
            v.push_back(i);
        v.push_back(to);
        return v;
    };
    const std::vector<int> xs = lines(c0, c1), zs = lines(r0, r1);
    part.coarseFirstIndex = static_cast<std::uint32_t>(m.coarseIndices.size());
    std::vector<std::uint32_t> ring, cell;
    for (std::size_t j = 0; j + 1 < zs.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const int xa = xs[i], xb = xs[i + 1], za = zs[j], zb = zs[j + 1];
            // The outline in the fine quads' winding: up the left side, along the top, down the
            // right side and back along the bottom, with every vertex of a side on the border.
            ring.clear();
            for (int r = za; r < zb; ++r)
                if (r == za || xa == c0) ring.push_back(at(xa, r));
            for (int c = xa; c < xb; ++c)
                if (c == xa || zb == r1) ring.push_back(at(c, zb));
            for (int r = zb; r > za; --r)
                if (r == zb || xb == c1) ring.push_back(at(xb, r));
            for (int c = xb; c > xa; --c)
                if (c == xb || za == r0) ring.push_back(at(c, za));
            cell.clear();
            const std::size_t n = ring.size();
            if (n == 4) {
                cell = {ring[0], ring[1], ring[2], ring[0], ring[2], ring[3]};
            } else if (xb - xa == 2 && zb - za == 2) {
                const std::uint32_t centre = at(xa + 1, za + 1);
                for (std::size_t k = 0; k < n; ++k)
                    cell.insert(cell.end(), {centre, ring[k], ring[(k + 1) % n]});
            } else {
                for (std::size_t k = 1; k + 1 < n; ++k)
                    cell.insert(cell.end(), {ring[0], ring[k], ring[k + 1]});
            }
            m.coarseIndices.insert(m.coarseIndices.end(), cell.begin(), cell.end());
            for (int r = za; r <= zb; ++r)
                for (int c = xa; c <= xb; ++c) {
                    const glm::vec3& p = m.positions[at(c, r)];
                    for (std::size_t t = 0; t < cell.size(); t += 3)
                        if (const auto h = HeightOver(m, cell[t], cell[t + 1], cell[t + 2], {p.x, p.z}))
                            part.coarseError = std::max(part.coarseError, std::abs(*h - p.y));
                }
        }
    part.coarseIndexCount = static_cast<std::uint32_t>(m.coarseIndices.size()) - part.coarseFirstIndex;
}

MeshData WithBounds(MeshData m) {
    m.bounds = Bounds::Enclosing(m.positions);
    return m;
}

MeshData Make(MeshShape shape, Detail d) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return RoundBody(d, 0.0f);
        case MeshShape::Cylinder:
            return Tube(0.5f, 0.5f, d.sides);
        case MeshShape::Capsule:
            return RoundBody(d, 0.5f);
        case MeshShape::Cone:
            return Tube(0.5f, 0.0f, d.sides);
        case MeshShape::Plane:
            return Plane(d);
        case MeshShape::Terrain:
            break;
    }
    return {};
}

}  // namespace

const std::shared_ptr<const MeshData>& GeneratedMesh(MeshShape shape, MeshDetail detail) {
    static std::array<std::array<std::shared_ptr<const MeshData>, 7>, std::size(kCuts)> made;
    const auto level = static_cast<std::size_t>(detail);
    auto& slot = made[level][static_cast<std::size_t>(shape)];
    if (slot || shape == MeshShape::Terrain) return slot;
    auto cut = std::make_shared<const MeshData>(WithBounds(Make(shape, kCuts[level].detail)));
    // A shape that this detail cuts no coarser (a box, a plane of one cell) keeps the finer
    // mesh, so that renderers of both details batch together.
    if (level > 0) {
        const auto& finer = GeneratedMesh(shape, static_cast<MeshDetail>(level - 1));
        if (finer->indices.size() <= cut->indices.size()) return slot = finer;
    }
    return slot = std::move(cut);
}

MeshDetail DetailFor(float pixelsAcross) {
    auto detail = MeshDetail::Fine;
    for (std::size_t i = 1; i < std::size(kCuts); ++i)
        if (pixelsAcross < kCuts[i].belowPixels) detail = static_cast<MeshDetail>(i);
    return detail;
}

MeshData MakeTerrainMesh(const std::vector<float>& heights, int columns, int rows, glm::vec2 size) {
    MeshData m;
    const float dx = size.x / static_cast<float>(columns - 1);
    const float dz = size.y / static_cast<float>(rows - 1);
    auto h = [&](int c, int r) {
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        return heights[static_cast<std::size_t>(r * columns + c)];
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const glm::vec3 p(-size.x * 0.5f + c * dx, h(c, r), -size.y * 0.5f + r * dz);
            const glm::vec3 n = glm::normalize(glm::vec3((h(c - 1, r) - h(c + 1, r)) / (2.0f * dx), 1.0f,
                                                         (h(c, r - 1) - h(c, r + 1)) / (2.0f * dz)));
            AddVertex(m, p, n);
        }
    for (int r0 = 0; r0 + 1 < rows; r0 += kTerrainPartCells)
        for (int c0 = 0; c0 + 1 < columns; c0 += kTerrainPartCells) {
            MeshPart part;
            part.firstIndex = static_cast<std::uint32_t>(m.indices.size());
            std::vector<glm::vec3> corners;
            for (int r = r0; r + 1 < rows && r < r0 + kTerrainPartCells; ++r)
                for (int c = c0; c + 1 < columns && c < c0 + kTerrainPartCells; ++c) {
                    const auto a = static_cast<std::uint32_t>(r * columns + c);
                    const auto b = a + static_cast<std::uint32_t>(columns);
                    AddQuad(m, a, b, b + 1, a + 1);
                    for (const std::uint32_t i : {a, b, b + 1, a + 1})
                        corners.push_back(m.positions[i]);
                }
            part.indexCount = static_cast<std::uint32_t>(m.indices.size()) - part.firstIndex;
            part.bounds = Bounds::Enclosing(corners);
            AddCoarseForm(m, part, columns, c0, std::min(c0 + kTerrainPartCells, columns - 1), r0,
                          std::min(r0 + kTerrainPartCells, rows - 1));
            m.parts.push_back(part);
        }
    return WithBounds(std::move(m));
}

}  // namespace gp
