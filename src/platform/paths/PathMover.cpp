/*
 * Runs the part of path following that is the same for all movers. SetPath resets the progress and
 * calls Begin, then each Update counts down a pause or hands the frame's time to Advance, which
 * raises waypoint events through Reached. Listeners may call back into SetPath, Stop or Pause, and
 * generation_ makes the first two noticeable afterwards.
 */
#include "platform/paths/PathMover.h"

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/paths/WaypointPath.h"

namespace gp {

void PathMover::describe(Fields& f) {
    f("speed", speed);
    f("loopType", loopType);
    f.action("Pause", &PathMover::Pause);
    f.action("ChangeSpeed", &PathMover::ChangeSpeed);
}

void PathMover::SetPath(WaypointPath* path) {
    ++generation_;
    path_.reset(path);
    moving_ = false;
    pauseLeft_ = 0.0f;
    next_ = 0;
    waypoints_ = path ? path->waypointCount() : 0;
    // Grown before the null check and never cleared, so listeners stay attached from one path to
    // the next.
    while (static_cast<int>(events_.size()) < waypoints_)
        events_.push_back(std::make_unique<WaypointEvent>());
    if (!path) return;
    if (waypoints_ < 2) {
        Debug::LogError("path \"" + path->gameObject()->name() + "\" has fewer than two waypoints; \"" +
                        gameObject()->name() + "\" stays where it is");
        return;
    }
    moving_ = true;
    Begin();
}

WaypointEvent& PathMover::GetEvent(int index) {
    // An event can be fetched before any path is set; a negative index makes at() throw.
    if (index >= static_cast<int>(events_.size()))
        while (static_cast<int>(events_.size()) <= index)
            events_.push_back(std::make_unique<WaypointEvent>());
    return *events_.at(static_cast<std::size_t>(index));
}

void PathMover::Pause(float seconds) {
    if (seconds <= 0.0f) return;
    pauseLeft_ = seconds;
    Paused(true);
}

void PathMover::ChangeSpeed(float newSpeed) {
    speed = newSpeed;
}

void PathMover::Stop() {
    ++generation_;
    moving_ = false;
    pauseLeft_ = 0.0f;
    Paused(false);
}

bool PathMover::Reached(int index) {
    // Callers must advance next_ before this call, or they would overwrite the reset done by a
    // listener's SetPath.
    const std::uint64_t generation = generation_;
    GetEvent(index).Invoke();
    return generation == generation_ && isActiveAndEnabled();
}

void PathMover::Update() {
    if (!moving_ || !path_) return;
    if (pauseLeft_ > 0.0f) {
        pauseLeft_ -= Time::deltaTime;
        if (pauseLeft_ > 0.0f) return;
        // With 0.05 s left and a 0.1 s frame, the pause ends here and Advance still gets the full
        // 0.1 s.
        pauseLeft_ = 0.0f;
        Paused(false);
    }
    Advance(Time::deltaTime);
}

}  // namespace gp
