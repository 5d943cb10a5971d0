#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"

namespace gp {

// lit: the sun, ambient and point lights shade it; unlit: its flat colour; emissive: its flat
// colour that fog does not dim (lamps, flashes, tracers).
enum class MaterialKind { Lit, Unlit, Emissive };
template <>
struct EnumNames<MaterialKind> {
    static constexpr std::pair<MaterialKind, const char*> values[] = {
        {MaterialKind::Lit, "lit"}, {MaterialKind::Unlit, "unlit"}, {MaterialKind::Emissive, "emissive"}};
};

// Draws a generated mesh (or the object's terrain) in one colour and material. The object's
// layer decides which cameras see it.
class MeshRenderer : public Component {
  public:
    MeshShape mesh = MeshShape::Box;
    MaterialKind material = MaterialKind::Lit;
    Color color = Color::White();

    void describe(Fields& f) {
        f("mesh", mesh);
        f("material", material);
        f("color", color);
    }
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;

    // The triangles drawn; for a terrain, those of the object's TerrainMesh.
    const std::shared_ptr<const MeshData>& meshData() const;
    // What to draw when the mesh's box spans `pixelsAcross` on the screen: the shape cut no
    // finer than that needs (see DetailFor); the terrain itself for a terrain.
    const std::shared_ptr<const MeshData>& MeshFor(float pixelsAcross) const;
    // False when the mesh lies wholly out of the view (or there is none).
    bool MayBeSeenIn(const Frustum& view) const;

  private:
    mutable std::shared_ptr<const MeshData> data_;
    mutable MeshShape dataShape_ = MeshShape::Box;
};

}  // namespace gp
