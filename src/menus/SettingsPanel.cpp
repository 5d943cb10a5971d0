/*
 * Turns button presses into changes of the shared PlayerSettings object and writes the outcome
 * into five texts. Sensitivity and volume go through one stepping routine that takes the getter
 * and setter as member pointers, the frame rate cycles through a fixed list, and the two switches
 * flip. Every action ends by rewriting the texts from the settings, so the panel keeps no copy of
 * a value. Without a settings object an action changes nothing and the texts stay as they are.
 */
#include "menus/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "menus/PlayerSettings.h"
#include "platform/ui/Text.h"

namespace gp {

namespace {
// Steps land on round values, so that ten presses up and ten down come back to the start.
float Stepped(float value, float step, int direction) {
    // Rounding happens in units of the step, which must not be zero. With a step of 0.1, a value
    // of 0.53 goes up to 0.6 (5.3 + 1 rounds to 6) and down to 0.4 (5.3 - 1 rounds to 4).
    return std::round(value / step + static_cast<float>(direction)) * step;
}

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}
}  // namespace

void SettingsPanel::describe(Fields& f) {
    f("sensitivityTxt", sensitivityTxt);
    f("volumeTxt", volumeTxt);
    f("frameRateTxt", frameRateTxt);
    f("fpsCounterTxt", fpsCounterTxt);
    f("fullScreenTxt", fullScreenTxt);
    f.action("SensitivityDown", &SettingsPanel::SensitivityDown);
    f.action("SensitivityUp", &SettingsPanel::SensitivityUp);
    f.action("VolumeDown", &SettingsPanel::VolumeDown);
    f.action("VolumeUp", &SettingsPanel::VolumeUp);
    f.action("NextFrameRate", &SettingsPanel::NextFrameRate);
    f.action("ToggleFpsCounter", &SettingsPanel::ToggleFpsCounter);
    f.action("ToggleFullScreen", &SettingsPanel::ToggleFullScreen);
}

// Show writes through all five pointers without testing them, so a missing one is reported here.
void SettingsPanel::Validate(Problems& problems) const {
    if (!sensitivityTxt) problems.Error("sensitivityTxt", "expected a Text");
    if (!volumeTxt) problems.Error("volumeTxt", "expected a Text");
    if (!frameRateTxt) problems.Error("frameRateTxt", "expected a Text");
    if (!fpsCounterTxt) problems.Error("fpsCounterTxt", "expected a Text");
    if (!fullScreenTxt) problems.Error("fullScreenTxt", "expected a Text");
}

void SettingsPanel::Start() {
    Show();
}

// Applies no limits of its own. Show reads the value back through the getter, so the text gives
// what the settings hold, not what was asked for.
void SettingsPanel::Nudge(float (PlayerSettings::*value)() const, void (PlayerSettings::*set)(float),
                          float step, int direction) {
    if (PlayerSettings* s = PlayerSettings::Instance()) (s->*set)(Stepped((s->*value)(), step, direction));
    Show();
}

void SettingsPanel::SensitivityDown() {
    Nudge(&PlayerSettings::lookSensitivity, &PlayerSettings::SetLookSensitivity,
          PlayerSettings::kSensitivityStep, -1);
}

void SettingsPanel::SensitivityUp() {
    Nudge(&PlayerSettings::lookSensitivity, &PlayerSettings::SetLookSensitivity,
          PlayerSettings::kSensitivityStep, 1);
}

void SettingsPanel::VolumeDown() {
    Nudge(&PlayerSettings::volume, &PlayerSettings::SetVolume, PlayerSettings::kVolumeStep, -1);
}

void SettingsPanel::VolumeUp() {
    Nudge(&PlayerSettings::volume, &PlayerSettings::SetVolume, PlayerSettings::kVolumeStep, 1);
}

void SettingsPanel::NextFrameRate() {
    if (PlayerSettings* s = PlayerSettings::Instance()) {
        const auto& caps = PlayerSettings::kFrameRateCaps;
        const auto* at = std::find(std::begin(caps), std::end(caps), s->frameRateCap());
        // Both the last cap and a cap that is not in the list lead back to the first one. The end
        // test must come first, because std::next may not step past the end.
        const auto* next =
            (at == std::end(caps) || std::next(at) == std::end(caps)) ? std::begin(caps) : std::next(at);
        s->SetFrameRateCap(*next);
    }
    Show();
}

void SettingsPanel::ToggleFpsCounter() {
    if (PlayerSettings* s = PlayerSettings::Instance()) s->SetFpsCounterShown(!s->fpsCounterShown());
    Show();
}

void SettingsPanel::ToggleFullScreen() {
    if (PlayerSettings* s = PlayerSettings::Instance()) s->SetFullScreen(!s->fullScreen());
    Show();
}

void SettingsPanel::Show() {
    const PlayerSettings* s = PlayerSettings::Instance();
    if (!s) return;
    char sensitivity[16];
    std::snprintf(sensitivity, sizeof sensitivity, "%.2fx", s->lookSensitivity());
    sensitivityTxt->text = sensitivity;
    // Rounded, not cut off: a volume of 0.556 reads 56%.
    volumeTxt->text = std::to_string(static_cast<int>(std::lround(s->volume() * 100.0f))) + "%";
    // A cap of 0 follows the display, so the text adds the rate that comes out of it, for example
    // "Display (60 fps)".
    frameRateTxt->text = s->frameRateCap() == 0 ? "Display (" + std::to_string(s->FrameRateWanted()) + " fps)"
                                                : std::to_string(s->frameRateCap()) + " fps";
    fpsCounterTxt->text = OnOff(s->fpsCounterShown());
    fullScreenTxt->text = OnOff(s->fullScreen());
}

}  // namespace gp
