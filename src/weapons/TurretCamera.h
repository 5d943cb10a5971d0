#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class AutomaticGunScriptZarn;
class Camera;
class OrientationControls;

// Makes the gyroscope aim finer while the gun's aim toggle is on: the narrower the main
// camera's zoom, the smaller the amplifier it sets on the controls.
class TurretCamera : public Component {
  public:
    OrientationControls* controls = nullptr;
    Camera* mainCamera = nullptr;
    AnimationCurve gyroAmplifierCurve;
    AutomaticGunScriptZarn* automaticGunScriptZarn = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;
    void Update() override;
};

}  // namespace gp
