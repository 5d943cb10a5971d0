#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProjectSettings.h"

namespace gp {

class RoutineRunner;
class Scheduler;
class ObjectPool;
class PrefabLibrary;
class Assets;
class SceneBuild;
class SaveStore;

// A loaded scene: the active one, or the one whose objects survive scene loads.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// Progress of an asynchronous scene load, 0 to 1 over several frames.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
};

struct WorldOptions {
    std::filesystem::path dataRoot;  // folder holding project.json, scenes/ and prefabs/
    std::uint64_t seed = 1;
    ProjectSettings project;
    std::filesystem::path savePath;  // the save store's file; the default place when empty
    // Where the world keeps what it may build again at will, to start faster the next time (the
    // navigation mesh's tiles); nothing is kept when empty.
    std::filesystem::path cacheFolder;
};

// Owns the scenes, the per-phase lists, time, the routines, the pool and the back ends,
// and runs the frame. One world runs at a time; the engine's static helpers reach it.
class World {
  public:
    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }
    static World& Current();

    // One frame of `unscaledDelta` seconds (clamped to Time::maximumDeltaTime).
    void Frame(float unscaledDelta);
    // One headless frame: a fixed delta of 1 / target frame rate.
    void Step();

    // A new empty object in the active scene, live at once.
    GameObject* CreateObject(std::string name);
    // A new object for the data loader; lifecycle hooks wait for Introduce.
    GameObject* CreateUnintroduced(std::string name, Scene* scene);
    // Makes a built tree part of the running world: Awake and OnEnable as it is active.
    void Introduce(GameObject* root);
    // Deletes a built tree that never became part of the world (no hooks run).
    void DiscardUnintroduced(GameObject* root);
    void Destroy(GameObject* object, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    // Scene loading by name (data/scenes/NAME.json). The synchronous load replaces the
    // active scene at the end of the frame; the asynchronous one over the next frames.
    void LoadScene(std::string name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    // Loads a scene file into the active scene at once (start-up and tests).
    bool LoadSceneNow(const std::string& name);

    // Every object of the world in creation order (destroyed slots are skipped by finds).
    const std::vector<GameObject*>& objects() const { return objects_; }
    // Rises whenever an object is deleted, renamed or retagged, or the list above closes its
    // gaps. While it holds, what was learnt about objects() by name and tag still stands and
    // new objects only join its end.
    std::uint64_t identitySerial() const { return identitySerial_; }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view path) const;

    RoutineRunner& componentRoutines() { return *componentRoutines_; }
    Scheduler& scheduler() { return *scheduler_; }
    ObjectPool& pool() { return *pool_; }
    PrefabLibrary& prefabs() { return *prefabs_; }
    Assets& assets() { return *assets_; }
    // The player's save file, opened on first use.
    SaveStore& saveStore();
    const ProjectSettings& project() const { return options_.project; }
    // For the few settings a scene changes for the rest of the run (the renderer's optional passes).
    ProjectSettings& project() { return options_.project; }
    const std::filesystem::path& dataRoot() const { return options_.dataRoot; }
    const std::filesystem::path& cacheFolder() const { return options_.cacheFolder; }

    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        const std::size_t slot = SystemSlot<T>();
        if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    // The system of a kind, made on first use (by the first component that needs it).
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return *s;
        return AddSystem<T>(*this);
    }
    template <class T>
    T* GetSystem() const {
        const std::size_t slot = SystemSlot<T>();
        return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
    }

    // Components that walk a phase right now (for tests and the debug overlay).
    std::size_t PhaseCount(Phase phase) const;

    // Rises whenever the world hands control to game code (a hook, a routine, a message) or
    // something changes activation: what was read from the scene at one value may still be
    // taken as true while it holds.
    std::uint64_t hookSerial() const { return hookSerial_; }

  private:
    friend class GameObject;
    friend class Component;

    void ComponentBecameActive(Component* c);
    void ComponentBecameInactive(Component* c);
    void AddToPhases(Component* c);
    void RemoveFromPhases(Component* c);
    void WalkPhase(int index, void (Component::*hook)());
    void CompactPhase(int index);
    void RunStarts();
    void FixedSteps(float scaledDelta);
    void EndOfFrame();
    void DestroyNow(GameObject* root);
    void DestroyScene(Scene* scene);
    void AdvanceSceneLoads();
    void ActivateBuiltScene(SceneBuild& build);
    void DeleteTree(GameObject* root);
    void Register(std::unique_ptr<GameObject> object);
    // By index: a hook may add a system (the first component that needs one).
    template <class F>
    void ForEachSystem(F&& f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            ++hookSerial_;
            f(*systems_[i]);
        }
    }
    void CompactObjects();
    void SetSceneOfTree(GameObject* root, Scene* scene);

    static inline World* current_ = nullptr;

    WorldOptions options_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t identitySerial_ = 0;
    bool objectsDirty_ = false;

    std::array<std::vector<Component*>, 3> phases_;
    std::array<bool, 3> phaseDirty_{};
    std::array<int, 3> walking_{};
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;

    std::vector<Ref<GameObject>> pendingDestroy_;
    struct DelayedDestroy {
        double at;
        Ref<GameObject> object;
    };
    std::vector<DelayedDestroy> delayedDestroy_;

    float fixedAccumulator_ = 0.0f;
    std::uint64_t hookSerial_ = 0;

    std::unique_ptr<RoutineRunner> componentRoutines_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ObjectPool> pool_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<SaveStore> saveStore_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // By a number each kind of system draws once per process: components look their
    // systems up many times a frame.
    std::vector<EngineSystem*> systemBySlot_;
    static inline std::size_t systemSlots_ = 0;
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = systemSlots_++;
        return slot;
    }

    std::string pendingSceneLoad_;
    struct AsyncLoad;
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
    bool tearingDown_ = false;
};

// The engine's static helpers, acting on the running world.
void Destroy(GameObject* object, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* object);

struct SceneManager {
    static void LoadScene(std::string name) { World::Current().LoadScene(std::move(name)); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name) {
        return World::Current().LoadSceneAsync(std::move(name));
    }
    static const std::string& ActiveSceneName() { return World::Current().activeScene()->name(); }
};

// Finds the first active component of a type in the running world, in creation order.
template <class T>
T* FindObjectOfType() {
    for (GameObject* g : World::Current().objects())
        if (g && g->activeInHierarchy() && !g->isDestroyed())
            if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace gp
