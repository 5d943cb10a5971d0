#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace gp {

class Health;
class Image;
class Routine;
class Slider;
class Text;

// The battle screen, on the player canvas ("PlayerCanvas").
class UIManager : public Component {
  public:
    Text* currentWaveText = nullptr;  // the wave banner; its object is shown and hidden
    Text* unitsUpgradeTxt = nullptr;
    // One icon per rocket and per missile carried; at least as many as the shop can buy.
    std::vector<Image*> currentRockets;
    std::vector<Image*> currentMissile;
    Text* currentAmmoText = nullptr;  // rounds left; the gun rewrites it after a reload
    Slider* slider = nullptr;         // the health bar
    Health* healthScript = nullptr;   // the player's
    Text* healthPercent = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;

    // The health bar: its full length, then the health now with its percentage.
    void SetMaxHealth(float value);
    void SetHealth(float value);

    // Shows the wave banner for 4 seconds.
    void FadeOut();
    Routine _FadeOutRoutine();

    // Shows or hides one icon of a row; a negative index does nothing.
    void ActivateImage(std::vector<Image*>& images, int index);
    void DeactivateImage(std::vector<Image*>& images, int index);
};

}  // namespace gp
