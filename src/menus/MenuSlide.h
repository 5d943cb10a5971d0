#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Tween.h"

namespace gp {

class RectTransform;

// Every sliding panel and strip of the menus moves the same way, so the screens feel like one.
inline void SlideMenuPanel(RectTransform* panel, glm::vec2 to) {
    constexpr float kSlideSeconds = 1.0f;
    Tween::Move(panel, to, kSlideSeconds, Ease::InOutBack);
}

}  // namespace gp
