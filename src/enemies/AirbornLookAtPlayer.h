#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Keeps its object facing `player` between `LookAt` and `StopLooking` (bound in the scene).
class AirbornLookAtPlayer : public Component {
  public:
    Transform* player = nullptr;
    bool lookinAt = false;

    void describe(Fields& f) {
        f("player", player);
        f("lookinAt", lookinAt);
        f.action("LookAt", &AirbornLookAtPlayer::LookAt);
        f.action("StopLooking", &AirbornLookAtPlayer::StopLooking);
    }
    void Update() override;

    void LookAt() { lookinAt = true; }
    void StopLooking() { lookinAt = false; }
};

}  // namespace gp
