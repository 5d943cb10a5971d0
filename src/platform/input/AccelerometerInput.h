#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class OrientationControls;

// Steers the orientation controls by tilting the device while its object is active: tilt
// sideways turns the heading, tilt forward or back moves the pitch, each at a rate that
// grows with the tilt. On a desktop the arrow keys or a game pad's stick stand in for the
// tilt (unless the stand-ins are off).
class AccelerometerInput : public Component {
  public:
    // The controls fed; the nearest ones above this object when not set.
    OrientationControls* controls = nullptr;
    // Degrees per second at full tilt.
    float headingSpeed = 90.0f;
    float pitchSpeed = 60.0f;
    // Device tilt (degrees) that gives the full rate, and the tilt (0 to 1 of it) ignored.
    float fullTilt = 30.0f;
    float deadZone = 0.1f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void Update() override;

  private:
    // Tilt to each side, 1 at full tilt; a real device also reports its roll meanwhile.
    glm::vec2 Tilt();
};

}  // namespace gp
