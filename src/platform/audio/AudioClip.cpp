/*
 * Turns a clip name into float samples, taken from a synthesised recipe or from a WAV file under
 * the data root. Load picks the route by the name's prefix. A WAV is decoded at once by ReadWav,
 * while a synthesised clip holds just its frame count and a function until samples() is first
 * called. Channels, frames and length can therefore be asked for without making the samples.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

// A trailing partial frame is not counted: 7 samples in 2 channels give 3 frames. `channels` must
// not be 0. The size is read before the vector is moved from because frames_ is declared ahead of
// samples_.
AudioClip::AudioClip(int channels, std::vector<float> samples)
    : channels_(channels),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(int channels, std::size_t frames, std::function<std::vector<float>()> make)
    : channels_(channels), frames_(frames), make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    // Threads that race for the first call wait here for one result. A clip built from ready
    // samples has no make_ and leaves them as they are.
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        // Pads with silence or cuts to the promised count, so code that indexes up to frames()
        // stays inside the vector.
        samples_.resize(frames_ * static_cast<std::size_t>(channels_));
        make_ = nullptr;
    });
    return samples_;
}

namespace {

// Reads a WAV file and converts it to float samples at the mixer's rate, keeping mono as
// mono and folding more than two channels down to stereo. Answers null with `why` set.
std::unique_ptr<AudioClip> ReadWav(const std::filesystem::path& path, std::string& why) {
    SDL_AudioSpec wavFormat;
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &raw, &rawLength)) {
        why = SDL_GetError();
        return nullptr;
    }
    const int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), AudioClip::kSampleRate) < 0) {
        why = SDL_GetError();
        SDL_FreeWAV(raw);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate stage, len_mult
    // times the source size.
    std::vector<Uint8> buffer(static_cast<std::size_t>(rawLength) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), raw, rawLength);
    SDL_FreeWAV(raw);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(rawLength);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // len_cvt is the size after conversion. When none was needed, the raw bytes are already floats
    // at the right rate and channel count.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : rawLength;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    if (samples.empty()) {
        why = "the file holds no samples";
        return nullptr;
    }
    return std::make_unique<AudioClip>(channels, std::move(samples));
}

}  // namespace

std::unique_ptr<Asset> AudioClip::Load(World& world, std::string_view name, LoadErrors& errors,
                                       std::string_view file, std::string_view pointer) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // A name with this prefix is settled here: an unknown one is an error and is not looked for on
    // disk.
    if (name.starts_with(ClipSynth::kPrefix)) {
        if (auto clip = ClipSynth::Make(name.substr(ClipSynth::kPrefix.size()))) return clip;
        errors.Add(file, pointer,
                   "no synthesised clip " + quoted + " (known: " + ClipSynth::KnownNames() + ")");
        return nullptr;
    }
    // Checked before the name becomes part of a path.
    if (!IsSafeDataName(name, true)) {
        errors.Add(file, pointer, quoted + " is not a clip name (letters, digits, _ - and /)");
        return nullptr;
    }
    const std::string display = "audio/" + std::string(name) + ".wav";
    const std::filesystem::path path = world.dataRoot() / "audio" / (std::string(name) + ".wav");
    if (!std::filesystem::exists(path)) {
        errors.Add(file, pointer, "no clip " + quoted + " (neither " + display + " nor a synthesised clip)");
        return nullptr;
    }
    std::string why;
    auto clip = ReadWav(path, why);
    if (!clip)
        errors.Add(file, pointer, "clip " + quoted + ": " + display + " is not a readable WAV file: " + why);
    return clip;
}

}  // namespace gp
