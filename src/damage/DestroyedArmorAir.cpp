/*
 * Runs a pooled aircraft wreck through one short life. Awake records the parts' poses once; each
 * spawn restores them, arms the jolt and starts the timer, and the next physics step spends the
 * jolt.
 */
#include "damage/DestroyedArmorAir.h"

#include "damage/WreckJolt.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"

namespace gp {

namespace {
constexpr float kGoneAfter = 0.5f;
}  // namespace

void DestroyedArmorAir::describe(Fields& f) {
    f("bodyParts", bodyParts);
    f("myBodys", myBodys);
}

void DestroyedArmorAir::Validate(Problems& problems) const {
    if (myBodys.empty()) problems.Error("myBodys", "expected the wreck's parts: at least one Rigidbody");
    for (std::size_t i = 0; i < myBodys.size(); ++i)
        if (!myBodys[i]) problems.Error("myBodys/" + std::to_string(i), "expected a Rigidbody");
}

void DestroyedArmorAir::Awake() {
    poses_.Capture(gameObject());
}

void DestroyedArmorAir::OnSpawned() {
    poses_.Restore();
    m_oneTime = true;
    // Taken afresh at each spawn and before the timer starts, since _DestroyTimer reads life_ as
    // soon as it is called.
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyTimer(), this);
}

void DestroyedArmorAir::FixedUpdate() {
    // Armed by OnSpawned and cleared below, so later steps of the same life add no force.
    if (!m_oneTime) return;
    for (Rigidbody* body : myBodys)
        JoltWreck(*body);
    m_oneTime = false;
}

Routine DestroyedArmorAir::_DestroyTimer() {
    return EndLifeAfter(life_, kGoneAfter);
}

}  // namespace gp
