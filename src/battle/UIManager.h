#pragma once

#include "platform/core/Component.h"

namespace gp {

class Routine;
class Text;

// The battle screen, on the player canvas ("PlayerCanvas").
class UIManager : public Component {
  public:
    Text* currentWaveText = nullptr;  // the wave banner; its object is shown and hidden
    Text* unitsUpgradeTxt = nullptr;
    Text* currentAmmoText = nullptr;  // rounds left; the gun rewrites it after a reload

    void describe(Fields& f);

    // Shows the wave banner for 4 seconds.
    void FadeOut();
    Routine _FadeOutRoutine();
};

}  // namespace gp
