/*
 * Checks the geometry of generated meshes and of terrain built from height grids. Basic shapes are
 * tested for size, normals, winding and sharing at each detail level. Terrain meshes are split
 * into parts that index one common vertex array, each with a fine and a coarse triangle range, and
 * the tests compare those ranges by coverage, border and height error. The last test reads heights
 * straight from a terrain component and checks the mesh built from the same grid.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/render/Mesh.h"
#include "platform/render/TerrainMesh.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Every generated shape at every detail: unit normals, counter-clockwise triangles seen from
// outside (the renderer culls back faces), and the documented extent.
TEST(Mesh, GeneratedShapesAreClosedOutwardAndOfUnitSize) {
    struct Case {
        MeshShape shape;
        glm::vec3 min, max;
    } cases[] = {
        {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {MeshShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    };
    for (const MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse, MeshDetail::Tiny})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.shape)) + " detail " +
                         std::to_string(static_cast<int>(detail)));
            auto mesh = GeneratedMesh(c.shape, detail);
            ASSERT_TRUE(mesh);
            // Compares pointers, not contents: a second request must return the same object.
            EXPECT_EQ(mesh, GeneratedMesh(c.shape, detail))
                << "one shared mesh per shape, so renderers batch";
            if (detail != MeshDetail::Fine) {
                // Stepping the number down by one gives the next finer level, which relies on the
                // enum running from Fine through Coarse to Tiny. A shape may use one mesh for two
                // levels, and then there is no saving to check.
                const auto finer =
                    GeneratedMesh(c.shape, static_cast<MeshDetail>(static_cast<int>(detail) - 1));
                if (mesh != finer) {
                    EXPECT_LE(mesh->indices.size(), finer->indices.size() / 2)
                        << "each coarser form saves half the triangles or more";
                }
            }
            ASSERT_EQ(mesh->positions.size(), mesh->normals.size());
            ASSERT_EQ(mesh->indices.size() % 3, 0u);
            // Start beyond any real position, inverted, so the first vertex sets both limits.
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const glm::vec3& p : mesh->positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(lo[k], c.min[k], 1e-4f);
                EXPECT_NEAR(hi[k], c.max[k], 1e-4f);
                EXPECT_NEAR(mesh->bounds.centre[k], (c.min[k] + c.max[k]) * 0.5f, 1e-4f)
                    << "what culling tests";
                EXPECT_NEAR(mesh->bounds.extents[k], (c.max[k] - c.min[k]) * 0.5f, 1e-4f);
            }
            for (const glm::vec3& n : mesh->normals)
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            int wrong = 0;
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. It must agree with the summed corner normals; a zero or negative
            // dot product means the triangle is wound the wrong way. Slivers are skipped because
            // their cross product is too short to give a direction.
            for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
                const auto a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
                // Asserted before the indices are used to read positions.
                ASSERT_LT(std::max({a, b, d}), mesh->positions.size());
                const glm::vec3 face = glm::cross(mesh->positions[b] - mesh->positions[a],
                                                  mesh->positions[d] - mesh->positions[a]);
                if (glm::length(face) < 1e-6f) continue;  // a sliver at a pole
                if (glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]) <= 0.0f) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    EXPECT_FALSE(GeneratedMesh(MeshShape::Terrain)) << "terrain comes from a TerrainMesh";
    EXPECT_FALSE(GeneratedMesh(MeshShape::Terrain, MeshDetail::Coarse));
}

// The renderer draws only the parts of a terrain in view: together they must hold every
// triangle once, in order, each inside its part's box.
TEST(Mesh, ATerrainsPartsHoldEveryTriangleOnceInsideTheirBoxes) {
    for (const int cells : {1, 12, 13, 40}) {
        SCOPED_TRACE(cells);
        // A grid of n cells a side needs n + 1 samples a side, so 12 cells take 169 heights.
        std::vector<float> heights(static_cast<std::size_t>((cells + 1) * (cells + 1)));
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = static_cast<float>(i % 7);
        const MeshData m = MakeTerrainMesh(heights, cells + 1, cells + 1, {100.0f, 50.0f});
        ASSERT_FALSE(m.parts.empty());
        // Where the next part must start. Each part beginning exactly where the last one ended
        // rules out gaps and overlaps, and the final value must equal the whole index count.
        std::uint32_t next = 0;
        for (const MeshPart& part : m.parts) {
            EXPECT_EQ(part.firstIndex, next);
            EXPECT_EQ(part.indexCount % 3, 0u);
            next = part.firstIndex + part.indexCount;
            for (std::uint32_t i = part.firstIndex; i < next; ++i) {
                // Distance from the box centre on each axis, which may not exceed the half size
                // beyond a small rounding allowance.
                const glm::vec3 off = glm::abs(m.positions[m.indices[i]] - part.bounds.centre);
                EXPECT_TRUE(glm::all(glm::lessThanEqual(off, part.bounds.extents + 1e-4f))) << "index " << i;
            }
        }
        EXPECT_EQ(next, m.indices.size());
        // Two triangles, so six indices, for each cell: 40 cells a side give 9600.
        EXPECT_EQ(m.indices.size(), static_cast<std::size_t>(cells * cells * 6));
    }
    EXPECT_TRUE(GeneratedMesh(MeshShape::Plane)->parts.empty()) << "small meshes are drawn whole";
}

// Each part's coarse form, drawn far off beside fine neighbours, must leave no gap: it covers the
// same ground with the same border, faces up, takes fewer triangles and keeps within its stated
// error of every sample.
TEST(Mesh, ATerrainPartsCoarseFormCoversItsGroundWithItsOwnBorder) {
    using Edge = std::pair<std::uint32_t, std::uint32_t>;
    for (const int cells : {1, 12, 13, 40}) {
        SCOPED_TRACE(cells);
        std::vector<float> heights(static_cast<std::size_t>((cells + 1) * (cells + 1)));
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = static_cast<float>((i * 7) % 5) * 0.3f;
        const MeshData m = MakeTerrainMesh(heights, cells + 1, cells + 1, {100.0f, 50.0f});
        // Copies out one part's run of indices, so fine and coarse forms can go through the same
        // checks.
        auto triangles = [](const std::vector<std::uint32_t>& indices, std::uint32_t first, std::uint32_t n) {
            return std::vector<std::uint32_t>(indices.begin() + first, indices.begin() + first + n);
        };
        // Finds the outline of a set of triangles: an edge inside is used by two triangles, one on
        // the border by a single one. The ends are sorted so that both directions count as the
        // same edge. For triangles 0,1,2 and 0,2,3 the edge 0-2 is counted twice and dropped,
        // leaving four border edges.
        auto border = [](const std::vector<std::uint32_t>& t) {
            std::map<Edge, int> uses;
            for (std::size_t i = 0; i < t.size(); i += 3)
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t a = t[i + k], b = t[i + (k + 1) % 3];
                    ++uses[{std::min(a, b), std::max(a, b)}];
                }
            std::set<Edge> once;
            for (const auto& [edge, n] : uses)
                if (n == 1) once.insert(edge);
            return once;
        };
        // The y component of the cross product is twice the triangle's area seen from above, so
        // upright triangles add nothing. Equal sums together with no downward triangle show that
        // the coarse form covers as much ground as the fine one.
        auto area = [&m](const std::vector<std::uint32_t>& t) {  // seen from above, up counted positive
            double sum = 0.0;
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const glm::vec3 &a = m.positions[t[i]], &b = m.positions[t[i + 1]],
                                &c = m.positions[t[i + 2]];
                const double up = glm::cross(b - a, c - a).y;
                EXPECT_GE(up, -1e-6) << "a triangle faces down";
                sum += 0.5 * up;
            }
            return sum;
        };
        for (const MeshPart& part : m.parts) {
            const auto fine = triangles(m.indices, part.firstIndex, part.indexCount);
            const auto coarse = triangles(m.coarseIndices, part.coarseFirstIndex, part.coarseIndexCount);
            ASSERT_FALSE(coarse.empty());
            // Edges are compared by vertex index, which works because both forms index the same
            // positions. An identical border means a coarse part meets a fine neighbour without a
            // crack.
            EXPECT_EQ(border(coarse), border(fine));
            EXPECT_NEAR(area(coarse), area(fine), 1e-3 * area(fine));
            // Only parts of 288 triangles or more must save over half; a one-cell terrain has just
            // two triangles and nothing to spare.
            if (part.indexCount / 3 >= 12 * 12 * 2) {
                EXPECT_LT(coarse.size() * 2, fine.size());
            }
            // Looks up each fine vertex in the coarse triangles as seen from above. One on a
            // shared edge is checked against each triangle that holds it.
            for (const std::uint32_t v : fine) {
                const glm::vec3& p = m.positions[v];
                bool over = false;
                for (std::size_t i = 0; i < coarse.size(); i += 3) {
                    const glm::vec3 &a = m.positions[coarse[i]], &b = m.positions[coarse[i + 1]],
                                    &c = m.positions[coarse[i + 2]];
                    // Twice the area seen from above, and the divisor below, so triangles near
                    // zero have to be skipped first.
                    const float d = glm::cross(b - a, c - a).y;
                    if (std::abs(d) < 1e-6f) continue;  // upright: a sliver that closes a border
                    // The weights of b and c at p, with a taking the rest: at b they are 1 and 0.
                    // A negative weight or a sum above 1 puts p outside the triangle, and the
                    // small allowance keeps points on an edge from being missed by rounding.
                    const float wb = glm::cross(p - a, c - a).y / d, wc = glm::cross(b - a, p - a).y / d;
                    if (wb < -1e-4f || wc < -1e-4f || wb + wc > 1.0f + 1e-4f) continue;
                    over = true;
                    // The coarse height at p, blended from the three corners, against the sample's
                    // own height.
                    EXPECT_LE(std::abs(a.y + (b.y - a.y) * wb + (c.y - a.y) * wc - p.y),
                              part.coarseError + 1e-4f);
                }
                EXPECT_TRUE(over) << "sample " << v << " lies under no coarse triangle";
            }
        }
    }
}

TEST(Mesh, TerrainFollowsItsGridAndAnswersHeights) {
    test::TestWorld tw;
    auto* terrain = tw.Create("Ground")->AddComponent<TerrainMesh>();
    // The ground is centred on the origin, so x runs from -5 to 5 and z from -10 to 10. Nine
    // heights in 3 columns make 3 rows, starting at z = -10, with cells 5 wide and 10 deep.
    terrain->size = {10.0f, 20.0f};
    terrain->columns = 3;
    terrain->heights = {0, 1, 2,  //
                        0, 1, 2,  //
                        4, 4, 4};
    // Corners, the middle of a cell, and outside the grid (the edge height).
    EXPECT_FLOAT_EQ(terrain->HeightAt(-5, -10), 0.0f);
    EXPECT_FLOAT_EQ(terrain->HeightAt(5, -10), 2.0f);
    // Halfway between columns of height 1 and 2, in rows that are alike, gives 1.5. The next point
    // lies on the middle column halfway between rows of height 1 and 4, giving 2.5.
    EXPECT_FLOAT_EQ(terrain->HeightAt(2.5f, -5), 1.5f);
    EXPECT_FLOAT_EQ(terrain->HeightAt(0, 5), 2.5f);
    EXPECT_FLOAT_EQ(terrain->HeightAt(50, 50), 4.0f);

    auto mesh = terrain->mesh();
    ASSERT_EQ(mesh->positions.size(), 9u);
    EXPECT_EQ(mesh->indices.size(), 4u * 6u);
    // Vertices follow the order of the heights: index 2 is the last column of the first row, index
    // 6 the first column of the last row.
    EXPECT_EQ(mesh->positions[2], glm::vec3(5, 2, -10));
    EXPECT_EQ(mesh->positions[6], glm::vec3(-5, 4, 10));
    // Heights run from 0 to 4, so the box is centred at 2 with a half height of 2.
    EXPECT_EQ(mesh->bounds.centre, glm::vec3(0, 2, 0));
    EXPECT_EQ(mesh->bounds.extents, glm::vec3(5, 2, 10));
    // The slope up along +x tilts the normal toward -x.
    EXPECT_LT(mesh->normals[1].x, 0.0f);

    // Dunes: deterministic from the seed, within 0 to duneHeight.
    auto* dunes = tw.Create("Dunes")->AddComponent<TerrainMesh>();
    dunes->duneHeight = 3.0f;
    auto* again = tw.Create("Again")->AddComponent<TerrainMesh>();
    again->duneHeight = 3.0f;
    // Guards against a flat result, which would pass the range and repeat checks: some sample must
    // differ from the height at the origin by more than 0.1.
    bool varied = false;
    for (float x = -90; x < 90; x += 17) {
        const float h = dunes->HeightAt(x, x * 0.5f);
        EXPECT_GE(h, 0.0f);
        EXPECT_LE(h, 3.0f);
        EXPECT_FLOAT_EQ(h, again->HeightAt(x, x * 0.5f));
        varied = varied || std::abs(h - dunes->HeightAt(0, 0)) > 0.1f;
    }
    EXPECT_TRUE(varied);
}

}  // namespace
}  // namespace gp
