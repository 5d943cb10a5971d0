#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

namespace gp {

class GameObject;
class Prefab;
class World;

// Lends instances of templates to the battle and takes them back for reuse, so that a
// battle allocates nothing in its steady state. An instance keeps whatever its spawn
// hooks do not reset.
class ObjectPool {
  public:
    explicit ObjectPool(World& world) : world_(world) {}

    // An active instance at the pose; its OnSpawned hooks run inside the call.
    static GameObject* Spawn(Prefab* prefab, const glm::vec3& position, const glm::quat& rotation);
    // Runs OnDespawned and keeps the instance. Nothing happens for an instance already in
    // the pool; an object the pool did not make is destroyed.
    static void Despawn(GameObject* object);
    // A new instance that the pool did not make, at the pose, with its OnSpawned hooks run
    // inside the call like a spawned one: its lifetime routine ends it through Despawn, which
    // destroys it. For what the game creates anew instead of spawning.
    static GameObject* Instantiate(Prefab* prefab, const glm::vec3& position, const glm::quat& rotation);

    GameObject* SpawnInstance(Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
    GameObject* InstantiateInstance(Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
    void DespawnInstance(GameObject* object);
    // Makes instances ahead of need, so that the first spawns find them ready.
    void Prewarm(Prefab& prefab, int count);
    std::size_t AvailableCount(const Prefab& prefab) const;
    // Instances the pool has made that still exist, lent or waiting.
    std::size_t InstanceCount() const { return instances_; }
    // Forgets every instance (the scene that held them is going away).
    void Clear();
    // An instance is being destroyed: it must not be lent again.
    void Forget(GameObject* object);

  private:
    GameObject* MakeInstance(Prefab& prefab);
    static void NotifySpawned(GameObject* object);
    static void NotifyDespawned(GameObject* object);

    World& world_;
    std::unordered_map<const Prefab*, std::vector<GameObject*>> available_;
    std::size_t instances_ = 0;
};

}  // namespace gp
