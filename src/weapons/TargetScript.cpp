/*
 * Waits for isHit to be set from outside, drops the target, and raises it again after a delay.
 * routineStarted stays set from the fall until DelayTimer finishes, so a hit in between starts no
 * second timer.
 */
#include "weapons/TargetScript.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

void TargetScript::describe(Fields& f) {
    f("randomTime", randomTime);
    f("routineStarted", routineStarted);
    f("isHit", isHit);
    f("minTime", minTime);
    f("maxTime", maxTime);
    f("upSound", upSound);
    f("downSound", downSound);
    f("audioSource", audioSource);
}

void TargetScript::Validate(Problems& problems) const {
    if (maxTime < minTime) problems.Error("maxTime", "must not be below minTime");
    if (!GetComponentInParent<Animation>())
        problems.Error("", "needs an Animation with \"target_down\" and \"target_up\"");
}

void TargetScript::Update() {
    // Drawn again every frame; the delay is the value standing when DelayTimer reaches its wait.
    randomTime = Random::Range(minTime, maxTime);
    if (isHit && !routineStarted) {
        Play("target_down", downSound);
        StartRoutine(DelayTimer());
        routineStarted = true;
    }
}

Routine TargetScript::DelayTimer() {
    co_await Wait(randomTime);
    Play("target_up", upSound);
    routineStarted = false;
    // Also discards hits taken while it was down; otherwise the next Update would drop it again.
    isHit = false;
}

void TargetScript::Play(const char* clip, AudioClip* sound) {
    if (auto* animation = GetComponentInParent<Animation>()) animation->Play(clip);
    // The sound does not depend on the animation being found.
    if (audioSource) {
        audioSource->clip = sound;
        audioSource->Play();
    }
}

}  // namespace gp
