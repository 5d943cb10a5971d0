#pragma once

#include "platform/core/Component.h"

namespace gp {

class Rigidbody;

// A supply crate under its parachute (the template's root; the crate is its child): it
// drifts down until ground on the landing layer is near, then lets the crate fall free and
// is gone 2 seconds later. A bullet that hits the crate, falling or lying, refills a launcher.
class ParachuteCrate : public Component {
  public:
    int speed = 5;                   // descent under the canopy, units per second
    float deploymentHeight = 10.0f;  // the ground probe's length, from 4 units above
    Rigidbody* myBody = nullptr;
    Rigidbody* crateBody = nullptr;
    bool falling = true;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void Update() override;

  private:
    void Release();
};

}  // namespace gp
