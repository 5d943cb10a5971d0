#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace gp {

class GameObject;

// One life of an instance: from its spawn to its next return to the pool. A routine that
// ends a life holds the life it started in, so that finishing in a later life (the object
// was returned early and lent again) it leaves that later life alone.
class PoolLife {
  public:
    PoolLife() = default;
    // The life that the object is in now: that of the pool's instance it belongs to (itself,
    // or its nearest ancestor that the pool made; itself when none was).
    static PoolLife Of(GameObject* object);

    // Still that life: neither returned nor destroyed since.
    bool current() const;
    // Returns that instance to the pool (or destroys it, when the pool did not make it), if it
    // is still in that life.
    void End() const;
    GameObject* instance() const { return object_.get(); }

  private:
    Ref<GameObject> object_;
    std::uint64_t spawn_ = 0;
};

// Waits `seconds` of game time, then ends `life` (when it is still the current one): the
// lifetime routine of a projectile, a wreck or a body.
Routine EndLifeAfter(PoolLife life, float seconds);

}  // namespace gp
