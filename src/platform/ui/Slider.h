#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class RectTransform;

// A bar showing a value between a minimum and a maximum (the health bar): the fill
// rectangle's right anchor follows the value's place in the range.
class Slider : public Component {
  public:
    RectTransform* fillRect = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    // The value is kept inside the range.
    void SetValue(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);

  private:
    void Refresh();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 1.0f;
};

}  // namespace gp
