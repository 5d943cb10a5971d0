/*
 * Draws a graphic four more times in the effect colour, by calling the graphic's own Emit with its
 * rectangle shifted along each diagonal.
 */
#include "platform/ui/Outline.h"

#include "platform/ui/Graphic.h"

namespace gp {

void Outline::describe(Fields& f) {
    f("effectColor", effectColor);
    f("effectDistance", effectDistance);
}

void Outline::Emit(UiDrawList& out, const Graphic& graphic, const UiRect& rect, float alpha,
                   float scale) const {
    Color tint = effectColor;
    // Effect alpha 0.5, group alpha 0.5 and graphic alpha 0.8 multiply to 0.2.
    tint.a *= alpha * graphic.color.a;
    if (tint.a <= 0.0f) return;
    const glm::vec2 d = effectDistance * scale;
    for (const glm::vec2 shift :
         {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)})
        graphic.Emit(out, rect.Offset(shift), tint, scale);
}

}  // namespace gp
