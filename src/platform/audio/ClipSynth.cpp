#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace gp::ClipSynth {

namespace {

enum class Wave { Sine, Square, Saw, Noise };

// One voice of a recipe: a wave whose frequency sweeps from f0 to f1 (for noise: the cutoff
// of its low-pass filter), shaped by an attack-then-exponential-decay envelope and an
// optional amplitude modulation (blade slap, engine throb).
struct Layer {
    Wave wave;
    float f0, f1;
    float start = 0.0f;  // seconds
    float attack = 0.001f;
    float decay = 0.0f;  // time constant in seconds; 0 holds the level (loops)
    float gain = 1.0f;
    float amRate = 0.0f;  // Hz
    float amDepth = 0.0f;
};

struct Recipe {
    const char* name;
    float seconds;
    std::vector<Layer> layers;
};

// Loops (engine, rotor) last a whole number of periods of every layer, so they join cleanly.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"shot",
         0.35f,
         {{Wave::Noise, 7000, 700, 0, 0.001f, 0.06f, 1.0f}, {Wave::Sine, 160, 45, 0, 0.002f, 0.08f, 0.7f}}},
        {"shot_silenced",
         0.2f,
         {{Wave::Noise, 2500, 400, 0, 0.001f, 0.03f, 0.6f}, {Wave::Sine, 220, 90, 0, 0.001f, 0.03f, 0.3f}}},
        {"casing_1",
         0.3f,
         {{Wave::Sine, 3200, 3150, 0, 0.0005f, 0.04f, 0.5f},
          {Wave::Sine, 5100, 5050, 0, 0.0005f, 0.02f, 0.3f},
          {Wave::Sine, 3200, 3150, 0.11f, 0.0005f, 0.025f, 0.25f}}},
        {"casing_2",
         0.3f,
         {{Wave::Sine, 2900, 2870, 0, 0.0005f, 0.05f, 0.5f},
          {Wave::Sine, 4700, 4650, 0, 0.0005f, 0.02f, 0.3f},
          {Wave::Sine, 2900, 2870, 0.08f, 0.0005f, 0.03f, 0.3f}}},
        {"casing_3",
         0.3f,
         {{Wave::Sine, 3600, 3580, 0, 0.0005f, 0.035f, 0.5f},
          {Wave::Sine, 5600, 5550, 0, 0.0005f, 0.02f, 0.3f},
          {Wave::Sine, 3600, 3580, 0.14f, 0.0005f, 0.02f, 0.2f}}},
        {"explosion",
         2.0f,
         {{Wave::Noise, 1800, 120, 0, 0.005f, 0.5f, 1.0f}, {Wave::Sine, 70, 28, 0, 0.004f, 0.4f, 0.8f}}},
        {"ricochet",
         0.6f,
         {{Wave::Sine, 2600, 800, 0, 0.002f, 0.22f, 0.5f},
          {Wave::Noise, 6000, 3000, 0, 0.001f, 0.02f, 0.5f}}},
        {"engine",
         1.0f,
         {{Wave::Saw, 55, 55, 0, 0.0f, 0.0f, 0.6f, 9, 0.3f},
          {Wave::Square, 27, 27, 0, 0.0f, 0.0f, 0.2f, 9, 0.3f}}},
        {"rotor",
         1.0f,
         {{Wave::Noise, 700, 700, 0, 0.0f, 0.0f, 0.9f, 12, 0.9f},
          {Wave::Sine, 24, 24, 0, 0.0f, 0.0f, 0.4f, 12, 0.5f}}},
        {"click",
         0.06f,
         {{Wave::Square, 1800, 1200, 0, 0.0005f, 0.008f, 0.6f},
          {Wave::Noise, 5000, 5000, 0, 0.0005f, 0.004f, 0.4f}}},
        {"reload",
         1.4f,
         {{Wave::Noise, 4000, 3000, 0.0f, 0.001f, 0.015f, 0.6f},
          {Wave::Sine, 700, 650, 0.0f, 0.001f, 0.03f, 0.3f},
          {Wave::Noise, 4500, 3500, 0.4f, 0.001f, 0.02f, 0.6f},
          {Wave::Noise, 3500, 2500, 1.0f, 0.001f, 0.02f, 0.7f},
          {Wave::Sine, 900, 850, 1.0f, 0.001f, 0.04f, 0.4f}}},
        {"aim",
         0.3f,
         {{Wave::Noise, 1200, 900, 0, 0.05f, 0.08f, 0.5f},
          {Wave::Square, 1500, 1400, 0.22f, 0.0005f, 0.006f, 0.3f}}},
        // A walking stride: two soft crunches a second, matching the soldiers' walk cycle.
        {"footsteps",
         1.0f,
         {{Wave::Noise, 900, 500, 0.0f, 0.004f, 0.05f, 0.6f},
          {Wave::Noise, 800, 450, 0.5f, 0.004f, 0.05f, 0.6f}}},
        {"launch",
         1.5f,
         {{Wave::Noise, 3000, 500, 0, 0.01f, 0.6f, 0.9f}, {Wave::Sine, 200, 80, 0, 0.005f, 0.3f, 0.5f}}},
    };
    return recipes;
}

// White noise from a hash of the sample index: the same every run, no generator state.
float Noise(std::uint32_t i, std::uint32_t seed) {
    std::uint32_t x = i * 0x9E3779B1u + seed * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

void Render(const Layer& layer, std::uint32_t seed, std::vector<float>& out) {
    constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
    constexpr float kTwoPi = 6.28318530718f;
    const std::size_t first = static_cast<std::size_t>(layer.start * kRate);
    const float span = static_cast<float>(out.size() - first) / kRate;
    // The exponential sweep and decay, one factor a sample (in double, so that a long clip
    // ends where it should) rather than a power and an exponential each.
    const double sweep =
        span > 0.0f ? std::pow(static_cast<double>(layer.f1) / layer.f0, 1.0 / (span * kRate)) : 1.0;
    const double fade =
        layer.decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(layer.decay) * kRate)) : 1.0;
    double frequency = layer.f0;
    double decayed = 1.0;
    double phase = 0.0;
    float filtered = 0.0f;
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) / kRate;
        const float f = static_cast<float>(frequency);
        frequency *= sweep;
        float env = layer.attack > 0.0f && t < layer.attack ? t / layer.attack : 1.0f;
        if (layer.decay > 0.0f && t >= layer.attack) {
            env *= static_cast<float>(decayed);
            decayed *= fade;
        }
        if (layer.amDepth > 0.0f)
            env *= 1.0f - layer.amDepth * 0.5f *
                              (1.0f + std::cos(kTwoPi * layer.amRate * static_cast<float>(i) / kRate));
        float s = 0.0f;
        const float p = static_cast<float>(phase - std::floor(phase));
        switch (layer.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * p);
                break;
            case Wave::Square:
                s = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = 2.0f * p - 1.0f;
                break;
            case Wave::Noise: {
                // One-pole low-pass with its cutoff at f.
                const float a = 1.0f - std::exp(-kTwoPi * f / kRate);
                filtered += a * (Noise(static_cast<std::uint32_t>(i), seed) - filtered);
                s = filtered;
                break;
            }
        }
        phase += f / kRate;
        out[i] += layer.gain * env * s;
    }
}

}  // namespace

std::unique_ptr<AudioClip> Make(std::string_view name) {
    const auto& recipes = Recipes();
    const auto it =
        std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return name == r.name; });
    if (it == recipes.end()) return nullptr;
    const std::size_t frames = static_cast<std::size_t>(it->seconds * AudioClip::kSampleRate);
    const Recipe& recipe = *it;
    return std::make_unique<AudioClip>(1, frames, [&recipe, frames] {
        std::vector<float> samples(frames, 0.0f);
        std::uint32_t seed = 1;
        for (const Layer& layer : recipe.layers)
            Render(layer, seed++, samples);
        // The same peak for every clip; the sources' volumes set how loud each one plays.
        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        if (peak > 0.0f)
            for (float& s : samples)
                s *= 0.8f / peak;
        return samples;
    });
}

std::string KnownNames() {
    std::string out;
    for (const Recipe& r : Recipes())
        out += (out.empty() ? "" : ", ") + std::string(kPrefix) + r.name;
    return out;
}

}  // namespace gp::ClipSynth
