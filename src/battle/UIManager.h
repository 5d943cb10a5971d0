#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routines/RoutineRunner.h"

namespace gp {

class AudioSource;
class AutomaticGunScriptZarn;
class Button;
class CanvasGroup;
class Health;
class HudMarkers;
class Image;
class Routine;
class Slider;
class Text;
class WaveSpawner;

// The battle screen, on the player canvas ("PlayerCanvas"): the HUD, the choice of aiming
// scheme and the first battle's tutorial, the pause, and the results when the battle ends.
class UIManager : public Component {
  public:
    // The first battle's tutorial has this many steps, one picture and one text each.
    static constexpr int kTutorialSteps = 7;
    // The shop sells up to this many rockets and missiles; every one needs its icon.
    static constexpr std::size_t kLargestCapacity = 10;

    // HUD
    Slider* slider = nullptr;  // the health bar
    Health* healthScript = nullptr;
    AutomaticGunScriptZarn* automaticGunScriptZarn = nullptr;
    Text* currentAmmoText = nullptr;  // rounds left; the gun rewrites it after a reload
    Text* totalAmmoText = nullptr;
    // One icon per rocket and per missile carried; at least as many as the shop can buy.
    std::vector<Image*> currentRockets;
    std::vector<Image*> currentMissile;
    Text* currentWaveText = nullptr;  // the wave banner; its object is shown and hidden
    Image* bloodImage = nullptr;
    Text* healthPercent = nullptr;
    Text* unitsUpgradeTxt = nullptr;
    Text* supplyDropsText = nullptr;  // the supply drops owned, on the drop's button

    // Panels
    CanvasGroup* gameControlsPanel = nullptr;
    CanvasGroup* tutPanel = nullptr;
    CanvasGroup* controlsPanel = nullptr;
    GameObject* pausePanel = nullptr;  // shown while paused
    Button* pauseButton = nullptr;     // P presses it as well as its own key

    // Aiming scheme: entry 0 chooses the gyroscope, entry 1 the accelerometer.
    std::vector<Button*> controlButtons;
    GameObject* gyroInputObject = nullptr;
    GameObject* accelInputObject = nullptr;
    GameObject* cam1Object = nullptr;  // carries TurretCamera
    GameObject* cam2Object = nullptr;  // carries TurretRotation

    // Tutorial
    std::vector<Image*> tutImgs;  // each with an Outline that blinks as its highlight
    std::vector<std::string> tutText;
    int tutCount = 0;
    Text* text_ = nullptr;
    Button* nextBtn = nullptr;
    Button* closeBtn = nullptr;
    bool fadeImg = true;

    bool isPaused = false;
    WaveSpawner* waveSpawner = nullptr;

    // Results
    CanvasGroup* finalGamePanel = nullptr;
    GameObject* skullObject = nullptr;
    GameObject* victoryObject = nullptr;
    Text* unitsDestroyed = nullptr;
    Text* unitsDestroyedMoney = nullptr;
    Text* healthRemaining = nullptr;
    Text* healthRemainingMoney = nullptr;
    Text* CashEarnedText = nullptr;
    GameObject* buttonsHolderLoose = nullptr;
    AudioSource* a_source = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Aiming scheme and tutorial
    void CheckControlButtons();
    void EnableGyro();
    void EnableAccel();
    void NextButton();
    void CloseTutPanel();

    // HUD
    // Shows or hides one icon of a row; a negative index does nothing.
    void ActivateImage(std::vector<Image*>& images, int index);
    void DeactivateImage(std::vector<Image*>& images, int index);
    void SetMaxHealth(float value);
    // The bar and "0.##" per cent of full health; a fall in health splashes blood.
    void SetHealth(float value);
    // Shows the wave banner for 4 seconds.
    void FadeOut();
    void BloodImpact();
    void PauseGame();

    // End of the battle
    void ShowUIFinalGame();
    void ShowUIFinalGameLoose();
    void CalculateFinalCash();
    void Retry();
    void BackToMenu();
    bool battleOver() const { return battleOver_; }

    Routine EnableControls();
    Routine _FadeOutRoutine();
    Routine _FadeBloodImage();
    Routine _FadeImgTut(Image* image);
    Routine CalculateFinalTexts();

  private:
    void ChooseScheme(int scheme);
    void ShowTutorial();
    void OnWavesFinished();
    void OnPlayerDeath();
    void ShowResults(bool won);
    void UpdateMouseGrab();
    void ShowSupplyDrops();

    HudMarkers* hudMarkers_ = nullptr;
    Event<>::Token deathToken_ = 0, wonToken_ = 0;
    bool subscribed_ = false;
    // One ending per battle: a late lethal hit after a win does not count the results again.
    bool battleOver_ = false;
    float lastHealth_ = -1.0f;  // what the bar last showed, to tell a hit from healing
    float lastBloodAt_ = -1.0e9f;
    RoutineRef blood_;
    int shownSupplyDrops_ = -1;
};

}  // namespace gp
