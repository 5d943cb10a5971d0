#pragma once

#include "platform/routines/RoutineRunner.h"

namespace gp {

// The world's runner for most timed work. Routines here survive their owner's deactivation
// (not its destruction); KillAll stops every one of them at once.
class Scheduler {
  public:
    static RoutineRef Run(Routine routine, Component* owner = nullptr);
    static void KillAll();

    RoutineRunner& runner() { return runner_; }

  private:
    RoutineRunner runner_{false};
};

}  // namespace gp
