#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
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
    // A clip of `frames` frames whose samples `make` works out when they are first wanted: a run
    // with no sound device never spends the time.
    AudioClip(int channels, std::size_t frames, std::function<std::vector<float>()> make);

    int channels() const { return channels_; }
    // Interleaved when there are two channels.
    const std::vector<float>& samples() const;
    std::size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }

    // The asset loader registered for kind "clip".
    static std::unique_ptr<Asset> Load(World& world, std::string_view name, LoadErrors& errors,
                                       std::string_view file, std::string_view pointer);

  private:
    int channels_;
    std::size_t frames_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};

}  // namespace gp
