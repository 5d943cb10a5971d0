#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class GameObject;

// Marks the aiming scheme the progress record holds, so the player sees which one is chosen.
class ControlSchemeMarks : public Component {
  public:
    GameObject* gyroscopeMark = nullptr;
    GameObject* accelerometerMark = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
