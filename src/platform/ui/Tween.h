#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace gp {

class RectTransform;
class Image;
class Outline;
class Object;

// Ease curves, as tween libraries name them.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Tweens of UI elements over game time (a time scale of 0 stops them). Each starts from
// the value the property has now, advances from the next frame on, and lands exactly on
// its end value. A new tween of the same property of the same element replaces the old
// one; a tween whose element is destroyed ends without a word. A negative duration logs
// one line and does nothing; a duration of 0 sets the end value at the next frame.
struct Tween {
    // The rectangle's anchored position.
    static void Move(RectTransform* target, glm::vec2 to, float duration, Ease ease = Ease::OutQuad);
    // The colour's alpha of an image, or the effect colour's alpha of an outline.
    static void Fade(Image* target, float alpha, float duration, Ease ease = Ease::OutQuad);
    static void Fade(Outline* target, float alpha, float duration, Ease ease = Ease::OutQuad);
    // Ends the element's tweens where they are.
    static void Kill(const Object* target);
    static bool IsTweening(const Object* target);
    // The curve itself: 0 at t = 0, 1 at t = 1 (backs and elastics overshoot between).
    static float Evaluate(Ease ease, float t);
};

}  // namespace gp
