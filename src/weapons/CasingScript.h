#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class AudioClip;
class AudioSource;
class Routine;

// A spent casing thrown from the gun: it spins fast while it flies, clinks once just after
// it appears, and leaves play after `despawnTime`.
class CasingScript : public Component {
  public:
    static constexpr float kClinkDelay = 0.01f;

    float despawnTime = 0.0f;
    std::vector<AudioClip*> casingSounds;
    AudioSource* audioSource = nullptr;
    float speed = 2500.0f;  // degrees per second about each spin axis

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnSpawned() override;
    void FixedUpdate() override;

    Routine _RemoveCasing();
    Routine _PlaySound();
};

}  // namespace gp
