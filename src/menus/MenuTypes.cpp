/*
 * Registers the menu component classes with the platform's type table, each under a string equal
 * to its class name.
 */
#include "menus/MenuTypes.h"

#include "menus/ControlSchemeMarks.h"
#include "menus/FpsCounter.h"
#include "menus/MainMenu.h"
#include "menus/MenuChooseWave.h"
#include "menus/MenuNavigation.h"
#include "menus/PlayerSettings.h"
#include "menus/Preload.h"
#include "menus/SettingsPanel.h"
#include "menus/UpgradeInfo.h"
#include "menus/UpgradesManager.h"
#include "platform/data/Types.h"

namespace gp {

// A new menu component needs its header included above and a line here. The string is a separate
// key, so renaming a class does not by itself change the registered name.
void RegisterMenuTypes() {
    Types::Register<Preload>("Preload");
    Types::Register<MainMenu>("MainMenu");
    Types::Register<MenuChooseWave>("MenuChooseWave");
    Types::Register<UpgradesManager>("UpgradesManager");
    Types::Register<UpgradeInfo>("UpgradeInfo");
    Types::Register<PlayerSettings>("PlayerSettings");
    Types::Register<SettingsPanel>("SettingsPanel");
    Types::Register<FpsCounter>("FpsCounter");
    Types::Register<MenuNavigation>("MenuNavigation");
    Types::Register<ControlSchemeMarks>("ControlSchemeMarks");
}

}  // namespace gp
