#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/data/Assets.h"

namespace gp {

// A sound, held as float samples at the mixer's rate. A name is either one of the clips
// the game synthesises ("synth/shot") or a WAV file in data/audio ("voices/alarm").
class AudioClip final : public Asset {
  public:
    static constexpr const char* kAssetKind = "clip";
    static constexpr int kSampleRate = 44100;

    AudioClip(int channels, std::vector<float> samples);

    int channels() const { return channels_; }
    // Interleaved when there are two channels.
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }

    // The asset loader registered for kind "clip".
    static std::unique_ptr<Asset> Load(World& world, std::string_view name, LoadErrors& errors,
                                       std::string_view file, std::string_view pointer);

  private:
    int channels_;
    std::vector<float> samples_;
};

}  // namespace gp
