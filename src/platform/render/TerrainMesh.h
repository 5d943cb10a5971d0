#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/render/Mesh.h"

namespace gp {

// Ground as a height field over `size` (x, z) centred on the object: either a grid written in
// the data (`heights`, row by row along +z, `columns` samples a row), or, when there is no grid,
// rolling dunes of `duneHeight` and `duneLength` sampled `resolution` times each way.
class TerrainMesh : public Component {
  public:
    glm::vec2 size{200.0f, 200.0f};
    int columns = 0;
    std::vector<float> heights;
    int resolution = 64;
    float duneHeight = 2.0f;
    float duneLength = 40.0f;
    int seed = 1;

    void describe(Fields& f) {
        f("size", size);
        f("columns", columns);
        f("heights", heights);
        f("resolution", resolution);
        f("duneHeight", duneHeight);
        f("duneLength", duneLength);
        f("seed", seed);
    }
    void Validate(Problems& problems) const override;

    // Height of the ground above the object at local (x, z); the edge height outside.
    float HeightAt(float x, float z) const;
    // The triangles, built on first use.
    std::shared_ptr<const MeshData> mesh() const;

  private:
    // The samples the mesh is made of: the data's grid or the dunes.
    void Sample() const;

    mutable std::vector<float> samples_;
    mutable int sampleColumns_ = 0;
    mutable int sampleRows_ = 0;
    mutable std::shared_ptr<const MeshData> mesh_;
};

}  // namespace gp
