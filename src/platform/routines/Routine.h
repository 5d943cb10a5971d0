#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace gp {

// What a suspended routine waits for; kept in the outermost routine, where its runner looks.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, NextFrame, Seconds, Until };
    Kind kind = Kind::None;
    std::int64_t afterFrame = 0;  // never resumes in the frame that started the wait
    double until = 0.0;           // Time::timeAsDouble to reach
    std::function<bool()> predicate;
};

// A timed routine: a C++20 coroutine run by a RoutineRunner (the scheduler, or a component).
//   Routine Spawner::_SpawnWave() { co_await Wait(2); ... }
// A routine may co_await another Routine, which then runs to its end first.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;
        Handle leaf;       // innermost running routine (on the root only)
        Handle parent;     // the routine awaiting this one
        RoutineWait wait;  // on the root only

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a free list, so steady-state routines do not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it, inside the awaiting one, to its end.
    struct SubAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    SubAwaiter operator co_await() & noexcept { return SubAwaiter{handle_}; }
    SubAwaiter operator co_await() && noexcept { return SubAwaiter{handle_}; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitables.
struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time; never ends before the next frame.
WaitAwaiter Wait(float seconds);
// Waits until the next frame.
WaitAwaiter NextFrame();
// Waits until `predicate` holds, checked once a frame (not before the next frame).
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace gp
