#pragma once

#include "platform/core/Component.h"

namespace gp {

// Keeps an object facing the main camera; its scale is mirrored in x so that what faces the
// camera reads the right way round.
class LookAtCamera : public Component {
  public:
    void Start() override;
    void Update() override;
};

}  // namespace gp
