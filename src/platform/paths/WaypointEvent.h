#pragma once

#include <functional>

#include "platform/core/Event.h"

namespace gp {

// What happens when a unit reaches one waypoint: listeners added at run time, one by one,
// removed all at once, called in the order they were added.
class WaypointEvent {
  public:
    void AddListener(std::function<void()> listener) { event_.Subscribe(std::move(listener)); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke() { event_.Raise(); }
    std::size_t listenerCount() const { return event_.SubscriberCount(); }

  private:
    Event<> event_;
};

}  // namespace gp
