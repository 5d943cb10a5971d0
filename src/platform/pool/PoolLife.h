#pragma once

#include <cstdint>

#include "platform/core/Object.h"

namespace gp {

class GameObject;

// One life of an instance: from its spawn to its next return to the pool. A routine that
// ends a life holds the life it started in, so that finishing in a later life (the object
// was returned early and lent again) it leaves that later life alone.
class PoolLife {
  public:
    PoolLife() = default;
    // The life the object is in now.
    static PoolLife Of(GameObject* object);

    // Still that life: neither returned nor destroyed since.
    bool current() const;
    // Returns the object to the pool (or destroys one the pool did not make), when still that life.
    void End() const;

  private:
    Ref<GameObject> object_;
    std::uint64_t spawn_ = 0;
};

}  // namespace gp
