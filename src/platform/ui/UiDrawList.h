#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UiRect.h"

namespace gp {

class Sprite;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One thing to draw, in window pixels (origin at the bottom left, y up), alpha final.
struct UiDrawItem {
    enum class Kind { Quad, HorizontalFill, RadialFill, Text };
    Kind kind = Kind::Quad;
    UiRect rect;
    Color color;
    const Sprite* sprite = nullptr;  // none: a plain colour
    float fill = 1.0f;  // fills: 0 to 1 (horizontal from the left, radial clockwise from the top)
    std::string text;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace gp
