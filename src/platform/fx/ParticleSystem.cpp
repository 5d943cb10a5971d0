/*
 * Emits particles and moves, ages and retires them in world space. Enabling the component puts it
 * on the simulation's list, which then calls Simulate with each time step; disabling takes it off
 * and drops its particles. Play restarts the emission with an immediate burst, and Simulate adds
 * the steady rate. Both end in Spawn, which keeps the cap on live particles.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSimulation.h"

namespace gp {

void ParticleSystem::describe(Fields& f) {
    f("playOnAwake", playOnAwake);
    f("looping", looping);
    f("duration", duration);
    f("rate", rate);
    f("burst", burst);
    f("lifetime", lifetime);
    f("speed", speed);
    f("spread", spread);
    f("radius", radius);
    f("startSize", startSize);
    f("endSize", endSize);
    f("startColor", startColor);
    f("endColor", endColor);
    f("gravity", gravity);
    f("maxParticles", maxParticles);
    f("blend", blend);
    f.action("Play", &ParticleSystem::Play);
    f.action("Stop", &ParticleSystem::Stop);
    f.action("Emit", &ParticleSystem::Emit);
    f.action("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Validate(Problems& p) const {
    auto notNegative = [&p](const char* field, float v) {
        if (v < 0.0f) p.Error(field, "must not be negative, found " + std::to_string(v));
    };
    notNegative("rate", rate);
    notNegative("burst", static_cast<float>(burst));
    notNegative("speed", speed);
    notNegative("radius", radius);
    notNegative("startSize", startSize);
    notNegative("endSize", endSize);
    // Simulate divides a particle's age by its lifetime, so zero must be caught here.
    if (lifetime <= 0.0f) p.Error("lifetime", "must be above 0 seconds, found " + std::to_string(lifetime));
    if (duration <= 0.0f) p.Error("duration", "must be above 0 seconds, found " + std::to_string(duration));
    if (maxParticles <= 0) p.Error("maxParticles", "must be above 0, found " + std::to_string(maxParticles));
    if (spread < 0.0f || spread > 180.0f)
        p.Error("spread", "must be 0 to 180 degrees, found " + std::to_string(spread));
}

void ParticleSystem::OnEnable() {
    world().GetOrAddSystem<ParticleSimulation>().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
    // GetSystem, unlike the call in OnEnable, does not create a simulation just to leave it.
    if (auto* sim = world().GetSystem<ParticleSimulation>()) sim->Remove(this);
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    // Forgetting the leftover fraction makes each play start alike; particles still alive from an
    // earlier play stay.
    emitDebt_ = 0.0f;
    Emit(burst);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Works whether or not the system is playing; a count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    const glm::mat4& pose = transform()->localToWorldMatrix();
    for (int i = 0; i < count; ++i)
        Spawn(pose);
}

void ParticleSystem::Spawn(const glm::mat4& pose) {
    // At the cap a new particle is dropped; it is not queued and replaces no older one.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const glm::vec3 right = glm::normalize(glm::vec3(pose[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(pose[1]));
    const glm::vec3 forward = glm::normalize(glm::vec3(pose[2]));
    // A direction within the cone, uniform over its cap of the unit sphere.
    const float cosSpread = std::cos(spread * Math::Deg2Rad);
    // Equal steps of the cosine cover equal areas of the sphere, so an even pick does not crowd
    // the axis. A spread of 60 picks from 0.5 to 1, and 180 from -1 to 1, the whole sphere.
    const float cosTheta = Random::Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, 360.0f) * Math::Deg2Rad;
    const glm::vec3 dir = forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = glm::vec3(pose[3]) + (radius > 0.0f ? Random::insideUnitSphere() * radius : glm::vec3(0.0f));
    p.velocity = dir * speed;
    p.lifetime = lifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    const glm::vec3 g = world().project().gravity * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // With a lifetime of 2 and an age of 0.5, t is 0.25, and a size going from 1 to 0 stands
        // at 0.75.
        const float t = std::min(p.age / p.lifetime, 1.0f);
        p.size = Math::Lerp(startSize, endSize, t);
        p.color = Color(Math::Lerp(startColor.r, endColor.r, t), Math::Lerp(startColor.g, endColor.g, t),
                        Math::Lerp(startColor.b, endColor.b, t), Math::Lerp(startColor.a, endColor.a, t));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playTime_ += dt;
    // The step that crosses the duration emits nothing: with duration 1 and steps of 0.4, the
    // first two emit and the third stops.
    if (!looping && playTime_ > duration) {
        playing_ = false;
        return;
    }
    // Fractions carry over between steps. At rate 10 and steps of 0.03 the debt grows by 0.3, so
    // the fourth step reaches 1.2, spawns one particle and keeps 0.2.
    emitDebt_ += rate * dt;
    const glm::mat4& pose = transform()->localToWorldMatrix();
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        Spawn(pose);
    }
}

}  // namespace gp
