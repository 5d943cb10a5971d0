/*
 * Connects the battle's state to its screen through two static events, polling in Update and timed
 * routines. Start fills the HUD from PlayerStats and then branches: with the tutorial pending it
 * offers the aiming schemes, and closing the tutorial lets the waves spawn; otherwise it applies
 * the saved scheme and wakes the controls after a delay. The death and victory events both lead to
 * the results sequence, and battleOver_ lets only the first of them through.
 */
#include "battle/UIManager.h"

#include <cstdio>
#include <string>

#include "battle/Health.h"
#include "battle/WaveSpawner.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SystemInfo.h"
#include "platform/render/HudMarkers.h"
#include "platform/routines/Scheduler.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "progress/PlayerStats.h"
#include "weapons/AutomaticGunScriptZarn.h"
#include "weapons/TurretCamera.h"
#include "weapons/TurretRotation.h"

namespace gp {

namespace {
constexpr float kControlsDelay = 10.0f;  // an ordinary battle's controls wake after this
constexpr float kBloodInterval = 1.0f;   // at most one splash a second, however fast the hits
constexpr const char* kBattleScene = "dune_fort";
constexpr const char* kMenuScene = "Shop1";

// The three values are set together because an invisible panel could still catch input; 0, false,
// false takes it off the screen and out of the way of touches.
void SetPanel(CanvasGroup* panel, float alpha, bool interactable, bool blocks) {
    if (!panel) return;
    panel->alpha = alpha;
    panel->interactable = interactable;
    panel->blocksRaycasts = blocks;
}

void SetText(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// "0.##": up to two decimals, without trailing zeros.
std::string TwoDecimals(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string s = buffer;
    // 87.50 becomes 87.5, while 100.00 is stripped to "100.", where the loop stops and the point
    // goes next.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as -0.00 and would otherwise end up as "-0".
    return s == "-0" ? "0" : s;
}

std::string Money(int amount) {
    return std::to_string(amount) + " $";
}
}  // namespace

// The quoted names are independent of the C++ members, so renaming a member leaves the name handed
// to Fields unchanged.
void UIManager::describe(Fields& f) {
    f("slider", slider);
    f("healthScript", healthScript);
    f("automaticGunScriptZarn", automaticGunScriptZarn);
    f("currentAmmoText", currentAmmoText);
    f("totalAmmoText", totalAmmoText);
    f("currentRockets", currentRockets);
    f("currentMissile", currentMissile);
    f("currentWaveText", currentWaveText);
    f("bloodImage", bloodImage);
    f("healthPercent", healthPercent);
    f("unitsUpgradeTxt", unitsUpgradeTxt);
    f("supplyDropsText", supplyDropsText);
    f("gameControlsPanel", gameControlsPanel);
    f("tutPanel", tutPanel);
    f("controlsPanel", controlsPanel);
    f("pausePanel", pausePanel);
    f("pauseButton", pauseButton);
    f("controlButtons", controlButtons);
    f("gyroInputObject", gyroInputObject);
    f("accelInputObject", accelInputObject);
    f("cam1Object", cam1Object);
    f("cam2Object", cam2Object);
    f("tutImgs", tutImgs);
    f("tutText", tutText);
    f("tutCount", tutCount);
    f("text_", text_);
    f("nextBtn", nextBtn);
    f("closeBtn", closeBtn);
    f("fadeImg", fadeImg);
    f("isPaused", isPaused);
    f("waveSpawner", waveSpawner);
    f("finalGamePanel", finalGamePanel);
    f("skullObject", skullObject);
    f("victoryObject", victoryObject);
    f("unitsDestroyed", unitsDestroyed);
    f("unitsDestroyedMoney", unitsDestroyedMoney);
    f("healthRemaining", healthRemaining);
    f("healthRemainingMoney", healthRemainingMoney);
    f("CashEarnedText", CashEarnedText);
    f("buttonsHolderLoose", buttonsHolderLoose);
    f("a_source", a_source);
    f.action("EnableGyro", &UIManager::EnableGyro);
    f.action("EnableAccel", &UIManager::EnableAccel);
    f.action("NextButton", &UIManager::NextButton);
    f.action("CloseTutPanel", &UIManager::CloseTutPanel);
    f.action("PauseGame", &UIManager::PauseGame);
    f.action("FadeOut", &UIManager::FadeOut);
    f.action("BloodImpact", &UIManager::BloodImpact);
    f.action("CheckControlButtons", &UIManager::CheckControlButtons);
    f.action("Retry", &UIManager::Retry);
    f.action("BackToMenu", &UIManager::BackToMenu);
}

void UIManager::Validate(Problems& problems) const {
    // An empty row passes, but a filled one must cover the largest capacity. Entries are checked
    // one by one so that a report names the place, such as currentRockets/3.
    const auto row = [&](const char* field, const std::vector<Image*>& images) {
        if (!images.empty() && images.size() < kLargestCapacity)
            problems.Error(field, "needs " + std::to_string(kLargestCapacity) +
                                      " icons, one for each that can be carried");
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!images[i]) problems.Error(std::string(field) + "/" + std::to_string(i), "needs an image");
    };
    row("currentRockets", currentRockets);
    row("currentMissile", currentMissile);
    // A screen without a tutorial (a test's banner alone) needs none of it.
    if (tutImgs.empty() && tutText.empty() && controlButtons.empty()) return;
    // NextButton walks pictures and texts with one counter and stops at the shorter list. With
    // only 6 entries the counter would end at 5, and the Close button, due at 6, would never
    // appear.
    if (tutImgs.size() < kTutorialSteps)
        problems.Error("tutImgs",
                       "needs " + std::to_string(kTutorialSteps) + " pictures, one per tutorial step");
    if (tutText.size() < kTutorialSteps)
        problems.Error("tutText",
                       "needs " + std::to_string(kTutorialSteps) + " texts, one per tutorial step");
    for (std::size_t i = 0; i < tutImgs.size(); ++i)
        if (!tutImgs[i]) problems.Error("tutImgs/" + std::to_string(i), "needs an image");
    if (controlButtons.size() < 2)
        problems.Error("controlButtons", "needs two buttons: the gyroscope's, then the accelerometer's");
    for (std::size_t i = 0; i < controlButtons.size(); ++i)
        if (!controlButtons[i]) problems.Error("controlButtons/" + std::to_string(i), "needs a button");
}

void UIManager::OnEnable() {
    // A second subscription would overwrite the tokens and leave the first pair with no way to be
    // removed. The handlers capture this, so OnDisable has to take them back.
    if (subscribed_) return;
    subscribed_ = true;
    deathToken_ = Health::onDeath.Subscribe([this] { OnPlayerDeath(); });
    wonToken_ = WaveSpawner::onWavesFinishid.Subscribe([this] { OnWavesFinished(); });
}

void UIManager::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    Health::onDeath.Unsubscribe(deathToken_);
    WaveSpawner::onWavesFinishid.Unsubscribe(wonToken_);
    // Update no longer runs to free the cursor once the component is disabled, so it is given back
    // here.
    if (InputSystem* in = world().GetSystem<InputSystem>()) in->SetMouseGrab(false);
}

void UIManager::Start() {
    hudMarkers_ = HudMarkers::Instance();
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    SetText(currentAmmoText, std::to_string(stats->AmmoCapacity()));
    if (automaticGunScriptZarn) SetText(totalAmmoText, std::to_string(automaticGunScriptZarn->ammo));
    if (stats->Radar() == 1 && hudMarkers_) hudMarkers_->SetEnabled(true);
    // A capacity of 3 lights icons 0, 1 and 2. ActivateImage ignores an index past the row, so a
    // larger capacity lights just the icons that exist.
    for (int i = 0; i < stats->RocketsCapacity(); ++i)
        ActivateImage(currentRockets, i);
    for (int i = 0; i < stats->MissilesCapacity(); ++i)
        ActivateImage(currentMissile, i);
    ShowSupplyDrops();
    // The player is about to pick a scheme, so neither the saved one nor the delayed
    // EnableControls is used on this path; CloseTutPanel opens the controls instead.
    if (stats->Tutorial()) {
        CheckControlButtons();
        return;
    }
    StartRoutine(EnableControls());
    if (tutPanel) {
        tutPanel->interactable = false;
        tutPanel->blocksRaycasts = false;
    }
    // A saved value that matches neither scheme leaves both input objects as the scene has them.
    const int scheme = stats->ControlScheme();
    if (scheme == kGyroscopeScheme || scheme == kAccelerometerScheme) ChooseScheme(scheme);
}

void UIManager::Update() {
    // Rounds are spent while the fire button is held, so the count is refreshed only then.
    if (automaticGunScriptZarn && automaticGunScriptZarn->pressedFireBtn)
        SetText(currentAmmoText, std::to_string(automaticGunScriptZarn->currentAmmo));
    ShowSupplyDrops();
    // The key is passed on as a click on the button, so it works only while the button itself
    // would take input.
    if (pauseButton && Input::GetKeyDown("P") && pauseButton->TakesInput()) pauseButton->Click();
    UpdateMouseGrab();
}

// The mouse aims like a desktop shooter's, with the cursor captured, except while the player
// needs it: a panel, the pause, the results.
void UIManager::UpdateMouseGrab() {
    InputSystem* in = world().GetSystem<InputSystem>();
    if (!in || Application::isHeadless) return;
    // SetPanel hides a panel through its alpha and leaves the object active, so alpha is what
    // tells whether it is up.
    const bool panelUp =
        (controlsPanel && controlsPanel->alpha > 0.0f) || (tutPanel && tutPanel->alpha > 0.0f);
    // Only the gyroscope scheme's object counts as aiming; under the tilt scheme the cursor stays
    // free.
    const bool aiming = gyroInputObject && gyroInputObject->activeInHierarchy();
    const bool grab = aiming && !panelUp && !isPaused && !battleOver_;
    // Asks the input system for a change only when the wanted state differs from the current one,
    // not on every frame.
    if (in->mouseGrabbed() != grab) in->SetMouseGrab(grab);
}

// Update calls this each frame, but the text is rebuilt only when the count differs from the one
// last shown. The remembered count starts at -1, so the first call writes even a 0.
void UIManager::ShowSupplyDrops() {
    PlayerStats* stats = PlayerStats::Instance();
    if (!supplyDropsText || !stats || stats->SupplyDrops() == shownSupplyDrops_) return;
    shownSupplyDrops_ = stats->SupplyDrops();
    supplyDropsText->text = std::to_string(shownSupplyDrops_);
}

// Runs only when no tutorial is pending. The scheme panel is taken out of input as the controls
// wake, so it cannot catch touches meant for them.
Routine UIManager::EnableControls() {
    co_await Wait(kControlsDelay);
    if (gameControlsPanel) gameControlsPanel->blocksRaycasts = true;
    if (controlsPanel) {
        controlsPanel->interactable = false;
        controlsPanel->blocksRaycasts = false;
    }
}

// ---- Aiming scheme and tutorial

void UIManager::CheckControlButtons() {
    if (controlsPanel) controlsPanel->alpha = 1.0f;
    if (controlButtons.size() < 2) return;
    // A device that senses neither still gets a choice: without one the battle would never start.
    const bool gyro = SystemInfo::supportsGyroscope(), accel = SystemInfo::supportsAccelerometer();
    // Both sensors, or neither, offer both buttons. A gyroscope alone offers entry 0 only, and an
    // accelerometer alone entry 1 only.
    if ((gyro || !accel) && controlButtons[0]) controlButtons[0]->gameObject()->SetActive(true);
    if ((accel || !gyro) && controlButtons[1]) controlButtons[1]->gameObject()->SetActive(true);
}

// The choice is stored before it is applied, so Start can restore it in later battles without
// asking again.
void UIManager::EnableGyro() {
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SetControlScheme(kGyroscopeScheme);
    ChooseScheme(0);
    ShowTutorial();
}

void UIManager::EnableAccel() {
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SetControlScheme(kAccelerometerScheme);
    ChooseScheme(1);
    ShowTutorial();
}

// Activates one input object and deactivates the other; a value other than 0 means the
// accelerometer.
void UIManager::ChooseScheme(int scheme) {
    const bool gyro = scheme == 0;
    SetActive(gyroInputObject, gyro);
    SetActive(accelInputObject, !gyro);
    if (gyro) return;
    // Tilting turns the whole mount: the zoom's finer gyroscope and the level-keeping stop.
    if (cam1Object)
        if (auto* camera = cam1Object->GetComponent<TurretCamera>()) camera->SetEnabled(false);
    if (cam2Object)
        if (auto* rotation = cam2Object->GetComponent<TurretRotation>()) rotation->SetEnabled(false);
}

// Both scheme buttons end here. The blink routine started for step 0 is not stopped by later
// steps: it runs on beside those NextButton adds, until fadeImg goes false.
void UIManager::ShowTutorial() {
    SetPanel(controlsPanel, 0.0f, false, false);
    SetPanel(tutPanel, 1.0f, true, true);
    if (!tutImgs.empty()) Scheduler::Run(_FadeImgTut(tutImgs[0]), this);
}

void UIManager::NextButton() {
    // The last step shows Close instead of Next; a stray press beyond it changes nothing.
    if (tutCount + 1 >= static_cast<int>(std::min(tutImgs.size(), tutText.size()))) return;
    ++tutCount;
    // Steps count from 0, so with 7 of them the sixth press brings tutCount to 6, where Next gives
    // way to Close.
    if (tutCount == kTutorialSteps - 1) {
        if (nextBtn) nextBtn->gameObject()->SetActive(false);
        if (closeBtn) closeBtn->gameObject()->SetActive(true);
    }
    Scheduler::Run(_FadeImgTut(tutImgs[static_cast<std::size_t>(tutCount)]), this);
}

// Ends the tutorial for good: blinking stops at each routine's next check of fadeImg, the controls
// take input, the spawner may begin, and the stored flag is cleared so that the next battle takes
// the other path in Start.
void UIManager::CloseTutPanel() {
    SetPanel(tutPanel, 0.0f, false, false);
    // An outline is normally switched off by the step after it. The last step has no successor, so
    // its outline is switched off here.
    if (tutImgs.size() >= kTutorialSteps && tutImgs[kTutorialSteps - 1])
        if (auto* outline = tutImgs[kTutorialSteps - 1]->GetComponent<Outline>()) outline->SetEnabled(false);
    fadeImg = false;
    if (gameControlsPanel) gameControlsPanel->blocksRaycasts = true;
    if (waveSpawner) waveSpawner->canSpawn = true;
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SetTutorial(false);
}

Routine UIManager::_FadeImgTut(Image* image) {
    // A step's highlight shows from its step on, so the one blinking is the one explained.
    if (image) image->SetEnabled(true);
    Outline* outline = image ? image->GetComponent<Outline>() : nullptr;
    while (fadeImg) {
        // Read afresh on each pass, because NextButton may have moved on during the wait; routines
        // of earlier steps then write the current step's text too.
        const auto step = static_cast<std::size_t>(tutCount);
        // Step 0 has no predecessor, and the unsigned step - 1 would wrap around there.
        if (step >= 1 && step - 1 < tutImgs.size())
            if (auto* previous = tutImgs[step - 1]->GetComponent<Outline>()) previous->SetEnabled(false);
        if (step < tutText.size()) SetText(text_, tutText[step]);
        if (outline) Tween::Fade(outline, 0.0f, 1.0f);
        co_await Wait(1.0f);
        // Ending the tween and restoring full alpha makes the next pass fade from a solid outline
        // again, which gives one blink a second.
        if (outline) {
            Tween::Kill(outline);
            outline->effectColor.a = 1.0f;
        }
    }
}

// ---- HUD

void UIManager::ActivateImage(std::vector<Image*>& images, int index) {
    // Only the index is checked here; a null entry in the row is reported by Validate.
    if (index >= 0 && static_cast<std::size_t>(index) < images.size())
        images[static_cast<std::size_t>(index)]->SetEnabled(true);
}

void UIManager::DeactivateImage(std::vector<Image*>& images, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < images.size())
        images[static_cast<std::size_t>(index)]->SetEnabled(false);
}

void UIManager::SetMaxHealth(float value) {
    if (slider) {
        slider->SetMaxValue(value);
        slider->SetValue(value);
    }
    // Starting from full health makes the first lower value count as a hit. From the initial -1,
    // no health of 0 or more would.
    lastHealth_ = value;
}

void UIManager::SetHealth(float value) {
    if (slider) slider->SetValue(value);
    // The percentage comes from healthScript and not from the argument, so a caller must update
    // currentHealth before calling, or bar and text disagree. A current health of 437.5 out of
    // 1000 shows as "43.75 %". The test on startHealth also avoids a division by zero.
    if (healthScript && healthScript->startHealth > 0.0f)
        SetText(healthPercent,
                TwoDecimals(healthScript->currentHealth / healthScript->startHealth * 100.0f) + " %");
    // Hits at 5.0, 5.4 and 6.0 seconds splash at 5.0 and 6.0 only. lastBloodAt_ starts far in the
    // past, so the first hit is not held back.
    if (value < lastHealth_ && Time::time - lastBloodAt_ >= kBloodInterval) {
        lastBloodAt_ = Time::time;
        BloodImpact();
    }
    // Updated even when no splash was shown, so that after healing the next hit is measured from
    // the healed value.
    lastHealth_ = value;
}

void UIManager::FadeOut() {
    Scheduler::Run(_FadeOutRoutine(), this);
}

Routine UIManager::_FadeOutRoutine() {
    // Looked up once before the wait, so the object hidden afterwards is the one that was shown.
    // The caller sets the text beforehand.
    GameObject* banner = currentWaveText ? currentWaveText->gameObject() : nullptr;
    if (banner) banner->SetActive(true);
    co_await Wait(4.0f);
    if (banner) banner->SetActive(false);
}

void UIManager::BloodImpact() {
    if (!bloodImage) return;
    // A new splash takes over from the last, whose fading out would otherwise cut it short.
    blood_.Stop();
    blood_ = Scheduler::Run(_FadeBloodImage(), this);
}

// Rises within 0.1 seconds, holds until one second has passed and fades in another 0.1. That is
// slightly longer than kBloodInterval, so a new splash can begin while the last one is ending.
Routine UIManager::_FadeBloodImage() {
    Tween::Fade(bloodImage, 0.6f, 0.1f);
    co_await Wait(1.0f);
    Tween::Fade(bloodImage, 0.0f, 0.1f);
}

// One handler both pauses and resumes. Time, sound and panel are all set from the flipped flag, so
// they change together.
void UIManager::PauseGame() {
    isPaused = !isPaused;
    Time::timeScale = isPaused ? 0.0f : 1.0f;
    AudioListener::pause = isPaused;
    SetActive(pausePanel, isPaused);
}

// ---- End of the battle

void UIManager::OnWavesFinished() {
    if (battleOver_) return;
    battleOver_ = true;
    // A projectile still in flight may yet bring health to 0: the battle is won all the same.
    Health::onDeath.Unsubscribe(deathToken_);
    ShowUIFinalGame();
    CalculateFinalCash();
}

void UIManager::OnPlayerDeath() {
    if (battleOver_) return;
    // Set before the results start, so that an ending arriving later returns at the check above.
    // Dropping the victory subscription also keeps a last wave cleared after the death from
    // changing the outcome.
    battleOver_ = true;
    WaveSpawner::onWavesFinishid.Unsubscribe(wonToken_);
    CalculateFinalCash();
    ShowUIFinalGameLoose();
}

void UIManager::ShowUIFinalGame() {
    ShowResults(true);
}

void UIManager::ShowUIFinalGameLoose() {
    ShowResults(false);
}

// The battle's controls give way to the results panel with the outcome's emblem.
void UIManager::ShowResults(bool won) {
    SetPanel(gameControlsPanel, 0.0f, false, false);
    SetPanel(finalGamePanel, 1.0f, true, true);
    SetActive(skullObject, !won);
    SetActive(victoryObject, won);
}

void UIManager::CalculateFinalCash() {
    StartRoutine(CalculateFinalTexts());
}

// Reveals the results in three stages a second apart, each with a sound: units and health, then
// the health bonus, then the total, which is credited to the player at that moment.
Routine UIManager::CalculateFinalTexts() {
    PlayerStats* stats = PlayerStats::Instance();
    const int enemyLevel = stats ? stats->EnemyLevel() : 1;
    SetText(unitsDestroyed, std::to_string(static_cast<int>(WaveSpawner::enemiesDestroyed)));
    // With a full health of 1000 this is the health left in per cent.
    const int percentLeft = healthScript ? static_cast<int>(healthScript->currentHealth) / 10 : 0;
    // Fractions are dropped on the way: a health of 456.7 becomes 456 and then 45 per cent. At
    // enemy level 2 the bonus is 45 * 2 * 10 = 900, and with 1500 earned in battle the total is
    // 2400.
    const int healthBonus = percentLeft * enemyLevel * 10;
    const int totalCash = WaveSpawner::cashEarned + healthBonus;
    SetText(healthRemaining, std::to_string(percentLeft) + " %");
    if (a_source) a_source->Play();
    SetText(unitsDestroyedMoney, Money(WaveSpawner::cashEarned));
    co_await Wait(1.0f);

    if (a_source) a_source->Play();
    SetText(healthRemainingMoney, Money(healthBonus));
    co_await Wait(1.0f);

    if (a_source) a_source->Play();
    SetText(CashEarnedText, Money(totalCash));
    // The balance is read here and not before the waits, so a change made during those two seconds
    // is kept.
    if (stats) stats->SetCash(stats->Cash() + totalCash);
    if (Ads::Get().IsReady()) Ads::Get().Show();
    co_await Wait(4.0f);

    // Wins and losses both reach this line. The buttons come last, after the cash is stored, so
    // the player cannot leave through them unpaid.
    SetActive(buttonsHolderLoose, true);
}

// The wave to play is read from PlayerStats when the scene starts: after a loss the same battle
// begins again, and after a win the next one.
void UIManager::Retry() {
    SceneManager::LoadScene(kBattleScene);
}

void UIManager::BackToMenu() {
    SceneManager::LoadScene(kMenuScene);
}

}  // namespace gp
