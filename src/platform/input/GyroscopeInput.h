#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class OrientationControls;

// Turns the orientation controls by the device's gyroscope while its object is active.
// Without a gyroscope, on a desktop, relative mouse motion stands in for it (unless the
// stand-ins are off). The controls' gyroscope amplifiers scale either.
class GyroscopeInput : public Component {
  public:
    // The controls fed; the nearest ones above this object when not set.
    OrientationControls* controls = nullptr;
    // Degrees of turn per pixel of mouse motion.
    float degreesPerPixel = 0.15f;
    // Windowed runs: the mouse turns the view only while its right button is held (and the
    // cursor is grabbed meanwhile), so it stays free for the buttons otherwise.
    bool holdToLook = true;

    void describe(Fields& f);
    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace gp
