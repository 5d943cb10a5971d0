#pragma once

#include "platform/core/Component.h"

namespace gp {

// The lifetime of an effect or other object that nothing else ends: it leaves play `seconds`
// after each spawn (back to the pool, or destroyed when it was created anew). Its routine
// is the object's own, so stopping the battle's timed routines leaves no effect behind.
class DespawnAfter : public Component {
  public:
    float seconds = 2.0f;

    void describe(Fields& f) { f("seconds", seconds); }
    void Validate(Problems& problems) const override {
        if (!(seconds > 0.0f)) problems.Error("seconds", "must be above 0");
    }
    void OnSpawned() override;

  private:
    Routine _Despawn();
};

}  // namespace gp
