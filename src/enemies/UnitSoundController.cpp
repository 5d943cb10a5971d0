#include "enemies/UnitSoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshAgent.h"

namespace gp {

void UnitSoundController::Validate(Problems& problems) const {
    if (!agent) problems.Error("agent", "expected the vehicle's NavMeshAgent (\"@/...\")");
    if (!audioSource) problems.Error("audioSource", "expected the engine's AudioSource (\"@/...\")");
    if (Max_Velocity <= 0) problems.Error("Max_Velocity", "must be above 0");
}

void UnitSoundController::Update() {
    if (!agent || !audioSource) return;
    const float load = glm::length(agent->velocity()) * 0.5f / Max_Velocity;
    currentRate = Math::MoveTowards(currentRate, load, kRateStep);
    const float rate = Math::Clamp01(currentRate);
    audioSource->pitch = Math::Lerp(Min_Engine_Pitch, Max_Engine_Pitch, rate);
    audioSource->volume = Math::Lerp(Min_Engine_Volume, Max_Engine_Volume, rate);
}

}  // namespace gp
