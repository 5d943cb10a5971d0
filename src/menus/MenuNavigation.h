#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/data/Fields.h"

namespace gp {

class Button;
class RectTransform;

// Keyboard play of a menu: Tab and Shift+Tab step through the buttons that take input and
// are on screen, the arrow keys move to the nearest one that way, and Enter or Space clicks
// the one in focus, which the highlight frame outlines. The mouse works alongside.
class MenuNavigation : public Component {
  public:
    // A frame that is a direct child of the canvas, drawn over the buttons; hidden without focus.
    RectTransform* highlight = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;
    void Update() override;

    Button* focused() const { return focus_.get(); }
    void Focus(Button* button);

  private:
    void Collect();
    Button* Next(int direction) const;
    Button* Nearest(float dx, float dy) const;
    void PlaceHighlight();

    Ref<Button> focus_;
    std::vector<Button*> candidates_;
};

}  // namespace gp
