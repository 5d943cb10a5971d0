#pragma once

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Text;
class CanvasGroup;

// "Achievement unlocked" and the name, over the HUD for a few seconds of unscaled time;
// names revealed while one shows wait their turn, and all wait while an ad card is up.
class AchievementToast : public Component {
  public:
    float showSeconds = 3.0f;
    Text* nameText = nullptr;
    CanvasGroup* group = nullptr;

    void describe(Fields& f);
    void Update() override;

    void Enqueue(std::string name);
    // The name on screen, empty when none.
    const std::string& showing() const { return showing_; }
    std::size_t waiting() const { return queue_.size(); }

    // Builds the toast in the surviving scene.
    static AchievementToast* Create(World& world);

  private:
    void ShowNext();

    std::deque<std::string> queue_;
    std::string showing_;
    float shownFor_ = 0.0f;
};

}  // namespace gp
