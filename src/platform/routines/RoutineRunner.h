#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace gp {

class Component;
class GameObject;
class RoutineRunner;

// A handle on a running routine, to bind it to an object or stop it.
class RoutineRef {
  public:
    RoutineRef() = default;
    RoutineRef(RoutineRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
    // Ends the routine when `object` is deactivated or destroyed.
    RoutineRef& CancelWith(GameObject* object);
    void Stop();
    bool running() const;

  private:
    RoutineRunner* runner_ = nullptr;
    std::uint64_t id_ = 0;
};

// Runs routines once a frame, each until its wait is over. A routine started here runs
// its first step at once. Stopping is safe from inside any routine, including itself.
class RoutineRunner {
  public:
    // `endOnDeactivation`: an owner's routines end when its object is deactivated (the
    // component routines); otherwise only when the owner is destroyed (the scheduler).
    explicit RoutineRunner(bool endOnDeactivation) : endOnDeactivation_(endOnDeactivation) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineRef Start(Routine routine, Component* owner = nullptr);
    void Tick();
    void StopAll();
    void StopOwnedBy(const Component* owner);
    // The owner's object went inactive; honoured only when routines end on deactivation.
    void OwnerDeactivated(const Component* owner);
    std::size_t runningCount() const;

  private:
    friend class RoutineRef;

    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        std::shared_ptr<Lifetime> ownerLife;
        GameObject* cancelObject = nullptr;
        std::shared_ptr<Lifetime> cancelLife;
        bool running = false;
        bool stopped = false;
    };

    Entry* Find(std::uint64_t id);
    bool Resume(std::size_t index);  // false once the routine has ended
    bool Ready(const Entry& e) const;
    bool Cancelled(const Entry& e) const;
    void Stop(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool endOnDeactivation_;
    int ticking_ = 0;
};

}  // namespace gp
