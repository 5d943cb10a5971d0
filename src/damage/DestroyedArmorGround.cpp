/*
 * Runs a pooled ground wreck through jolt, fire and removal. Awake records the poses; each spawn
 * restores them, puts the fire out, arms the jolt and starts a timer. FixedUpdate spends the jolt
 * once, while the timer separately lights the fire and ends the life.
 */
#include "damage/DestroyedArmorGround.h"

#include "damage/WreckJolt.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"

namespace gp {

namespace {
constexpr float kFireAfter = 0.5f;
// Counted from the moment the fire starts, not from the spawn.
constexpr float kBurnsFor = 6.0f;
// Like the hull's jolt, at a fixed point of the world.
constexpr glm::vec3 kTurretJoltAt{-1.0f, 0.0f, 0.0f};
// An impulse changes velocity at once by its size over the mass: 80 on a turret of mass 40 adds 2
// upward.
constexpr glm::vec3 kTurretJolt{0.0f, 80.0f, 0.0f};
}  // namespace

void DestroyedArmorGround::describe(Fields& f) {
    f("turret", turret);
    f("body", body);
    f("hasTurret", hasTurret);
    f("fireFx", fireFx);
}

void DestroyedArmorGround::Validate(Problems& problems) const {
    if (!fireFx) problems.Error("fireFx", "expected the ParticleSystem of the wreck's fire");
    if (!GetComponentInChildren<Rigidbody>(true))
        problems.Error("", "a ground wreck needs a Rigidbody to jolt");
    if (hasTurret && !turret) problems.Error("turret", "expected the turret, since hasTurret is set");
    // The turret is tested again so that a missing one gives only the error above and is not
    // dereferenced.
    if (hasTurret && turret && !turret->gameObject()->GetComponent<Rigidbody>())
        problems.Error("turret", "the turret needs a Rigidbody of its own to fly off");
}

void DestroyedArmorGround::Awake() {
    poses_.Capture(gameObject());
}

void DestroyedArmorGround::OnSpawned() {
    poses_.Restore();
    // A wreck from the pool starts cold: it catches fire half a second in.
    fireFx->Stop();
    m_oneTime = true;
    myBody = GetComponentInChildren<Rigidbody>();
    life_ = PoolLife::Of(gameObject());
    Scheduler::Run(_DestroyTimer(), this);
}

void DestroyedArmorGround::FixedUpdate() {
    if (!m_oneTime) return;
    if (hasTurret)
        turret->gameObject()->GetComponent<Rigidbody>()->AddForceAtPosition(kTurretJolt, kTurretJoltAt,
                                                                            ForceMode::Impulse);
    JoltWreck(*myBody);
    m_oneTime = false;
}

Routine DestroyedArmorGround::_DestroyTimer() {
    // A local copy, because the next spawn overwrites life_ while this routine may still be
    // waiting.
    const PoolLife life = life_;
    co_await Wait(kFireAfter);
    // If the wreck went back to the pool during the wait, playing the fire now could light it in a
    // later life.
    if (!life.current()) co_return;
    fireFx->Play();
    co_await Wait(kBurnsFor);
    life.End();
}

}  // namespace gp
