/*
 * Tests clip loading and voice mixing in two independent halves. The clip tests write WAV files
 * and a one-component prefab into a temporary folder, load them through a TestWorld opened on it,
 * then check the converted samples or the error text. The mixer tests need no world: they build
 * small clips by hand, start voices on a Mixer and compare the floats it writes. Each Mix call
 * moves the voices on, so the calls within a mixer test depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Mixer.h"
#include "platform/data/PrefabLibrary.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A 16-bit PCM WAV file of `frames` frames of a constant value.
std::string Wav16(int rate, int channels, int frames, std::int16_t value) {
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(frames * channels * 2);
    out += "RIFF";
    // The size field counts what follows it: 36 bytes of headers (4 for WAVE, 8 + 16 for the
    // format chunk, 8 for the data chunk's header) plus the samples.
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(bytes);
    for (int i = 0; i < frames * channels; ++i)
        u16(static_cast<std::uint16_t>(value));
    return out;
}

class ClipsTest : public ::testing::Test {
  protected:
    ClipsTest() { RegisterAudioTypes(); }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root = test::MakeTempDir("gunpost-audio");

    // Loads a template holding one AudioSource with `fields`; answers the error lines.
    std::vector<std::string> ErrorsOfSource(test::TestWorld& tw, const std::string& fields) {
        // `fields` is pasted in after a comma, so it has to be at least one JSON member without
        // outer braces. The file must be written before Get reads it.
        test::WriteFile(root, "prefabs/speaker.json",
                        R"({"name": "Speaker", "components": [{"type": "AudioSource", )" + fields + "}]}");
        LoadErrors errors;
        tw->prefabs().Get("speaker", errors);
        std::vector<std::string> out;
        for (const LoadError& e : errors.all())
            out.push_back(e.ToString());
        return out;
    }
};

TEST_F(ClipsTest, EverySynthesisedClipIsAudibleBoundedAndTheSameEachTime) {
    std::string names = ClipSynth::KnownNames();
    for (const char* expected : {"synth/shot", "synth/casing_1", "synth/explosion", "synth/ricochet",
                                 "synth/engine", "synth/rotor", "synth/click", "synth/reload", "synth/aim"})
        EXPECT_NE(names.find(expected), std::string::npos) << expected;
    std::size_t start = 0;
    while (start < names.size()) {
        // Walks the ", " separated list and strips the prefix, because Make takes the bare name.
        // In "synth/shot, synth/casing_1" the first end is 10 and the next start 12; the last name
        // has no separator, so its end is the list's size and the loop then stops.
        std::size_t end = names.find(", ", start);
        if (end == std::string::npos) end = names.size();
        const std::string name =
            names.substr(start + ClipSynth::kPrefix.size(), end - start - ClipSynth::kPrefix.size());
        start = end + 2;
        auto a = ClipSynth::Make(name);
        auto b = ClipSynth::Make(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_GT(a->length(), 0.04f) << name;
        // Compares exactly, without a tolerance, so any noise in a clip has to come out the same
        // on each call.
        EXPECT_EQ(a->samples(), b->samples()) << name;
        float peak = 0.0f;
        for (float s : a->samples()) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        // Whatever its waveform, a clip has to be scaled to a peak of 0.8; a new one that skips
        // this step fails here.
        EXPECT_NEAR(peak, 0.8f, 1e-3f) << name;
    }
    EXPECT_EQ(ClipSynth::Make("whistle"), nullptr);
}

TEST_F(ClipsTest, AWavFileIsConvertedToTheMixersRate) {
    test::WriteFile(root, "audio/alarm.wav", Wav16(22050, 1, 11025, 16384));  // half a second
    test::WriteFile(root, "audio/stereo.wav", Wav16(44100, 2, 4410, -16384));
    test::TestWorld tw(root);
    auto* alarm = tw->assets().Get<AudioClip>("alarm");
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->channels(), 1);
    EXPECT_NEAR(alarm->length(), 0.5f, 0.01f);
    // 16384 / 32768 is 0.5. The middle frame is read to stay away from the ends of the resampled
    // clip; in mono, frame and sample indices are the same.
    EXPECT_NEAR(alarm->samples()[alarm->frames() / 2], 0.5f, 0.01f);
    auto* stereo = tw->assets().Get<AudioClip>("stereo");
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    // The frame count is unchanged, so 44100 Hz is the mixer's own rate and this file needs no
    // resampling.
    EXPECT_EQ(stereo->frames(), 4410u);
    EXPECT_NEAR(stereo->samples()[1], -0.5f, 1e-3f);
}

TEST_F(ClipsTest, BadClipsAndSettingsAreLoadErrorsWithTheFileAndPlace) {
    test::WriteFile(root, "audio/broken.wav", "RIFF but nothing after it");
    struct Case {
        std::string fields;
        std::string expected;
    };
    // Each case breaks one rule and must give one error. The expected text is only a part of the
    // line, since some messages go on with a list of names or paths. A clip name with ".." is
    // refused as a name, before it is treated as a missing file.
    const std::vector<Case> cases = {
        {R"("clip": "synth/whistle")",
         "prefabs/speaker.json: /components/0/clip: no synthesised clip \"synth/whistle\" (known: "
         "synth/shot"},
        {R"("clip": "voices/missing")",
         "prefabs/speaker.json: /components/0/clip: no clip \"voices/missing\" (neither "
         "audio/voices/missing.wav"},
        {R"("clip": "broken")", "clip \"broken\": audio/broken.wav is not a readable WAV file"},
        {R"("clip": "../secret")", "\"../secret\" is not a clip name"},
        {R"("clip": 3)", "/components/0/clip: expected the name of a clip, found an integer"},
        {R"("clip": "synth/shot", "volume": 2)", "/components/0/volume: expected a volume from 0 to 1"},
        {R"("clip": "synth/shot", "pitch": -1)", "/components/0/pitch: expected a pitch from 0 to 3"},
        {R"("clip": "synth/shot", "spatialBlend": 1, "minDistance": 5, "maxDistance": 2)",
         "/components/0/maxDistance: expected a distance of at least minDistance"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so nothing loaded for the previous one can stand in for the
        // rewritten speaker.json.
        test::TestWorld tw(root);
        const auto errors = ErrorsOfSource(tw, c.fields);
        ASSERT_EQ(errors.size(), 1u) << c.fields << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    test::TestWorld tw(root);
    EXPECT_TRUE(
        ErrorsOfSource(
            tw,
            R"("clip": "synth/engine", "loop": true, "volume": 0.4, "pitch": 1.2, "spatialBlend": 1, "maxDistance": 80)")
            .empty());
}

// Two channels of output for each clip frame.
struct MixerTest : ::testing::Test {
    Mixer mixer;
    std::vector<float> Mix(int frames) {
        // Samples are interleaved, so the left side of frame n is at 2 * n and the right side at 2
        // * n + 1.
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        mixer.Mix(out.data(), frames);
        return out;
    }
};

TEST_F(MixerTest, PitchVolumeLoopAndPause) {
    const AudioClip ramp(1, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f});
    const auto slow = mixer.Start(ramp, 0.0f, {.volume = 0.5f});
    std::vector<float> out = Mix(4);
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.0f, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f}))
        << "mono on both sides, at half volume";
    // Change replaces all the settings: volume is not given, so it goes back to full. The voice
    // stands at frame 4 and now reads frame 4 (0.8), frame 6 (0.8) and then frame 8, which is past
    // the end and gives silence.
    mixer.Change(slow, {.pitch = 2.0f});
    out = Mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    EXPECT_FLOAT_EQ(out[2], 0.8f) << "pitch 2 skips every other frame";
    EXPECT_FLOAT_EQ(out[4], 0.0f) << "and reaches the end sooner";
    EXPECT_FALSE(mixer.IsPlaying(slow));

    const auto looped = mixer.Start(ramp, 0.0f, {.loop = true});
    // Ten frames of an eight-frame loop leave the voice at frame 2, whose value 0.4 is what the
    // first frame after the pause must give.
    out = Mix(10);
    EXPECT_FLOAT_EQ(out[2 * 8], 0.0f) << "a loop starts again";
    EXPECT_FLOAT_EQ(out[2 * 9], 0.2f);
    mixer.SetPaused(true);
    out = Mix(3);
    EXPECT_EQ(out, std::vector<float>(6, 0.0f));
    mixer.SetPaused(false);
    out = Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.4f) << "the global pause held the loop where it was";
    mixer.Stop(looped);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerTest, StereoKeepsItsSidesPanningFavoursOneAndManyLoudVoicesAreClamped) {
    const AudioClip loud(2, {0.9f, -0.9f, 0.9f, -0.9f});
    const auto voice = mixer.Start(loud, 0.0f, {});
    EXPECT_EQ(Mix(1), (std::vector<float>{0.9f, -0.9f}));
    // Pan only lowers the far side: the right stays at -0.9 and is not raised to make up for the
    // silent left.
    mixer.Change(voice, {.pan = 1.0f});
    EXPECT_EQ(Mix(1), (std::vector<float>{0.0f, -0.9f})) << "panned right: the left side is silent";
    mixer.Stop(voice);
    for (int i = 0; i < 3; ++i)
        mixer.Start(loud, 0.0f, {.pan = -0.5f});
    // With the left at full level three voices add up to 2.7, which is cut to 1. The right is
    // lowered by the pan but still has to pass -1 in total, so each voice must keep at least about
    // 0.37 of it.
    EXPECT_EQ(Mix(2), (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

}  // namespace
}  // namespace gp
