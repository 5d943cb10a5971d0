/*
 * Registers enabled renderers with the world's RenderScene and supplies their triangles. The
 * cached full-detail mesh gives the box for the view test, while MeshFor picks a cut by size on
 * screen.
 */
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

bool MeshRenderer::MayBeSeenIn(const Frustum& view) const {
    const MeshData* data = meshData().get();
    // The box is moved into world space before the test.
    return data && view.MaySee(data->bounds.Transformed(transform()->localToWorldMatrix()));
}

const std::shared_ptr<const MeshData>& MeshRenderer::meshData() const {
    // Looked up again only when the shape changes: the renderer asks every frame.
    if (!data_ || dataShape_ != mesh) {
        dataShape_ = mesh;
        const TerrainMesh* terrain = mesh == MeshShape::Terrain ? GetComponent<TerrainMesh>() : nullptr;
        // A terrain without its component leaves data_ null, so the next call looks again.
        data_ = mesh != MeshShape::Terrain ? GeneratedMesh(mesh) : terrain ? terrain->mesh() : nullptr;
    }
    return data_;
}

const std::shared_ptr<const MeshData>& MeshRenderer::MeshFor(float pixelsAcross) const {
    // Generated cuts are shared, so data_ is not needed here; at 10 pixels DetailFor gives Coarse.
    return mesh == MeshShape::Terrain ? meshData() : GeneratedMesh(mesh, DetailFor(pixelsAcross));
}

}  // namespace gp
