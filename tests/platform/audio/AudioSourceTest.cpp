/*
 * Checks when an AudioSource counts as playing, how far it has got and what volume and pan it
 * hands to the mixer. The tests play a half-second clip and step frames, comparing the source's
 * time with the frames counted. Play state and position advance without a sound device; the last
 * test repeats some of this with SDL's dummy device open. Several tests change process-wide
 * switches such as the time scale, the global pause and the listener's volume, which reach every
 * source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// The half-second clip is 30 of these.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() { RegisterAudioTypes(); }
    test::TestWorld tw;
    // Half a second of silence: the play state does not care what the samples are.
    AudioClip halfSecond{1, std::vector<float>(AudioClip::kSampleRate / 2, 0.0f)};

    // The name shows up in log lines, which is how a later test recognises the source it left
    // without a clip.
    AudioSource* MakeSource(const std::string& name = "speaker") {
        auto* s = tw.Create(name)->AddComponent<AudioSource>();
        s->clip = &halfSecond;
        return s;
    }
};

TEST_F(AudioSourceTest, PlayPauseResumeStopAndRestart) {
    AudioSource* s = MakeSource();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    tw.Step(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f);

    s->Pause();
    tw.Step(6);
    // Paused counts as not playing, yet the position is kept, unlike after Stop.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f) << "a paused source holds its place";
    s->UnPause();
    tw.Step(3);
    EXPECT_TRUE(s->isPlaying());
    // 6 + 3 frames: the six spent paused do not count.
    EXPECT_NEAR(s->time(), 9 * kFrame, 1e-4f);

    s->Play();  // every shot restarts the clip
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    tw.Step(2);
    EXPECT_NEAR(s->time(), 2 * kFrame, 1e-4f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // UnPause undoes a Pause and nothing else.
    s->UnPause();
    tw.Step();
    EXPECT_FALSE(s->isPlaying()) << "resuming a stopped source does not start it";
}

TEST_F(AudioSourceTest, AClipEndsOnItsOwnUnlessItLoopsAndPitchScalesTheRate) {
    struct Case {
        float pitch;
        bool loop;
        int frames;
        bool playing;
        float time;
    };
    // The position advances by frame time multiplied by pitch. At pitch 2, 16 frames cover 0.533 s
    // and pass the end; at 0.5, 59 frames cover 0.492 s and do not. The looping case has 0.75 s
    // behind it and so stands at 0.25.
    const std::vector<Case> cases = {
        {1.0f, false, 29, true, 29 * kFrame},  // 0.483 s of 0.5
        {1.0f, false, 31, false, 0.0f},        // past the end: stopped and rewound
        {2.0f, false, 16, false, 0.0f},        // twice the rate, half the time
        {0.5f, false, 59, true, 59 * kFrame * 0.5f},
        {1.0f, true, 45, true, 45 * kFrame - 0.5f},  // wrapped once
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource();
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        tw.Step(c.frames);
        EXPECT_EQ(s->isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop;
        EXPECT_NEAR(s->time(), c.time, 1e-3f) << "pitch " << c.pitch << " loop " << c.loop;
        // Each case gets a source of its own, removed with a frame in between before the next is
        // made.
        Destroy(s->gameObject());
        tw.Step();
    }
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySourceButTheTimeScaleDoesNot) {
    AudioSource* a = MakeSource("a");
    a->Play();
    tw.Step(3);
    Time::timeScale = 0.0f;  // the pause screen stops game time...
    tw.Step(3);
    EXPECT_NEAR(a->time(), 6 * kFrame, 1e-4f) << "sounds play on real time";

    AudioListener::pause = true;  // ...and pauses all audio
    AudioSource* b = MakeSource("b");
    b->Play();
    tw.Step(10);
    // isPlaying stays true here, whereas the source's own Pause turns it false.
    EXPECT_TRUE(a->isPlaying()) << "the global pause is not the source's own pause";
    EXPECT_NEAR(a->time(), 6 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(b->time(), 0.0f) << "a sound started during the pause waits for its end";

    AudioListener::pause = false;
    // Both go on from where they were held: a from 6 frames to 8, b from 0 to 2.
    tw.Step(2);
    EXPECT_NEAR(a->time(), 8 * kFrame, 1e-4f);
    EXPECT_NEAR(b->time(), 2 * kFrame, 1e-4f);
}

TEST_F(AudioSourceTest, LeavingPlaySilencesAndPlayOnAwakePlaysOnEveryActivation) {
    AudioSource* s = MakeSource();
    s->loop = true;
    // Set before the object is switched off, so the reactivation below finds it.
    s->playOnAwake = true;
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // refused while inactive
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    tw.Step(4);
    EXPECT_TRUE(s->isPlaying());
    // Four frames in, so the sound began with the activation; the refused Play left nothing
    // behind.
    EXPECT_NEAR(s->time(), 4 * kFrame, 1e-4f);

    // Disabling the component alone stops and rewinds the source, just as Stop does.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Destroy(s->gameObject());
    tw.Step(2);  // nothing still refers to the destroyed source
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
    auto* ears = tw.Create("Camera")->AddComponent<AudioListener>();
    struct Case {
        glm::vec3 at;
        float blend;
        float volume;
        float pan;
    };
    // With a minimum distance of 1 the fade is 1 / distance, and the blend mixes it with full
    // volume. At distance 2 the fade is 0.5, and blend 0.5 gives 0.75, with the pan halved from -1
    // to -0.5. At 1000 the distance counts as 500, which leaves 0.002.
    const std::vector<Case> cases = {
        {{10, 0, 0}, 1.0f, 0.1f, 1.0f},      // ten times the minimum distance, on the right
        {{-2, 0, 0}, 0.5f, 0.75f, -0.5f},    // half spatial: half the fade, half the pan
        {{0, 0, 0.5f}, 1.0f, 1.0f, 0.0f},    // within the minimum distance, straight ahead
        {{1000, 0, 0}, 1.0f, 0.002f, 1.0f},  // no quieter beyond the maximum distance (500)
        {{10, 0, 0}, 0.0f, 1.0f, 0.0f},      // not spatial at all
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource();
        s->volume = 1.0f;
        s->spatialBlend = c.blend;
        s->transform()->SetPosition(c.at);
        // The settings are worked out on request from the current positions, so no frame or Play
        // is needed.
        const Mixer::Settings m = s->MixSettings();
        EXPECT_NEAR(m.volume, c.volume, 1e-5f) << c.at.x << " blend " << c.blend;
        EXPECT_NEAR(m.pan, c.pan, 1e-5f) << c.at.x << " blend " << c.blend;
    }
    AudioSource* right = MakeSource();
    right->spatialBlend = 1.0f;
    right->transform()->SetPosition({10, 0, 0});
    ears->transform()->SetRotation(Math::Euler(0, 180, 0));  // turned round: +X is now on the left
    EXPECT_NEAR(right->MixSettings().pan, -1.0f, 1e-5f);
    // Without an enabled listener the spatial part is left out altogether: full volume, centred.
    ears->SetEnabled(false);  // nobody listening: heard as it is
    EXPECT_FLOAT_EQ(right->MixSettings().volume, 1.0f);
    EXPECT_FLOAT_EQ(right->MixSettings().pan, 0.0f);
}

TEST_F(AudioSourceTest, TheListenersVolumeScalesEverySource) {
    AudioSource* s = MakeSource();
    s->volume = 0.5f;
    // The master volume multiplies the source's own and is capped at 1, so 3.0 still gives 0.5.
    for (const auto& [master, heard] : {std::pair{1.0f, 0.5f}, {0.4f, 0.2f}, {0.0f, 0.0f}, {3.0f, 0.5f}}) {
        AudioListener::volume = master;
        EXPECT_FLOAT_EQ(s->MixSettings().volume, heard) << master;
    }
}

TEST_F(AudioSourceTest, WithoutADeviceTheRunSaysSoOnceAndRefusalsAreLoggedNotFatal) {
    std::vector<std::string> lines;
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    AudioSource* s = MakeSource();
    // Repeated plays in a run without a device must produce the notice once.
    for (int i = 0; i < 5; ++i)
        s->Play();
    AudioSource* empty = MakeSource("mute");
    empty->clip = nullptr;
    // Refused for lack of a clip; the second attempt adds no further line.
    empty->Play();
    empty->Play();
    tw.Step();
    Debug::SetSink({});
    EXPECT_FALSE(tw->GetOrAddSystem<AudioSystem>().hasDevice());
    EXPECT_FALSE(empty->isPlaying());
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("sounds are silent"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"mute\" has no clip"), std::string::npos) << lines[1];
}

TEST_F(AudioSourceTest, AWindowedRunMixesOnAnSdlDeviceWithTheSamePlayState) {
    // SDL's dummy driver stands in for a sound card: the callback thread runs for real.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Switched before the first source is made, and after the driver is chosen, since SDL reads
    // that variable when its audio starts.
    Application::isHeadless = false;
    AudioSource* s = MakeSource();
    s->clip = tw->assets().Get<AudioClip>("synth/engine");
    ASSERT_NE(s->clip, nullptr);
    s->loop = true;
    s->Play();
    EXPECT_TRUE(tw->GetOrAddSystem<AudioSystem>().hasDevice());
    tw.Step(5);
    // Changing the pitch must not rescale what has already been played: the position stays at 5
    // frames below.
    s->pitch = 1.5f;
    s->Pause();
    tw.Step(5);
    // The position follows the stepped frames, even though the device's callback thread runs on a
    // clock of its own.
    EXPECT_NEAR(s->time(), 5 * kFrame, 1e-4f);
    s->Stop();
    tw.Step();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace gp
