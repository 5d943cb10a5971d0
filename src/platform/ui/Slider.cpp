/*
 * Keeps a value inside its range and shows its place there through the fill rectangle's right
 * anchor; the setters all end in Refresh.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace gp {

void Slider::describe(Fields& f) {
    f("minValue", min_);
    f("maxValue", max_);
    f("value", value_);
    f("fillRect", fillRect);
}

void Slider::Validate(Problems& problems) const {
    if (min_ > max_) problems.Error("minValue", "expected minValue no greater than maxValue");
}

void Slider::Awake() {
    Refresh();
}

float Slider::normalizedValue() const {
    // An empty or inverted range gives 0, which avoids dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetValue(float v) {
    // std::clamp needs its upper bound no lower than its lower one; with an inverted range the
    // value becomes min_.
    value_ = std::clamp(v, min_, std::max(min_, max_));
    Refresh();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::Refresh() {
    value_ = std::clamp(value_, min_, std::max(min_, max_));
    if (fillRect) fillRect->anchorMax.x = normalizedValue();
}

}  // namespace gp
