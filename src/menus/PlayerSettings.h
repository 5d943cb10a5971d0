#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/Fields.h"

namespace gp {

class SaveStore;

// The player's own settings, kept in a store of their own beside the progress so that
// clearing the progress keeps them: look sensitivity, sound volume, the frame-rate cap, the
// frames-per-second counter and full screen. Each applies the moment it changes and again at
// every start. Like the progress record, the first one to wake lives on across scene loads.
class PlayerSettings : public Component {
  public:
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr float kSensitivityStep = 0.25f;
    static constexpr float kVolumeStep = 0.1f;
    // Frame-rate caps in the order the settings panel cycles them; 0 is the display's rate.
    static constexpr int kFrameRateCaps[] = {31, 60, 0};

    GameObject* fpsCounter = nullptr;  // shown while the counter is on

    static PlayerSettings* Instance() { return instance_; }
    // $XDG_CONFIG_HOME/gunpost/settings.db (~/.config/gunpost/settings.db); beside the save
    // when the save was put somewhere else (--save, tests), so each save keeps its own.
    static std::filesystem::path PathFor(const std::filesystem::path& savePath);

    PlayerSettings();
    ~PlayerSettings() override;
    void describe(Fields& f);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    float lookSensitivity() const { return sensitivity_; }
    float volume() const { return volume_; }
    int frameRateCap() const { return frameRateCap_; }
    bool fpsCounterShown() const { return fpsShown_; }
    bool fullScreen() const { return fullScreen_; }

    void SetLookSensitivity(float v);
    void SetVolume(float v);
    void SetFrameRateCap(int framesPerSecond);
    void SetFpsCounterShown(bool on);
    void SetFullScreen(bool on);

    // The frame rate that the cap asks for now (the display's rate resolved, 60 without one).
    int FrameRateWanted() const;

  private:
    void Load();
    void ApplyAll();
    void ApplyFrameRate();

    static inline ClassWide<PlayerSettings*> instance_{nullptr};

    std::unique_ptr<SaveStore> store_;
    float sensitivity_ = 1.0f;
    float volume_ = 1.0f;
    int frameRateCap_ = 31;
    bool fpsShown_ = false;
    bool fullScreen_ = false;
};

}  // namespace gp
