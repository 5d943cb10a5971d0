/*
 * Runs the tweens that Tween starts. Start records one entry for a target and property, and
 * ReadInput moves every entry on by deltaTime, passes the eased value to its apply function and
 * drops it once it is done or its target is dead. Kill and IsTweening search the same list by
 * target.
 */
#include "platform/ui/TweenSystem.h"

#include <tweeny.h>

#include <algorithm>

#include "platform/core/Time.h"

namespace gp {

namespace {
using EaseFn = float (*)(float, float, float);
using e = tweeny::easing;

// In the order of the Ease enumeration.
const EaseFn kEases[] = {
    static_cast<EaseFn>(&e::linearEasing::run<float>),
    &e::quadraticInEasing::run<float>,
    &e::quadraticOutEasing::run<float>,
    &e::quadraticInOutEasing::run<float>,
    &e::cubicInEasing::run<float>,
    &e::cubicOutEasing::run<float>,
    &e::cubicInOutEasing::run<float>,
    &e::quarticInEasing::run<float>,
    &e::quarticOutEasing::run<float>,
    &e::quarticInOutEasing::run<float>,
    &e::quinticInEasing::run<float>,
    &e::quinticOutEasing::run<float>,
    &e::quinticInOutEasing::run<float>,
    &e::sinusoidalInEasing::run<float>,
    &e::sinusoidalOutEasing::run<float>,
    &e::sinusoidalInOutEasing::run<float>,
    &e::exponentialInEasing::run<float>,
    &e::exponentialOutEasing::run<float>,
    &e::exponentialInOutEasing::run<float>,
    &e::circularInEasing::run<float>,
    &e::circularOutEasing::run<float>,
    &e::circularInOutEasing::run<float>,
    &e::backInEasing::run<float>,
    &e::backOutEasing::run<float>,
    &e::backInOutEasing::run<float>,
    &e::elasticInEasing::run<float>,
    &e::elasticOutEasing::run<float>,
    &e::elasticInOutEasing::run<float>,
    &e::bounceInEasing::run<float>,
    &e::bounceOutEasing::run<float>,
    &e::bounceInOutEasing::run<float>,
};
// This catches a missing or extra curve but not a swapped pair: CurveOf indexes by the
// enumeration's value, so both orders must be changed together.
static_assert(std::size(kEases) == static_cast<std::size_t>(Ease::InOutBounce) + 1);

EaseFn CurveOf(Ease ease) {
    return kEases[static_cast<std::size_t>(ease)];
}

}  // namespace

struct TweenSystem::Running {
    const Object* key;
    // Shared ownership keeps the alive flag readable after the target itself is gone.
    std::shared_ptr<Lifetime> life;
    Property property;
    tweeny::tween<float, float> curve;
    glm::vec2 to;
    float duration;
    float elapsed = 0.0f;
    std::function<void(glm::vec2)> apply;
};

TweenSystem::TweenSystem(World&) {}
// Defined here because destroying the list needs Running to be a complete type.
TweenSystem::~TweenSystem() = default;

void TweenSystem::Start(const Object* target, Property property, glm::vec2 from, glm::vec2 to, float duration,
                        Ease ease, std::function<void(glm::vec2)> apply) {
    // The old tween goes without applying its end value, so the property does not jump.
    std::erase_if(tweens_, [&](const auto& t) { return t->key == target && t->property == property; });
    const EaseFn curve = CurveOf(ease);
    // Tweeny steps whole milliseconds; progress is handed to it as a fraction instead.
    auto shape = tweeny::from(from.x, from.y).to(to.x, to.y).during(1000).via(curve, curve);
    tweens_.push_back(std::make_unique<Running>(
        Running{target, target->lifetime(), property, shape, to, duration, 0.0f, std::move(apply)}));
}

void TweenSystem::ReadInput() {
    const float dt = Time::deltaTime;
    // The test also advances each tween, so an apply function must not start or kill tweens while
    // the list is being walked.
    std::erase_if(tweens_, [dt](const std::unique_ptr<Running>& t) {
        // This must precede any apply, which writes through the target's pointer.
        if (!t->life->alive) return true;
        t->elapsed += dt;
        // Frame times summed in floats fall a hair short of the duration.
        const float p = t->duration > 0.0f ? t->elapsed / t->duration : 1.0f;
        // A progress of 0.999995 counts as done, so the tween does not wait for another frame.
        if (p >= 1.0f - 1e-5f) {
            // The stored end value is written instead of the curve's last result, so the landing
            // is exact.
            t->apply(t->to);
            return true;
        }
        // Seeking is absolute: 0.3 s into a 1.2 s tween goes to 0.25, whatever the earlier frames
        // did.
        const auto& v = t->curve.seek(p, true);
        t->apply({v[0], v[1]});
        return false;
    });
}

void TweenSystem::Kill(const Object* target) {
    std::erase_if(tweens_, [target](const auto& t) { return t->key == target; });
}

bool TweenSystem::IsTweening(const Object* target) const {
    // A dead target's entry stays until the next ReadInput, so matching the address alone is not
    // enough.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& t) { return t->key == target && t->life->alive; });
}

float TweenSystem::Evaluate(Ease ease, float t) {
    // A t outside 0 to 1 is clamped, so 1.5 gives the curve's end.
    return CurveOf(ease)(std::clamp(t, 0.0f, 1.0f), 0.0f, 1.0f);
}

}  // namespace gp
