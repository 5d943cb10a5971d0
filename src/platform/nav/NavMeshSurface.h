#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace gp {

class Fields;

// Builds the scene's navigation mesh at start from the static colliders on `layers` (every
// layer when empty). Agents and carving obstacles use the mesh of the latest surface built.
class NavMeshSurface : public Component {
  public:
    std::vector<std::string> layers;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    int tileSize = 48;  // cells along a tile's side
    int maxObstacles = 128;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds (again) from the colliders in the world now; false when there is nothing to build on.
    bool BuildNavMesh();
    // The layer mask of `layers` (unknown names are left out).
    std::uint32_t LayerMask() const;

  private:
    bool started_ = false;
};

}  // namespace gp
