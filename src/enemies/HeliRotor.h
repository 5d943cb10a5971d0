#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Spins a helicopter's rotor one turn a second: the main rotor about its own up axis, the
// tail rotor about its own right axis.
class HeliRotor : public Component {
  public:
    static constexpr float kDegreesPerSecond = 360.0f;

    bool isRotor = true;

    void describe(Fields& f) { f("isRotor", isRotor); }
    void Update() override;
};

}  // namespace gp
