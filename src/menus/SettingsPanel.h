#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class PlayerSettings;
class Text;

// The settings panel's controls: each button changes one of the player's settings, which
// applies at once, and the panel shows every value as it now stands.
class SettingsPanel : public Component {
  public:
    Text* sensitivityTxt = nullptr;
    Text* volumeTxt = nullptr;
    Text* frameRateTxt = nullptr;
    Text* fpsCounterTxt = nullptr;
    Text* fullScreenTxt = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;

    void SensitivityDown();
    void SensitivityUp();
    void VolumeDown();
    void VolumeUp();
    void NextFrameRate();
    void ToggleFpsCounter();
    void ToggleFullScreen();

  private:
    // One step of a setting up (1) or down (-1).
    void Nudge(float (PlayerSettings::*value)() const, void (PlayerSettings::*set)(float), float step,
               int direction);
    void Show();
};

}  // namespace gp
