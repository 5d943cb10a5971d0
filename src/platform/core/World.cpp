/*
 * Runs the one game world: it owns the objects, calls the component hooks and advances the game
 * frame by frame. Frame goes from scene loads and input through fixed steps, Starts, Update,
 * routines and LateUpdate to animation and drawing, and EndOfFrame then carries out what was put
 * off. Destroy and LoadScene only queue their work, because hooks call them while lists are being
 * walked. For the same reason a removed component or object leaves a null slot, which is closed up
 * later.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneBuild.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"
#include "platform/store/SaveStore.h"

namespace gp {

// A scene load spread over frames: stage 0 reads, stage 1 builds and stage 2 swaps the scene in.
// The operation is shared with the caller, who can still read it after this record is gone.
struct World::AsyncLoad {
    std::unique_ptr<SceneBuild> build;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
};

namespace {
// Lists parents before their children; DeleteTree depends on this order when it walks the list
// backwards.
void CollectTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* c : g->transform()->children())
        CollectTree(c->gameObject(), out);
}
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)) {
    if (current_) {
        Debug::LogError("a second world was created while another runs");
        std::abort();
    }
    current_ = this;
    Time::Reset();
    // Must come after Time::Reset, which sets the step to 0.02.
    Time::fixedDeltaTime = options_.project.fixedTimestep;
    Random::InitState(options_.seed);
    active_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    componentRoutines_ = std::make_unique<RoutineRunner>(true);
    scheduler_ = std::make_unique<Scheduler>();
    pool_ = std::make_unique<ObjectPool>(*this);
    prefabs_ = std::make_unique<PrefabLibrary>(*this);
    assets_ = std::make_unique<Assets>(*this);
}

World::~World() {
    tearingDown_ = true;
    asyncLoads_.clear();
    scheduler_->runner().StopAll();
    componentRoutines_->StopAll();
    // Hooks that run now may make objects of their own: repeat until none are left.
    for (int round = 0; round < 8; ++round) {
        // The limit of eight rounds keeps hooks that go on making objects from holding up the
        // shutdown for ever.
        std::vector<GameObject*> roots;
        for (GameObject* g : objects_)
            if (g && !g->transform()->parent()) roots.push_back(g);
        if (roots.empty()) break;
        for (GameObject* r : roots)
            if (r->alive()) DestroyNow(r);
        scheduler_->runner().StopAll();
        componentRoutines_->StopAll();
        CompactObjects();
    }
    // Objects left over after the last round are freed here without passing through DestroyNow.
    owned_.clear();
    objects_.clear();
    systems_.clear();
    systemBySlot_.clear();
    // Reset only once the objects are gone, since DeleteTree calls into the pool and both routine
    // runners.
    pool_.reset();
    prefabs_.reset();
    assets_.reset();
    saveStore_.reset();
    scheduler_.reset();
    componentRoutines_.reset();
    ClassWideState::ResetAll();
    Time::Reset();
    Application::Reset();
    QualitySettings::Reset();
    Debug::Reset();
    // Cleared last, so that Current still answers while the parts above are torn down.
    current_ = nullptr;
}

// The store is made at the first call; an empty savePath selects the default path.
SaveStore& World::saveStore() {
    if (!saveStore_)
        saveStore_ = std::make_unique<SaveStore>(options_.savePath.empty() ? SaveStore::DefaultPath()
                                                                           : options_.savePath);
    return *saveStore_;
}

World& World::Current() {
    if (!current_) {
        Debug::LogError("no world is running");
        std::abort();
    }
    return *current_;
}

void World::Register(std::unique_ptr<GameObject> object) {
    object->serial_ = nextSerial_++;
    // The slot is the same in owned_ and objects_, so both must grow together. CompactObjects
    // rewrites index_, while serial_ is left as it is.
    object->index_ = owned_.size();
    objects_.push_back(object.get());
    owned_.push_back(std::move(object));
}

// Registers an object but does not activate it; that waits for Introduce. A null scene means the
// active one.
GameObject* World::CreateUnintroduced(std::string name, Scene* scene) {
    auto g = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = g.get();
    raw->scene_ = scene ? scene : active_.get();
    Register(std::move(g));
    return raw;
}

GameObject* World::CreateObject(std::string name) {
    GameObject* g = CreateUnintroduced(std::move(name), active_.get());
    Introduce(g);
    return g;
}

void World::Introduce(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // The whole tree is marked before the root is refreshed, so activation never starts on a
    // half-introduced tree.
    for (GameObject* g : tree)
        g->introduced_ = true;
    const Transform* p = root->transform()->parent();
    root->RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

// Awake runs once in a component's life, OnEnable each time it becomes live, and Start later, from
// RunStarts. A hook may switch the component or its object off again, so the state is checked
// afresh after each call. Only a component that has started enters the phase lists.
void World::ComponentBecameActive(Component* c) {
    ++hookSerial_;
    if (c->destroyed_) return;
    if (!c->awoken_) {
        // Set before the call, so that coming back here from inside Awake does not run it twice.
        c->awoken_ = true;
        c->Awake();
        if (!c->gameObject_->activeInHierarchy()) return;
    }
    if (!c->enabled_ || c->live_) return;
    c->live_ = true;
    c->OnEnable();
    if (!c->live_) return;
    if (c->started_) {
        AddToPhases(c);
    } else if (!c->startPending_) {
        c->startPending_ = true;
        startQueue_.push_back(c);
    }
}

void World::ComponentBecameInactive(Component* c) {
    ++hookSerial_;
    if (!c->live_) return;
    // Cleared before OnDisable runs, so that a nested call from the hook returns at once.
    c->live_ = false;
    RemoveFromPhases(c);
    c->OnDisable();
}

void World::AddToPhases(Component* c) {
    for (int i = 0; i < 3; ++i) {
        // Bit i of phases belongs to list i: Update 0, LateUpdate 1, FixedUpdate 2. A slot of 0 or
        // more means the component is listed already.
        if (!(c->typeInfo_->phases & (1u << i)) || c->phaseSlot_[i] >= 0) continue;
        c->phaseSlot_[i] = static_cast<std::int32_t>(phases_[i].size());
        phases_[i].push_back(c);
    }
}

void World::RemoveFromPhases(Component* c) {
    for (int i = 0; i < 3; ++i) {
        if (c->phaseSlot_[i] < 0) continue;
        // Emptied rather than erased, so that a walk in progress keeps its place and passes over
        // this component.
        phases_[i][static_cast<std::size_t>(c->phaseSlot_[i])] = nullptr;
        c->phaseSlot_[i] = -1;
        phaseDirty_[i] = true;
    }
}

// Closes the gaps and keeps the order: [A, null, B] becomes [A, B], and the slot of B goes from 2
// to 1. It must not run during a walk of the same list, which would then miss entries.
void World::CompactPhase(int index) {
    auto& list = phases_[index];
    std::size_t out = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        Component* c = list[k];
        if (!c) continue;
        c->phaseSlot_[index] = static_cast<std::int32_t>(out);
        list[out++] = c;
    }
    list.resize(out);
    phaseDirty_[index] = false;
}

void World::WalkPhase(int index, void (Component::*hook)()) {
    if (phaseDirty_[index] && walking_[index] == 0) CompactPhase(index);
    ++walking_[index];
    auto& list = phases_[index];
    // The length is taken once, so components added by a hook wait for the next walk. Access is by
    // index because an addition may move the list's storage.
    const std::size_t n = list.size();
    for (std::size_t k = 0; k < n; ++k) {
        Component* c = list[k];
        if (!c) continue;
        // Raised before the hook, so a number kept from an earlier hook no longer matches.
        ++hookSerial_;
        (c->*hook)();
    }
    --walking_[index];
    // Only the outermost walk closes the gaps; a nested one leaves them to it.
    if (phaseDirty_[index] && walking_[index] == 0) CompactPhase(index);
}

std::size_t World::PhaseCount(Phase phase) const {
    const int index = phase == kPhaseUpdate ? 0 : phase == kPhaseLateUpdate ? 1 : 2;
    return static_cast<std::size_t>(std::count_if(phases_[index].begin(), phases_[index].end(),
                                                  [](Component* c) { return c != nullptr; }));
}

void World::RunStarts() {
    while (!startQueue_.empty()) {
        // The batch is empty here, so the swap leaves an empty queue for whatever the Start hooks
        // enable. The outer loop runs those in this same call.
        startBatch_.swap(startQueue_);
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            c->startPending_ = false;
            if (!c->live_ || c->started_) continue;  // disabled first: queued again when enabled
            c->started_ = true;
            ++hookSerial_;
            c->Start();
            // If Start disabled the component, it is not listed now; ComponentBecameActive lists
            // it when it is enabled again, as started_ is set.
            if (c->live_) AddToPhases(c);
        }
        startBatch_.clear();
    }
}

// Spends the frame's time in whole steps and carries the rest over: with a step of 0.02 and
// nothing carried, a delta of 0.05 runs two steps and leaves 0.01.
void World::FixedSteps(float scaledDelta) {
    const float step = Time::fixedDeltaTime;
    fixedAccumulator_ += std::min(scaledDelta, Time::maximumDeltaTime);
    const float frameDelta = Time::deltaTime;
    // The tolerance lets a step run when rounding leaves the sum a hair short. The remainder can
    // then fall just below zero, which is set to zero after the loop.
    while (fixedAccumulator_ >= step - 1e-6f) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = step;
        WalkPhase(2, &Component::FixedUpdate);
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(step); });
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

void World::Frame(float unscaledDelta) {
    // With the default maximum, a stall of 2 seconds counts as 0.1, and a negative delta counts as
    // 0.
    const float dt = std::clamp(unscaledDelta, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::deltaTime = dt * std::max(Time::timeScale, 0.0f);
    // Summed as a double, since a float would lose small deltas in a long run; time is a rounded
    // copy.
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;

    // Done first, so that the objects of a scene activated here take part in this same frame.
    AdvanceSceneLoads();
    ForEachSystem([&](EngineSystem& s) { s.ReadInput(); });
    // Runs before RunStarts, so a component still waiting to start gets its first Update in this
    // frame but its first FixedUpdate in a later one.
    FixedSteps(Time::deltaTime);
    RunStarts();
    WalkPhase(0, &Component::Update);
    ++hookSerial_;
    scheduler_->runner().Tick();
    ++hookSerial_;
    componentRoutines_->Tick();
    ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(Time::deltaTime); });
    WalkPhase(1, &Component::LateUpdate);
    ForEachSystem([&](EngineSystem& s) { s.Animate(Time::deltaTime); });
    ForEachSystem([&](EngineSystem& s) { s.Draw(); });
    EndOfFrame();
}

void World::Step() {
    Frame(1.0f / static_cast<float>(Application::EffectiveFrameRate()));
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_) return;
    // A delayed request does not set destroyRequested_, so the object can still be destroyed
    // sooner; its Ref then reads as empty.
    if (delay > 0.0f) {
        delayedDestroy_.push_back({Time::timeAsDouble + delay, Ref<GameObject>(object)});
        return;
    }
    // Further requests are ignored and the tag searches pass over the object from now on, though
    // it lives until EndOfFrame.
    object->destroyRequested_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Detached first, because DestroyScene removes whole trees and would take the object along
    // with its old parent.
    if (object->transform()->parent()) object->transform()->SetParent(nullptr, true);
    SetSceneOfTree(object, persistent_.get());
}

void World::SetSceneOfTree(GameObject* root, Scene* scene) {
    root->scene_ = scene;
    for (Transform* c : root->transform()->children())
        SetSceneOfTree(c->gameObject(), scene);
}

void World::EndOfFrame() {
    ++hookSerial_;
    if (!delayedDestroy_.empty()) {
        for (auto& d : delayedDestroy_) {
            if (d.at > Time::timeAsDouble) continue;
            if (GameObject* g = d.object.get()) {
                g->destroyRequested_ = true;
                pendingDestroy_.emplace_back(g);
            }
            // An emptied reference marks the entry as handled; the erase below also drops entries
            // whose object died in the meantime.
            d.object.reset();
        }
        std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
    }
    while (!pendingDestroy_.empty()) {
        // Taken out as a batch because hooks may queue more; the loop goes on until no request is
        // left. An object that went with its parent earlier in the batch reads as empty.
        std::vector<Ref<GameObject>> batch;
        batch.swap(pendingDestroy_);
        for (auto& r : batch)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
    ForEachSystem([&](EngineSystem& s) { s.EndOfFrame(); });
    CompactObjects();
    if (!pendingSceneLoad_.empty()) {
        std::string name;
        // Taken out before the load, so that a LoadScene call from a hook during it is kept for
        // the end of the next frame.
        name.swap(pendingSceneLoad_);
        LoadSceneNow(name);
    }
}

// Goes over the tree in passes: all components are switched off, then OnDestroy is called, then
// the memory is freed. Thus the OnDisable calls for the listed tree come before its first
// OnDestroy.
void World::DestroyNow(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* g : tree) {
        g->destroyRequested_ = true;
        // The size is read again on each turn, as a hook may add components.
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            ComponentBecameInactive(g->components_[i].get());
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_) c->OnDestroy();
        }
    }
    DeleteTree(root);
}

// Goes straight to DeleteTree, so no OnDisable or OnDestroy is called.
void World::DiscardUnintroduced(GameObject* root) {
    if (root) DeleteTree(root);
}

void World::DeleteTree(GameObject* root) {
    std::vector<GameObject*> tree;
    // Listed afresh, because hooks run by DestroyNow may have changed the tree.
    CollectTree(root, tree);
    if (root->transform()->parent()) {
        // Detach without the re-parenting side effects: the tree is going away.
        std::erase(root->transform()->parent_->children_, root->transform());
        root->transform()->parent_ = nullptr;
    }
    // The pool, start queue, routine runners and phase lists must let go of the object and its
    // components before the memory is freed.
    for (GameObject* g : tree) {
        if (pool_) pool_->Forget(g);
        for (const auto& c : g->components_) {
            if (c->startPending_) std::erase(startQueue_, c.get());
            if (c->routineCount_ > 0) {
                scheduler_->runner().StopOwnedBy(c.get());
                componentRoutines_->StopOwnedBy(c.get());
            }
            RemoveFromPhases(c.get());
        }
    }
    // Children first, so no transform outlives its parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        const std::size_t idx = g->index_;
        // The slot stays as null, which loops over objects_ test for, until CompactObjects closes
        // it.
        objects_[idx] = nullptr;
        owned_[idx].reset();
        objectsDirty_ = true;
        ++identitySerial_;
    }
}

void World::CompactObjects() {
    if (!objectsDirty_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        if (!owned_[i]) continue;
        owned_[i]->index_ = out;
        objects_[out] = owned_[i].get();
        // Without a gap so far, the pointer is moved onto itself, which unique_ptr leaves intact.
        // With [A, null, C], C moves to slot 1.
        owned_[out++] = std::move(owned_[i]);
    }
    owned_.resize(out);
    objects_.resize(out);
    objectsDirty_ = false;
    ++identitySerial_;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* g : objects_)
        if (g && g->activeInHierarchy_ && !g->destroyRequested_ && g->tag_ == tag) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* g : objects_)
        if (g && g->activeInHierarchy_ && !g->destroyRequested_ && g->tag_ == tag) out.push_back(g);
    return out;
}

GameObject* World::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Several roots may share a name: if the rest of the path fails below one, or ends at an
    // inactive object, the search goes on to the next.
    for (GameObject* g : objects_) {
        if (!g || g->transform()->parent() || !g->activeInHierarchy_ || g->name_ != first) continue;
        if (slash == std::string_view::npos) return g;
        if (Transform* t = g->transform()->Find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

void World::DestroyScene(Scene* scene) {
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloading(); });
    pool_->Clear();
    std::vector<GameObject*> roots;
    for (GameObject* g : objects_)
        if (g && g->scene_ == scene && !g->transform()->parent() && g->introduced_) roots.push_back(g);
    for (GameObject* r : roots)
        if (r->alive()) DestroyNow(r);
    CompactObjects();
}

void World::ActivateBuiltScene(SceneBuild& build) {
    std::unique_ptr<Scene> scene = build.TakeScene();
    std::unique_ptr<Scene> old = std::move(active_);
    // The old scene goes first, so its teardown hooks have run before the new roots are switched
    // on.
    DestroyScene(old.get());
    active_ = std::move(scene);
    for (GameObject* r : build.roots()) {
        std::vector<GameObject*> tree;
        CollectTree(r, tree);
        for (GameObject* t : tree)
            t->introduced_ = true;
    }
    // The pools are filled before the roots are switched on, so that hooks run by the activation
    // find them ready.
    for (const auto& [prefab, count] : build.prewarm())
        pool_->Prewarm(*prefab, count);
    for (GameObject* r : build.roots())
        if (r->alive() && !r->activeInHierarchy_) r->RefreshActive(true);
    Debug::Log("scene \"" + active_->name() + "\" loaded");
}

bool World::LoadSceneNow(const std::string& name) {
    ++hookSerial_;
    SceneBuild build(*this, name);
    // Both steps come before the old scene is touched, so after a failure the current scene stays
    // active.
    if (!build.Read() || !build.Build()) {
        for (const LoadError& e : build.errors().all())
            Debug::LogError(e.ToString());
        return false;
    }
    ActivateBuiltScene(build);
    return true;
}

// Only notes the name; a second call before the end of the frame replaces the first.
void World::LoadScene(std::string name) {
    pendingSceneLoad_ = std::move(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto load = std::make_unique<AsyncLoad>();
    load->build = std::make_unique<SceneBuild>(*this, std::move(name));
    load->op = std::make_shared<AsyncOperation>();
    auto op = load->op;
    // Loads wait in line: AdvanceSceneLoads works on the front one alone, one stage per frame.
    asyncLoads_.push_back(std::move(load));
    return op;
}

void World::AdvanceSceneLoads() {
    if (asyncLoads_.empty()) return;
    ++hookSerial_;
    // The record is held by a pointer, so this reference stays valid when a hook run by the
    // activation queues another load and the list grows.
    AsyncLoad& load = *asyncLoads_.front();
    bool failed = false;
    switch (load.stage) {
        case 0:
            failed = !load.build->Read();
            load.op->progress = 0.3f;
            break;
        case 1:
            failed = !load.build->Build();
            load.op->progress = 0.9f;
            break;
        default:
            ActivateBuiltScene(*load.build);
            load.op->progress = 1.0f;
            load.op->isDone = true;
            break;
    }
    // A failed load also counts as done, so whoever waits on isDone goes on and must look at
    // failed; progress rises in either case.
    if (failed) {
        for (const LoadError& e : load.build->errors().all())
            Debug::LogError(e.ToString());
        load.op->failed = true;
        load.op->isDone = true;
    }
    if (load.op->isDone) {
        asyncLoads_.erase(asyncLoads_.begin());
    } else {
        ++load.stage;
    }
}

// Acts on the running world; without one, Current logs an error and aborts.
void Destroy(GameObject* object, float delay) {
    World::Current().Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace gp
