/*
 * Pins one life by pairing a reference to the instance with its spawn count, and ends it only
 * while both still hold.
 */
#include "platform/pool/PoolLife.h"

#include "platform/core/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

PoolLife PoolLife::Of(GameObject* object) {
    PoolLife life;
    for (GameObject* g = object; g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (g->pooledFrom()) {
            object = g;
            break;
        }
    life.object_.reset(object);
    life.spawn_ = object ? object->spawnCount_ : 0;
    return life;
}

bool PoolLife::current() const {
    const GameObject* g = object_.get();
    // A life taken at count 3 is over once the object is lent again at 4.
    return g && !g->isDestroyed() && !g->inPool_ && g->spawnCount_ == spawn_;
}

void PoolLife::End() const {
    if (current()) ObjectPool::Despawn(object_.get());
}

// `life` is passed by value, so the routine keeps its own copy across the wait.
Routine EndLifeAfter(PoolLife life, float seconds) {
    co_await Wait(seconds);
    life.End();
}

}  // namespace gp
