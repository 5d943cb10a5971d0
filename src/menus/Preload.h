#pragma once

#include "platform/core/Component.h"

namespace gp {

// The start-up scene's only script: moves on to the main menu at once.
class Preload : public Component {
  public:
    void Start() override;
};

}  // namespace gp
