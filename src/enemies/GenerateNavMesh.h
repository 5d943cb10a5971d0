#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshSurface.h"

namespace gp {

// Builds `surface`'s navigation mesh when the scene starts, over the geometry there is then.
class GenerateNavMesh : public Component {
  public:
    NavMeshSurface* surface = nullptr;

    void describe(Fields& f) { f("surface", surface); }
    void Validate(Problems& problems) const override;
    void Start() override;
};

}  // namespace gp
