#include "enemies/JetFighter.h"

#include "enemies/AircraftAim.h"
#include "enemies/UnitExit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/pool/ObjectPool.h"

namespace gp {

void JetFighter::OnSpawned() {
    AircraftGun::OnSpawned();
    initRot = Math::Euler(rotVector);
    rotating = false;
}

void JetFighter::Update() {
    if (rotating && jetObject) AircraftAim::TurnToward(*jetObject, initRot);
    // The frame that ends a burst fires one last shot, and the next burst opens at once.
    if (attacking && player) AttackFrame(true);
}

void JetFighter::Despawn() {
    UnitExit::HidePath(GetComponent<SplinePathMover>());
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
