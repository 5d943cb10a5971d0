#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"
#include "platform/render/TerrainMesh.h"

namespace gp {

void MeshRenderer::Validate(Problems& p) const {
    if (mesh == MeshShape::Terrain && !GetComponent<TerrainMesh>())
        p.Error("mesh", "\"terrain\" needs a TerrainMesh component on the same object");
}

void MeshRenderer::OnEnable() {
    world().GetOrAddSystem<RenderScene>().renderers.Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* scene = world().GetSystem<RenderScene>()) scene->renderers.Remove(this);
}

std::shared_ptr<const MeshData> MeshRenderer::meshData() const {
    if (mesh != MeshShape::Terrain) return GeneratedMesh(mesh);
    const TerrainMesh* terrain = GetComponent<TerrainMesh>();
    return terrain ? terrain->mesh() : nullptr;
}

}  // namespace gp
