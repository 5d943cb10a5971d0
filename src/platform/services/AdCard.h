#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Text;
class GameObject;

// The local provider's advertisement: a full-screen card over everything with a picture
// drawn by the game and a line of text, a countdown, and a close button that shows after
// `closeDelay`. Runs on unscaled time, since the game under it is paused.
class AdCard : public Component {
  public:
    std::string placement;
    float duration = 5.0f;
    float closeDelay = 2.0f;
    float elapsed = 0.0f;
    GameObject* closeButton = nullptr;
    Text* countdown = nullptr;

    void describe(Fields& f);
    void Update() override;
    void OnDestroy() override;

    bool canClose() const { return elapsed >= closeDelay; }
    // The close button: ends the card early (a rewarded ad is then skipped).
    void Close();

    // Builds a card in the surviving scene, so that a scene load under it keeps it.
    static AdCard* Create(World& world, std::string placement, float duration, float closeDelay);

  private:
    void End(bool ranToEnd);

    bool ended_ = false;
};

}  // namespace gp
