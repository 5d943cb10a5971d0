/*
 * Keeps started routines in a vector sorted by id and resumes each one when its wait is over,
 * unless it was cancelled. Start runs the first step and Tick the later ones, both through Resume,
 * which also ends a routine that has finished or was stopped meanwhile. Stop destroys the frame
 * but leaves the entry in place; Compact erases such entries only while `ticking_` is 0, so
 * indices hold while routines run.
 */
#include "platform/routines/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace gp {

RoutineRef& RoutineRef::CancelWith(GameObject* object) {
    if (runner_) {
        if (auto* e = runner_->Find(id_)) {
            e->cancelObject = object;
            // The lifetime is kept beside the raw pointer so that Cancelled can tell whether the
            // object still exists before touching it. Passing null lifts the binding.
            e->cancelLife = object ? object->lifetime() : nullptr;
        }
    }
    return *this;
}

void RoutineRef::Stop() {
    if (!runner_) return;
    if (auto* e = runner_->Find(id_)) runner_->Stop(*e);
}

bool RoutineRef::running() const {
    if (!runner_) return false;
    const auto* e = runner_->Find(id_);
    return e && !e->stopped;
}

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
    // Ids rise with the index, so the entry is found by binary search.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return (it != entries_.end() && it->id == id) ? &*it : nullptr;
}

RoutineRef RoutineRunner::Start(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    Entry e;
    e.id = nextId_++;
    e.handle = routine.release();
    e.handle.promise().leaf = e.handle;
    e.owner = owner;
    if (owner) {
        e.ownerLife = owner->lifetime();
        ++owner->routineCount_;
    }
    entries_.push_back(std::move(e));
    // Copied out before Resume, because the first step may start other routines and move the
    // vector.
    const std::uint64_t id = entries_.back().id;
    Resume(entries_.size() - 1);
    return RoutineRef(this, id);
}

bool RoutineRunner::Resume(std::size_t index) {
    ++ticking_;  // no compaction while a routine runs: indices must stay put
    {
        Entry& e = entries_[index];
        e.running = true;
        // Cleared first, so a kind that is still None after the resume means no new wait was
        // recorded, and the routine is ended.
        e.handle.promise().wait.kind = RoutineWait::Kind::None;
        Routine::Handle leaf = e.handle.promise().leaf;
        leaf.resume();
    }
    // The routine may have started others: the vector may have moved.
    --ticking_;
    Entry& e = entries_[index];
    e.running = false;
    if (e.stopped || e.handle.done() || e.handle.promise().wait.kind == RoutineWait::Kind::None) {
        Stop(e);
        return false;
    }
    return true;
}

bool RoutineRunner::Ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // A wait begun in frame 7 can end in frame 8 at the earliest.
    if (Time::frameCount <= w.afterFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            return Time::timeAsDouble >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

bool RoutineRunner::Cancelled(const Entry& e) const {
    if (e.owner && !(e.ownerLife && e.ownerLife->alive)) return true;
    if (e.cancelObject) {
        if (!(e.cancelLife && e.cancelLife->alive)) return true;
        // Deactivation is noticed here, so the routine ends at the next Tick and not at the moment
        // the object is switched off.
        if (!e.cancelObject->activeInHierarchy() || e.cancelObject->isDestroyed()) return true;
    }
    return false;
}

void RoutineRunner::Tick() {
    ++ticking_;
    // Counted up front: routines started during this pass have already run their first step and
    // wait for the next Tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running) continue;
        if (Cancelled(e)) {
            Stop(e);
            continue;
        }
        if (Ready(e)) Resume(i);
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void RoutineRunner::Stop(Entry& e) {
    if (e.stopped && !e.handle) return;
    e.stopped = true;
    // A frame cannot be destroyed while it executes; Resume calls Stop again after the routine has
    // suspended, and that call gets past the test above because the handle is still set.
    if (e.running) return;  // destroyed when it next suspends
    // The owner's counter is touched only while the owner lives, since the pointer may outlast it.
    if (e.owner && e.ownerLife && e.ownerLife->alive) --e.owner->routineCount_;
    e.owner = nullptr;
    if (e.handle) {
        Routine::Handle h = e.handle;
        // Cleared before the destroy, so a Stop reached from destructors inside the frame returns
        // at the top.
        e.handle = {};
        h.destroy();
    }
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        Stop(entries_[i]);
    if (ticking_ == 0) Compact();
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner) Stop(entries_[i]);
}

void RoutineRunner::OwnerDeactivated(const Component* owner) {
    if (endOnDeactivation_) StopOwnedBy(owner);
}

void RoutineRunner::Compact() {
    // Erasing keeps the order of the remaining entries, which the binary search in Find relies on.
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.handle && !e.running; });
}

std::size_t RoutineRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace gp
