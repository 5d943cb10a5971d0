/*
 * Runs tweens on a panel's position and on the alpha of its image and outline, stepping the world
 * frame by frame and comparing values part of the way and at the end. A tween takes its start from
 * the target's current value when it is created, so tests set that value first. Later tests cover
 * what may cut in on a running tween: another tween, a destroyed target, or a direct write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Tween.h"

namespace gp {
namespace {

// At the default 60 frames a second: 30 frames are half a second.
class TweenTest : public test::UiFixture {
  protected:
    TweenTest() {
        panel = Element("Panel", {0, 0}, {100, 100});
        rect = panel->GetComponent<RectTransform>();
        image = panel->AddComponent<Image>();
        outline = panel->AddComponent<Outline>();
        outline->effectColor.a = 1.0f;
    }
    GameObject* panel;
    RectTransform* rect;
    Image* image;
    Outline* outline;
};

TEST_F(TweenTest, AMoveEasesThroughItsCurveAndLandsOnItsEnd) {
    struct Case {
        Ease ease;
        float atHalf;  // fraction of the way at mid-time
    };
    // The fractions are the curves at t = 0.5: 0.5 squared is 0.25, cubed 0.125, and out-quad is 1
    // - 0.25 = 0.75, which puts x at -540.
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f}, Case{Ease::InQuad, 0.25f},
                         Case{Ease::InOutBack, 0.5f}, Case{Ease::InCubic, 0.125f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        rect->anchoredPosition = {0, 0};
        Tween::Move(rect, {-720, 100}, 1.0f, c.ease);
        tw.Step(30);
        EXPECT_NEAR(rect->anchoredPosition.x, -720.0f * c.atHalf, 0.5f);
        EXPECT_NEAR(rect->anchoredPosition.y, 100.0f * c.atHalf, 0.1f);
        tw.Step(30);
        EXPECT_EQ(rect->anchoredPosition, glm::vec2(-720, 100));
        EXPECT_FALSE(Tween::IsTweening(rect));
    }
    // In-out-back overshoots: a quarter of the way in it has pulled back behind the start.
    EXPECT_LT(Tween::Evaluate(Ease::InOutBack, 0.25f), 0.0f);
    EXPECT_GT(Tween::Evaluate(Ease::InOutBack, 0.75f), 1.0f);
}

TEST_F(TweenTest, FadesRunOnScaledTimeAndStopWhenTimeStands) {
    image->color.a = 0.0f;
    // 0.1 s is six frames, so three frames reach half of 0.6. The outline's longer fade keeps
    // running after this one has finished.
    Tween::Fade(image, 0.6f, 0.1f, Ease::Linear);
    Tween::Fade(outline, 0.0f, 1.0f, Ease::Linear);
    tw.Step(3);
    EXPECT_NEAR(image->color.a, 0.3f, 1e-3f);
    Time::timeScale = 0.0f;
    tw.Step(100);
    EXPECT_NEAR(image->color.a, 0.3f, 1e-3f) << "a time scale of 0 freezes tweens";
    Time::timeScale = 2.0f;
    // At scale 2 three frames count as 0.1 s, more than the 0.05 s left, so the image must stop
    // exactly at its end value. The outline has used 0.15 s of its second: 1 - 0.15 = 0.85.
    tw.Step(3);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    EXPECT_NEAR(outline->effectColor.a, 0.85f, 1e-3f)
        << "0.05 s at scale 1 and 0.1 s at scale 2 of its second";
}

TEST_F(TweenTest, ANewTweenReplacesTheOldOneAndADeadTargetEndsItsTweens) {
    Tween::Move(rect, {100, 0}, 1.0f, Ease::Linear);
    tw.Step(30);
    // Starts from (50, 0). Both tweens would end in the same frame, so had the first one survived,
    // it could still drag x to 100.
    Tween::Move(rect, {0, 0}, 0.5f, Ease::Linear);  // back from halfway
    tw.Step(30);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0)) << "the first tween no longer pulls it";

    Tween::Fade(image, 0.0f, 1.0f);
    Tween::Move(rect, {50, 50}, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(image));
    Destroy(panel);
    tw.Step(60);  // nothing is written to the destroyed element (the sanitizer build would see it)
    EXPECT_FALSE(Tween::IsTweening(image));
}

// The blinking highlight: fade the outline out over a second, wait the second, show it again.
Routine Blink(Outline* outline) {
    Tween::Fade(outline, 0.0f, 1.0f, Ease::Linear);
    // Fade and wait are equally long, so the write after the wait falls at the very end of the
    // fade. It has to win over the tween's last value of 0.
    co_await Wait(1.0f);
    outline->effectColor.a = 1.0f;
}

TEST_F(TweenTest, AValueSetAsATweenEndsIsTheOneThatStays) {
    Scheduler::Run(Blink(outline));
    tw.Step(30);
    EXPECT_NEAR(outline->effectColor.a, 0.5f, 1e-3f);
    // Together with the 30 frames this makes 1.1 s, past the end of both the wait and the fade.
    tw.RunFor(0.6f);
    EXPECT_EQ(outline->effectColor.a, 1.0f);
    EXPECT_FALSE(Tween::IsTweening(outline));
}

TEST_F(TweenTest, ANegativeDurationLogsOneLineAndDoesNothing) {
    std::vector<std::string> lines;
    Debug::SetSink([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
    Tween::Move(rect, {100, 100}, -1.0f);
    Tween::Fade(image, 0.0f, 0.0f);  // zero: done at the next frame
    EXPECT_EQ(image->color.a, 1.0f);
    tw.Step();
    // The sink refers to the local vector, so it is removed before the fatal assertion below can
    // leave the test.
    Debug::SetSink({});
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(image->color.a, 0.0f);
    // One line in all: the negative duration is reported, the zero one is accepted silently.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Tween::Move: negative duration"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace gp
