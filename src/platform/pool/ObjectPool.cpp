/*
 * Keeps a list of inactive instances for each template and lends them out again. The static calls
 * pass on to the current world's pool. Spawning takes a waiting instance or builds one, poses it,
 * activates it and then runs the spawn hooks; despawning runs its hooks first, then deactivates
 * and lists the instance. `inPool_` marks an instance as returned, and `spawnCount_` tells one
 * loan from the next.
 */
#include "platform/pool/ObjectPool.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/data/Prefab.h"

namespace gp {

GameObject* ObjectPool::Spawn(Prefab* prefab, const glm::vec3& position, const glm::quat& rotation) {
    if (!prefab) {
        Debug::LogError("ObjectPool::Spawn: no template given");
        return nullptr;
    }
    return World::Current().pool().SpawnInstance(*prefab, position, rotation);
}

GameObject* ObjectPool::Instantiate(Prefab* prefab, const glm::vec3& position, const glm::quat& rotation) {
    if (!prefab) {
        Debug::LogError("ObjectPool::Instantiate: no template given");
        return nullptr;
    }
    return World::Current().pool().InstantiateInstance(*prefab, position, rotation);
}

void ObjectPool::Despawn(GameObject* object) {
    if (object) World::Current().pool().DespawnInstance(object);
}

GameObject* ObjectPool::MakeInstance(Prefab& prefab) {
    GameObject* g = prefab.Build(world_, world_.activeScene());
    if (!g) return nullptr;
    g->pooledFrom_ = &prefab;
    ++instances_;
    g->activeSelf_ = false;  // introduced inactive: Awake waits for the first spawn
    world_.Introduce(g);
    return g;
}

GameObject* ObjectPool::SpawnInstance(Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
    GameObject* g = nullptr;
    auto& list = available_[&prefab];
    if (!list.empty()) {
        // The last one returned is the first lent, which takes it off the end without shifting the
        // rest.
        g = list.back();
        list.pop_back();
    } else {
        g = MakeInstance(prefab);
        if (!g) return nullptr;
    }
    g->inPool_ = false;
    // Raised before the hooks run, so a PoolLife taken in OnSpawned belongs to this new life.
    ++g->spawnCount_;
    // Posed while still inactive, so that whatever activation runs finds the object in place.
    g->transform()->SetPositionAndRotation(position, rotation);
    g->SetActive(true);
    NotifySpawned(g);
    return g;
}

// Leaves `pooledFrom_` unset and `instances_` alone, which is how DespawnInstance knows to destroy
// the object.
GameObject* ObjectPool::InstantiateInstance(Prefab& prefab, const glm::vec3& position,
                                            const glm::quat& rotation) {
    GameObject* g = prefab.Build(world_, world_.activeScene());
    if (!g) return nullptr;
    g->activeSelf_ = false;  // placed before it wakes, as a spawned instance is
    world_.Introduce(g);
    ++g->spawnCount_;
    g->transform()->SetPositionAndRotation(position, rotation);
    g->SetActive(true);
    NotifySpawned(g);
    return g;
}

void ObjectPool::DespawnInstance(GameObject* object) {
    if (object->inPool_ || object->isDestroyed()) return;
    if (!object->pooledFrom_) {
        world_.Destroy(object);
        return;
    }
    // Set before the hooks, so a hook that despawns the same object again returns at the first
    // test.
    object->inPool_ = true;
    // Must come before deactivation, since the walk skips inactive objects.
    NotifyDespawned(object);
    object->SetActive(false);
    // Whatever it was attached to may go away; pooled instances wait at the root.
    if (object->transform()->parent()) object->transform()->SetParent(nullptr, true);
    available_[object->pooledFrom_].push_back(object);
}

void ObjectPool::Prewarm(Prefab& prefab, int count) {
    auto& list = available_[&prefab];
    for (int i = 0; i < count; ++i) {
        GameObject* g = MakeInstance(prefab);
        // A failed build ends the loop; those already made stay ready.
        if (!g) return;
        g->inPool_ = true;
        list.push_back(g);
    }
}

std::size_t ObjectPool::AvailableCount(const Prefab& prefab) const {
    auto it = available_.find(&prefab);
    return it == available_.end() ? 0 : it->second.size();
}

void ObjectPool::Clear() {
    // `instances_` stays as it is: Forget lowers it for each instance destroyed.
    available_.clear();
}

void ObjectPool::Forget(GameObject* object) {
    if (!object->pooledFrom_) return;
    --instances_;
    // A lent instance is in no list, so there is nothing to take out.
    if (!object->inPool_) return;
    auto it = available_.find(object->pooledFrom_);
    if (it != available_.end()) std::erase(it->second, object);
}

static void ForEachLiveComponent(GameObject* g, void (Component::*hook)()) {
    if (!g->activeInHierarchy()) return;
    const auto& comps = g->components();
    // Goes by index and rereads the size, because a hook that adds a component could invalidate
    // iterators.
    for (std::size_t i = 0; i < comps.size(); ++i)
        (comps[i].get()->*hook)();
    const auto& children = g->transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        ForEachLiveComponent(children[i]->gameObject(), hook);
}

void ObjectPool::NotifySpawned(GameObject* object) {
    ForEachLiveComponent(object, &Component::OnSpawned);
}
void ObjectPool::NotifyDespawned(GameObject* object) {
    ForEachLiveComponent(object, &Component::OnDespawned);
}

}  // namespace gp
