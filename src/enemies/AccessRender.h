#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Switches off the renderer's first optional pass (the list in project.json) when its scene
// starts, for the rest of the run.
class AccessRender : public Component {
  public:
    void Validate(Problems& problems) const override;
    void Start() override;
};

}  // namespace gp
