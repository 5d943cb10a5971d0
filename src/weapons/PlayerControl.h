#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class OrientationControls;

// Gives one transform the device's whole orientation, roll included, as it is.
class PlayerControl : public Component {
  public:
    OrientationControls* controls = nullptr;
    Transform* someTransform = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
