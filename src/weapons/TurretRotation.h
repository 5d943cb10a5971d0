#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class OrientationControls;

// Turns the turret about the vertical by the device's heading, and the gun and both cameras
// by heading and pitch. Roll is left out, so the view stays level however the device is held.
class TurretRotation : public Component {
  public:
    OrientationControls* controls = nullptr;
    Transform* playerCamera = nullptr;
    Transform* gunCamera = nullptr;
    Transform* turret = nullptr;
    Transform* gun = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
