#pragma once

#include "platform/core/Event.h"

namespace gp {

// The game's named events are one-shot per subscription: raised only when someone listens,
// then emptied, so that a listener hears one raising and subscribes again when next enabled.
template <class... Args, class... Values>
void RaiseOnce(Event<Args...>& event, Values&&... values) {
    if (!event.HasSubscribers()) return;
    event.Raise(std::forward<Values>(values)...);
    event.Clear();
}

}  // namespace gp
