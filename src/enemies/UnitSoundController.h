#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"

namespace gp {

// The engine's sound by the vehicle's speed: pitch and volume follow a load that moves
// toward half the speed over `Max_Velocity` by at most 0.02 a frame.
class UnitSoundController : public Component {
  public:
    static constexpr float kRateStep = 0.02f;

    NavMeshAgent* agent = nullptr;
    AudioSource* audioSource = nullptr;
    float Min_Engine_Pitch = 1.0f;
    float Max_Engine_Pitch = 2.0f;
    float Min_Engine_Volume = 0.1f;
    float Max_Engine_Volume = 0.3f;
    float Max_Velocity = 7.0f;
    float currentRate = 0.0f;

    void describe(Fields& f) {
        f("agent", agent);
        f("audioSource", audioSource);
        f("Min_Engine_Pitch", Min_Engine_Pitch);
        f("Max_Engine_Pitch", Max_Engine_Pitch);
        f("Min_Engine_Volume", Min_Engine_Volume);
        f("Max_Engine_Volume", Max_Engine_Volume);
        f("Max_Velocity", Max_Velocity);
    }
    void Validate(Problems& problems) const override;
    void Update() override;
};

}  // namespace gp
