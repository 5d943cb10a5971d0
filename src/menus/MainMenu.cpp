/*
 * Drives the title screen. Start brings up the services and ads, reveals the aiming buttons the
 * device supports and notes where the settings panel rests, which SettingsBtn later needs to slide
 * it back. The two aiming buttons only write the choice to PlayerStats, and LoadScene leaves for
 * the next scene.
 */
#include "menus/MainMenu.h"

#include "menus/MenuSlide.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/SystemInfo.h"
#include "platform/services/Ads.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerStats.h"

namespace gp {

void MainMenu::describe(Fields& f) {
    f("controlButtons", controlButtons);
    f("settingsContainer", settingsContainer);
    f("settingsPanelPos", settingsPanelPos);
    f("settingsMenuOpen", settingsMenuOpen);
    f.action("SettingsBtn", &MainMenu::SettingsBtn);
    f.action("EnableGyro", &MainMenu::EnableGyro);
    f.action("EnableAccel", &MainMenu::EnableAccel);
    f.action("LoadScene", &MainMenu::LoadScene);
}

void MainMenu::Validate(Problems& problems) const {
    if (controlButtons.size() != 2)
        problems.Error("controlButtons", "expected two buttons: gyroscope, then accelerometer");
    for (std::size_t i = 0; i < controlButtons.size(); ++i)
        if (!controlButtons[i]) problems.Error("controlButtons/" + std::to_string(i), "expected a button");
    if (!settingsContainer)
        problems.Error("settingsContainer", "expected the settings panel's RectTransform");
}

void MainMenu::Start() {
    GameServices::Get().ManagedInitialization();
    if (!Ads::Get().isInitialized()) Ads::Get().Initialize();
    CheckControlButtons();
    // Taken before the first slide; read while the panel is open or moving, it would no longer be
    // the place to return to.
    settingsPanelPos = settingsContainer->anchoredPosition;
}

void MainMenu::CheckControlButtons() {
    // A scheme the device cannot sense stays hidden, so it cannot be chosen.
    if (SystemInfo::supportsGyroscope()) controlButtons[kGyroscopeScheme]->gameObject()->SetActive(true);
    // The two checks are independent, so a device with both sensors offers both buttons.
    if (SystemInfo::supportsAccelerometer())
        controlButtons[kAccelerometerScheme]->gameObject()->SetActive(true);
}

// The flag still holds the old state when the target is picked: a closed panel goes to (0, 0), an
// open one back to its noted position.
void MainMenu::SettingsBtn() {
    SlideMenuPanel(settingsContainer, settingsMenuOpen ? settingsPanelPos : glm::vec2(0.0f));
    settingsMenuOpen = !settingsMenuOpen;
}

void MainMenu::EnableGyro() {
    PlayerStats::Instance()->SetControlScheme(kGyroscopeScheme);
}

void MainMenu::EnableAccel() {
    PlayerStats::Instance()->SetControlScheme(kAccelerometerScheme);
}

void MainMenu::LoadScene() {
    SceneManager::LoadScene("Shop1");
}

}  // namespace gp
