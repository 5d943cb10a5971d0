/*
 * Gathers the triangles of static colliders in the surface's scene and hands them to NavSystem,
 * which builds the mesh. Start makes the first build, enabling again makes later ones, and
 * disabling clears the mesh if this surface built it.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

namespace {

// Colliders with no body above them, on the mask's layers, in the surface's scene.
template <class Visit>
void ForEachGround(const GameObject& self, std::uint32_t mask, Visit visit) {
    for (GameObject* g : self.world().objects()) {
        // Bit n of the mask stands for layer n, so layer 3 passes when bit 3 is set.
        if (!g || g->isDestroyed() || g->scene() != self.scene() || !((mask >> g->layer()) & 1u)) continue;
        for (Collider* c : g->GetComponents<Collider>())
            if (c->enabled() && !g->GetComponentInParent<Rigidbody>()) visit(*c);
    }
}

}  // namespace

void NavMeshSurface::describe(Fields& f) {
    f("layers", layers);
    f("agentRadius", agentRadius);
    f("agentHeight", agentHeight);
    f("agentMaxClimb", agentMaxClimb);
    f("agentMaxSlope", agentMaxSlope);
    f("cellSize", cellSize);
    f("cellHeight", cellHeight);
    f("tileSize", tileSize);
    f("maxObstacles", maxObstacles);
}

std::uint32_t NavMeshSurface::LayerMask() const {
    if (layers.empty()) return 0xFFFFFFFFu;
    // Layers 3 and 5 give 8 | 32 = 40. A name that the project does not know adds no bit, so a
    // list of unknown names alone gives 0 and matches no ground.
    std::uint32_t mask = 0;
    for (const std::string& name : layers)
        if (auto index = world().project().LayerIndex(name)) mask |= 1u << *index;
    return mask;
}

void NavMeshSurface::Validate(Problems& problems) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!world().project().LayerIndex(layers[i]))
            problems.Error("layers/" + std::to_string(i),
                           "expected a layer named in project.json, found \"" + layers[i] + "\"");
    if (!(agentRadius > 0.0f)) problems.Error("agentRadius", "expected a radius above 0");
    if (!(agentHeight > 0.0f)) problems.Error("agentHeight", "expected a height above 0");
    if (!(cellSize > 0.0f)) problems.Error("cellSize", "expected a size above 0");
    if (!(cellHeight > 0.0f)) problems.Error("cellHeight", "expected a size above 0");
    // Detour's tile cache stores cell coordinates within a tile as bytes, hence the upper limit.
    if (tileSize < 16 || tileSize > 255) problems.Error("tileSize", "expected 16 to 255 cells");
    bool ground = false;
    // Objects that are inactive count here, while BuildNavMesh takes only those active in the
    // hierarchy at the time it runs.
    ForEachGround(*gameObject(), LayerMask(), [&](const Collider&) { ground = true; });
    if (!ground) problems.Error("layers", "no static collider on these layers to build a navigation mesh on");
}

void NavMeshSurface::Start() {
    // Until this is set OnEnable builds nothing, so the first enabling leaves the build to Start.
    started_ = true;
    BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
    // Disabling takes the mesh away; enabled again after its start, the surface builds anew.
    if (started_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    world().GetOrAddSystem<NavSystem>().Clear(this);
}

bool NavMeshSurface::BuildNavMesh() {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    ForEachGround(*gameObject(), LayerMask(), [&](const Collider& c) {
        if (c.gameObject()->activeInHierarchy()) c.AppendTriangles(vertices, indices);
    });
    // Build drops the previous mesh before it tries, so after a failure there is none to walk on.
    if (world().GetOrAddSystem<NavSystem>().Build(*this, vertices, indices)) return true;
    Debug::LogError("NavMeshSurface on \"" + gameObject()->name() +
                    "\": no walkable ground among the static colliders of its layers");
    return false;
}

}  // namespace gp
