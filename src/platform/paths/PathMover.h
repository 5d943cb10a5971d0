#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/paths/WaypointEvent.h"

namespace gp {

class Fields;
class WaypointPath;

enum class LoopType { Stop, Loop };
template <>
struct EnumNames<LoopType> {
    static constexpr std::pair<LoopType, const char*> values[] = {{LoopType::Stop, "Stop"},
                                                                  {LoopType::Loop, "Loop"}};
};

// Moves a unit along a path on scaled time and raises the event of each waypoint as the unit
// reaches it. After the last waypoint it stops or starts over, as `loopType` says. Takes the
// messages "Pause" (seconds) and "ChangeSpeed" (units per second).
class PathMover : public Component {
  public:
    float speed = 10.0f;
    LoopType loopType = LoopType::Stop;

    void describe(Fields& f);
    void Update() override;

    // Follows `path` from its first waypoint.
    void SetPath(WaypointPath* path);
    // Stands still for `seconds`, then goes on.
    void Pause(float seconds);
    void ChangeSpeed(float newSpeed);
    void Stop();

    WaypointPath* pathContainer() const { return path_.get(); }
    // One event per waypoint of the current path, indexed like the waypoints.
    WaypointEvent& GetEvent(int index);
    int eventCount() const { return waypoints_; }
    // The waypoint whose event is due next.
    int currentPoint() const { return next_; }
    bool isMoving() const { return moving_; }

  protected:
    // The path was set (at least two waypoints): place or aim the unit at its start.
    virtual void Begin() = 0;
    // Moves on by `dt` seconds; raises the events that come due through Reached.
    virtual void Advance(float dt) = 0;
    virtual void Paused(bool /*paused*/) {}
    // Raises waypoint `index`'s event; false when a listener stopped or changed the path.
    bool Reached(int index);
    void Finish() { moving_ = false; }
    bool paused() const { return pauseLeft_ > 0.0f; }

    int waypoints_ = 0;
    int next_ = 0;

  private:
    Ref<WaypointPath> path_;
    std::vector<std::unique_ptr<WaypointEvent>> events_;  // never shrinks: listeners hold references
    std::uint64_t generation_ = 0;                        // rises with every new path or stop
    float pauseLeft_ = 0.0f;
    bool moving_ = false;
};

}  // namespace gp
