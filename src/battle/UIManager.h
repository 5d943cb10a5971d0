#pragma once

#include "platform/core/Component.h"

namespace gp {

class Health;
class Routine;
class Slider;
class Text;

// The battle screen, on the player canvas ("PlayerCanvas").
class UIManager : public Component {
  public:
    Text* currentWaveText = nullptr;  // the wave banner; its object is shown and hidden
    Text* unitsUpgradeTxt = nullptr;
    Text* currentAmmoText = nullptr;  // rounds left; the gun rewrites it after a reload
    Slider* slider = nullptr;         // the health bar
    Health* healthScript = nullptr;   // the player's
    Text* healthPercent = nullptr;

    void describe(Fields& f);

    // The health bar: its full length, then the health now with its percentage.
    void SetMaxHealth(float value);
    void SetHealth(float value);

    // Shows the wave banner for 4 seconds.
    void FadeOut();
    Routine _FadeOutRoutine();
};

}  // namespace gp
