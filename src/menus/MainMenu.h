#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Button;
class RectTransform;

// The title screen: starts the game services and ads, offers the aiming schemes the device
// can sense, slides the settings panel in and out, and leads to the menu between battles.
class MainMenu : public Component {
  public:
    std::vector<Button*> controlButtons;  // 0 gyroscope, 1 accelerometer; hidden until shown
    RectTransform* settingsContainer = nullptr;
    glm::vec2 settingsPanelPos{0.0f};
    bool settingsMenuOpen = false;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;

    void SettingsBtn();
    void EnableGyro();
    void EnableAccel();
    void LoadScene();

  private:
    void CheckControlButtons();
};

}  // namespace gp
