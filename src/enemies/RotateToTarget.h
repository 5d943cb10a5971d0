#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Turns its object toward `target`'s rotation at `speed` degrees a second between
// `StartRotating` and `EndRotating` (bound in the scene, for instance to a waypoint).
class RotateToTarget : public Component {
  public:
    Transform* target = nullptr;
    float speed = 0.0f;  // degrees per second
    bool isRotating = false;

    void describe(Fields& f) {
        f("target", target);
        f("speed", speed);
        f("isRotating", isRotating);
        f.action("StartRotating", &RotateToTarget::StartRotating);
        f.action("EndRotating", &RotateToTarget::EndRotating);
    }
    void Validate(Problems& problems) const override;
    void Update() override;

    void StartRotating() { isRotating = true; }
    void EndRotating() { isRotating = false; }
};

}  // namespace gp
