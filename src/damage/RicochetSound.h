#pragma once

#include "platform/core/Component.h"

namespace gp {

// The one-shot sound of a bullet striking metal: it plays from its own audio source and
// goes back to the pool after `duration` seconds.
class RicochetSound : public Component {
  public:
    int duration = 1;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;

    Routine _ReturnAfter();
};

}  // namespace gp
