/*
 * Starts, ends and queries tweens through the current world's TweenSystem. Each start checks its
 * arguments with Refuse, then hands over the property's present value, its end value and a
 * function that writes it; the running tweens are kept by the system, not here.
 */
#include "platform/ui/Tween.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenSystem.h"

namespace gp {

namespace {
TweenSystem& System() {
    // The system is added on first use, so even Kill or IsTweening may create it.
    return World::Current().GetOrAddSystem<TweenSystem>();
}

bool Refuse(const char* what, const void* target, float duration) {
    if (!target) {
        Debug::LogError(std::string(what) + ": no target; nothing tweened");
        return true;
    }
    // Zero is allowed and ends the tween at the system's next step.
    if (duration < 0.0f) {
        Debug::LogError(std::string(what) + ": negative duration " + std::to_string(duration) +
                        "; nothing tweened");
        return true;
    }
    return false;
}
}  // namespace

void Tween::Move(RectTransform* target, glm::vec2 to, float duration, Ease ease) {
    if (Refuse("Tween::Move", target, duration)) return;
    // The function holds a bare pointer; the system checks the target's lifetime before each call
    // to it.
    System().Start(target, TweenSystem::Property::AnchoredPosition, target->anchoredPosition, to, duration,
                   ease, [target](glm::vec2 v) { target->anchoredPosition = v; });
}

void Tween::Fade(Image* target, float alpha, float duration, Ease ease) {
    if (Refuse("Tween::Fade", target, duration)) return;
    // The system tweens pairs, so a lone alpha travels in x and y stays 0.
    System().Start(target, TweenSystem::Property::Alpha, {target->color.a, 0.0f}, {alpha, 0.0f}, duration,
                   ease, [target](glm::vec2 v) { target->color.a = v.x; });
}

void Tween::Fade(Outline* target, float alpha, float duration, Ease ease) {
    if (Refuse("Tween::Fade", target, duration)) return;
    System().Start(target, TweenSystem::Property::Alpha, {target->effectColor.a, 0.0f}, {alpha, 0.0f},
                   duration, ease, [target](glm::vec2 v) { target->effectColor.a = v.x; });
}

void Tween::Kill(const Object* target) {
    System().Kill(target);
}

bool Tween::IsTweening(const Object* target) {
    return System().IsTweening(target);
}

float Tween::Evaluate(Ease ease, float t) {
    return TweenSystem::Evaluate(ease, t);
}

}  // namespace gp
