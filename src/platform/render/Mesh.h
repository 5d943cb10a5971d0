#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/render/Bounds.h"

namespace gp {

// A run of a mesh's indices whose triangles lie together, and the box round them; and the same
// ground in fewer triangles, for drawing it far off: a run of the mesh's coarseIndices, whose
// border is the part's own (so that it meets its neighbours without a gap, however they are
// drawn), at most `coarseError` above or below the fine triangles.
struct MeshPart {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Bounds bounds;
    std::uint32_t coarseFirstIndex = 0;
    std::uint32_t coarseIndexCount = 0;  // none: the part has no coarser form
    float coarseError = 0.0f;
};

// Triangles with one normal per vertex; what the renderer uploads once per mesh.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
    Bounds bounds;  // round the positions, for leaving out what a camera cannot see
    // A terrain's indices in parts, in order, so that only those in view need drawing; none
    // for the generated shapes.
    std::vector<MeshPart> parts;
    std::vector<std::uint32_t> coarseIndices;  // the parts' coarser forms, in the parts' order
};

// The generated shapes, each of unit size and centred on the origin: a 1-unit cube; a sphere,
// cylinder and cone 1 unit across and 1 high (the cone's tip up); a capsule 1 across and 2 high;
// a 1 x 1 plane facing up. Terrain comes from the object's TerrainMesh.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Cone, Plane, Terrain };
template <>
struct EnumNames<MeshShape> {
    static constexpr std::pair<MeshShape, const char*> values[] = {
        {MeshShape::Box, "box"},         {MeshShape::Sphere, "sphere"}, {MeshShape::Cylinder, "cylinder"},
        {MeshShape::Capsule, "capsule"}, {MeshShape::Cone, "cone"},     {MeshShape::Plane, "plane"},
        {MeshShape::Terrain, "terrain"}};
};

// How finely a generated shape is cut: coarser ones for drawing it a few pixels across.
enum class MeshDetail { Fine, Coarse, Tiny };

// The shared mesh of a generated shape, made on first use (a box is the same at every detail);
// null for Terrain.
const std::shared_ptr<const MeshData>& GeneratedMesh(MeshShape shape, MeshDetail detail = MeshDetail::Fine);
// The coarsest detail that stays within half a pixel of the fine shape when its box spans
// `pixelsAcross` on the screen (its widest, from its nearest point).
MeshDetail DetailFor(float pixelsAcross);

// A height grid of `columns` x `rows` samples spread over `size` (x, z), centred on the origin,
// in parts of square blocks of cells, each with a coarser form of cells twice the size.
MeshData MakeTerrainMesh(const std::vector<float>& heights, int columns, int rows, glm::vec2 size);

}  // namespace gp
