#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Routine;

// Gives each life of an object a length: `seconds` after it is spawned (or instantiated) it
// returns to the pool. A return before then ends the wait, so it never cuts a later life short.
class DespawnAfter : public Component {
  public:
    float seconds = 0.0f;

    void describe(Fields& f) { f("seconds", seconds); }
    void Validate(Problems& problems) const override;
    void OnSpawned() override;

  private:
    Routine _Despawn();
};

}  // namespace gp
