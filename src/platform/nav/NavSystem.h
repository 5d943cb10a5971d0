#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/nav/NavLayerFile.h"

namespace gp {

class World;
class NavMeshSurface;
class NavMeshAgent;
class NavMeshObstacle;

// The navigation mesh of one World (Recast tiles in a Detour tile cache, so obstacles can
// carve) and the crowd that moves its agents after Update: it steers them at most 20 times a
// second, and their objects follow every frame.
class NavSystem : public EngineSystem {
  public:
    explicit NavSystem(World& world);
    ~NavSystem() override;

    void AfterUpdate(float dt) override;

    // Builds from world-space triangles; false (and no mesh) when there are none.
    bool Build(const NavMeshSurface& surface, const std::vector<glm::vec3>& vertices,
               const std::vector<int>& indices);
    void Clear(const NavMeshSurface* surface);
    bool hasMesh() const;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);

    // The point on the mesh nearest `p` within a few metres.
    bool NearestPoint(const glm::vec3& p, glm::vec3& onMesh) const;
    // Crowd access for the agent component.
    bool Place(NavMeshAgent* a);
    bool RequestTarget(NavMeshAgent* a, const glm::vec3& target);
    void ResetTarget(NavMeshAgent* a);
    bool TargetValid(const NavMeshAgent* a) const;
    bool TargetPending(const NavMeshAgent* a) const;
    float Remaining(const NavMeshAgent* a) const;
    glm::vec3 Velocity(const NavMeshAgent* a) const;
    void SetVelocity(NavMeshAgent* a, const glm::vec3& v);
    glm::vec3 DesiredVelocity(const NavMeshAgent* a) const;
    glm::vec3 Position(const NavMeshAgent* a) const;
    void SetPosition(NavMeshAgent* a, const glm::vec3& p);

  private:
    // Takes every agent out of the crowd and forgets the mesh and its carvings.
    void DropMesh();
    struct Mesh;
    void Join(NavMeshAgent* a);
    void Leave(NavMeshAgent* a);
    void UpdateObstacles();
    void PushParams(NavMeshAgent* a);
    // Puts the objects where the crowd has their agents, carried on by their velocities for the
    // time since the crowd's last step; `crowdStepped` when it stepped this frame.
    void MoveObjects(float dt, bool crowdStepped);

    // What the last build rasterized and the tile layers it made, in the order it added them:
    // a scene loaded again (a retry, the next battle) gets the same ground, and its mesh is
    // then put together from these without rasterizing the ground again. The world's cache
    // folder keeps them for the next run (see NavLayerFile).
    struct Layers {
        std::vector<float> settings;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        std::vector<NavTile> tiles;
    };
    static std::vector<float> SettingsOf(const NavMeshSurface& s);
    // The tile's layers into the mesh's tile cache, and its mesh tiles into the navigation mesh:
    // those kept of a former build, else made from the layers (`meshMade`) and kept in `tile`;
    // how many layers went in.
    static int AddTileLayers(Mesh& mesh, NavTile& tile, bool& meshMade);
    // The mesh tiles kept of a former build into the navigation mesh; false (and none of them
    // left in) when there are none or the mesh refuses one.
    static bool AddMeshTiles(Mesh& mesh, const NavTile& tile);

    World& world_;
    Layers lastLayers_;
    std::unique_ptr<Mesh> mesh_;
    const NavMeshSurface* builtBy_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::uint32_t crowdUpdates_ = 0;
    float sinceCrowdStep_ = 0.0f;
    bool targetRequested_ = false;  // since the crowd's last step
};

}  // namespace gp
