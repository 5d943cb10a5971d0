#include "weapons/CasingScript.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/pool/PoolLife.h"
#include "platform/routines/Scheduler.h"

namespace gp {

void CasingScript::describe(Fields& f) {
    f("despawnTime", despawnTime);
    f("casingSounds", casingSounds);
    f("audioSource", audioSource);
    f("speed", speed);
}

void CasingScript::Validate(Problems& problems) const {
    if (despawnTime <= 0.0f) problems.Error("despawnTime", "must be above 0, or casings never leave play");
    if (casingSounds.empty()) problems.Error("casingSounds", "needs at least one clip to clink with");
    for (std::size_t i = 0; i < casingSounds.size(); ++i)
        if (!casingSounds[i]) problems.Error("casingSounds/" + std::to_string(i), "needs a clip");
    if (!audioSource) problems.Error("audioSource", "needs the casing's audio source");
}

void CasingScript::OnSpawned() {
    // Owned by the casing, and holding the life it started in: it never ends a later life.
    StartRoutine(_RemoveCasing());
    Scheduler::Run(_PlaySound(), this);
}

void CasingScript::FixedUpdate() {
    // About its own right axis, then its own down axis: both turns in one, so that the casing
    // and its look are marked moved once a step.
    const float degrees = speed * Time::fixedDeltaTime;
    Transform* t = transform();
    t->SetRotation(t->rotation() * Math::AngleAxis(degrees, glm::vec3(1, 0, 0)) *
                   Math::AngleAxis(degrees, glm::vec3(0, -1, 0)));
}

Routine CasingScript::_RemoveCasing() {
    const PoolLife life = PoolLife::Of(gameObject());
    co_await Wait(despawnTime);
    life.End();
}

Routine CasingScript::_PlaySound() {
    co_await Wait(kClinkDelay);
    audioSource->clip =
        casingSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(casingSounds.size())))];
    audioSource->Play();
}

}  // namespace gp
