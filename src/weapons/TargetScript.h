#pragma once

#include "platform/core/Component.h"

namespace gp {

class AudioClip;
class AudioSource;

// A practice target, on the board that bullets hit (its animation is on the target above):
// knocked down, it stands up again after a random while and can be knocked down once it is up.
class TargetScript : public Component {
  public:
    float randomTime = 0.0f;
    bool routineStarted = false;
    bool isHit = false;
    float minTime = 2.0f;
    float maxTime = 5.0f;
    AudioClip* upSound = nullptr;
    AudioClip* downSound = nullptr;
    AudioSource* audioSource = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Update() override;

    Routine DelayTimer();

  private:
    void Play(const char* clip, AudioClip* sound);
};

}  // namespace gp
