#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

enum class ParticleBlend { Additive, Alpha };
template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::pair<ParticleBlend, const char*> values[] = {{ParticleBlend::Additive, "additive"},
                                                                       {ParticleBlend::Alpha, "alpha"}};
};

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

// An emitter of camera-facing billboards: a steady rate while playing, bursts on Play and
// Emit(n). Particles leave along the object's forward axis within a cone, fall with the
// world's gravity scaled by `gravity` (negative rises, as smoke does), and change size and
// colour over their life. The simulation advances with scaled time, so a pause freezes it.
class ParticleSystem : public Component {
  public:
    bool playOnAwake = false;  // plays each time the object becomes active (pooled effects)
    bool looping = true;       // keeps emitting after `duration`
    float duration = 1.0f;     // seconds of emission per play when not looping
    float rate = 10.0f;        // particles per second while playing
    int burst = 0;             // particles emitted at once on Play
    float lifetime = 1.0f;     // seconds
    float speed = 1.0f;        // start speed, world units per second
    float spread = 25.0f;      // half-angle of the emission cone in degrees; 180 is every direction
    float radius = 0.0f;       // particles start within this distance of the object
    float startSize = 0.5f;
    float endSize = 0.5f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0.0f;  // multiple of the world's gravity
    int maxParticles = 1000;
    ParticleBlend blend = ParticleBlend::Additive;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Emit(int count);
    // Removes every live particle at once.
    void Clear();

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of the simulation (the particle back end calls it after LateUpdate).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Spawn(const glm::mat4& pose);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace gp
