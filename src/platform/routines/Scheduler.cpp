/*
 * Forwards both calls to the runner inside the current world's scheduler, so which routines are
 * started or stopped depends on the world that is current at the call.
 */
#include "platform/routines/Scheduler.h"

#include "platform/core/World.h"

namespace gp {

RoutineRef Scheduler::Run(Routine routine, Component* owner) {
    return World::Current().scheduler().runner_.Start(std::move(routine), owner);
}

void Scheduler::KillAll() {
    World::Current().scheduler().runner_.StopAll();
}

}  // namespace gp
