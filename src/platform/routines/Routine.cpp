/*
 * Supplies the coroutine mechanics: pooled frames, the hand-over between nested routines, and the
 * recording of waits. The root's `leaf` names the routine to resume next: awaiting a child makes
 * the child the leaf, and its end makes the parent the leaf again, both by direct transfer within
 * the same resume. A wait is written into the root's promise, and control then returns to whoever
 * resumed the leaf.
 */
#include "platform/routines/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace gp {

namespace {
// Size classes of 64 bytes up to 2 KiB; larger frames go to the heap directly.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}
std::size_t ClassOf(std::size_t size) {
    // Rounds up to whole granules, counted from 0: 100 bytes give class 1 (128-byte blocks), 2048
    // give class 31, and 2049 give class 32, which is past the lists.
    return (size + kGranule - 1) / kGranule - 1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeNode*& head = FreeLists()[c];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new((c + 1) * kGranule);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    // The freed block itself holds the link, so the list needs no memory of its own.
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[c];
    FreeLists()[c] = n;
}

void Routine::promise_type::unhandled_exception() {
    // Game logic throws nothing; if something does, that routine ends and the game goes on.
    try {
        // Rethrown only to learn its type. Afterwards the coroutine reaches its final suspend, so
        // an awaiting parent continues as if the child had ended normally.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an exception");
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        p.root->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

std::coroutine_handle<> Routine::SubAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.root = parent.promise().root;
    c.parent = parent;
    c.root->leaf = child;
    return child;
}

bool WaitAwaiter::await_ready() const noexcept {
    // Even Wait(0) suspends.
    return false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().root->wait;
    w.kind = kind;
    w.afterFrame = Time::frameCount;
    // Wait(2) begun at time 10 is over once the game time reaches 12.
    w.until = Time::timeAsDouble + seconds;
    w.predicate = std::move(predicate);
}

WaitAwaiter Wait(float seconds) {
    return WaitAwaiter{RoutineWait::Kind::Seconds, seconds, {}};
}
WaitAwaiter NextFrame() {
    return WaitAwaiter{RoutineWait::Kind::NextFrame, 0.0, {}};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return WaitAwaiter{RoutineWait::Kind::Until, 0.0, std::move(predicate)};
}

}  // namespace gp
