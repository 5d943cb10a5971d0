/*
 * Keeps the player's settings in memory, in a store and applied to the platform, in step with one
 * another. Awake settles which instance is live, opens the store and loads it; Start applies the
 * values. Each setter then limits or checks its value, stores it and applies everything again. The
 * store exists only after Awake, so setters must not be called earlier, nor on a copy that Awake
 * turned away.
 */
#include "menus/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/OrientationControls.h"
#include "platform/render/Renderer.h"
#include "platform/store/SaveStore.h"

namespace gp {

namespace {
constexpr const char* kSensitivityKey = "LookSensitivity";
constexpr const char* kVolumeKey = "Volume";
constexpr const char* kFrameRateKey = "FrameRateCap";
constexpr const char* kFpsKey = "FpsCounter";
constexpr const char* kFullScreenKey = "FullScreen";
constexpr int kFallbackDisplayRate = 60;

bool IsCap(int v) {
    return std::find(std::begin(PlayerSettings::kFrameRateCaps), std::end(PlayerSettings::kFrameRateCaps),
                     v) != std::end(PlayerSettings::kFrameRateCaps);
}
}  // namespace

std::filesystem::path PlayerSettings::PathFor(const std::filesystem::path& savePath) {
    // A save at /tmp/run/a.db gives /tmp/run/settings.db, so two saves in one folder share their
    // settings.
    if (savePath.empty() || savePath == SaveStore::DefaultPath()) return SaveStore::DefaultSettingsPath();
    return savePath.parent_path() / "settings.db";
}

// Defined here, where SaveStore is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PlayerSettings::PlayerSettings() = default;
PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::describe(Fields& f) {
    f("fpsCounter", fpsCounter);
}

void PlayerSettings::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        // A scene that carries its own copy never replaces the live settings.
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    store_ = std::make_unique<SaveStore>(PathFor(world().saveStore().Path()));
    Load();
}

void PlayerSettings::Start() {
    // A copy turned away in Awake has no loaded values, and applying its defaults would override
    // the live settings.
    if (instance_ == this) ApplyAll();
}

void PlayerSettings::OnDestroy() {
    // A discarded copy also passes through here and must not clear the pointer to the live one.
    if (instance_ == this) instance_ = nullptr;
}

void PlayerSettings::LateUpdate() {
    // The game sets its own rate when a battle's gun starts; the player's cap goes over it.
    ApplyFrameRate();
}

void PlayerSettings::Load() {
    // A value out of its range is reported and left in the file: the default serves until the
    // player sets another.
    auto bad = [&](const char* key, const std::string& found, const char* expected, const std::string& used) {
        Debug::LogWarning(store_->Path().string() + ": \"" + key + "\" holds " + found + "; expected " +
                          expected + "; using " + used);
    };
    // The current member is the fallback, so a missing key yields the default, passes the range
    // check and logs nothing. A stored 5 is outside 0.25 to 3: it is reported and 1 stays in use.
    const float s = store_->GetFloat(kSensitivityKey, sensitivity_);
    if (std::isfinite(s) && s >= kMinSensitivity && s <= kMaxSensitivity)
        sensitivity_ = s;
    else
        bad(kSensitivityKey, std::to_string(s), "a sensitivity from 0.25 to 3", std::to_string(sensitivity_));
    const float v = store_->GetFloat(kVolumeKey, volume_);
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f)
        volume_ = v;
    else
        bad(kVolumeKey, std::to_string(v), "a volume from 0 to 1", std::to_string(volume_));
    const int cap = store_->GetInt(kFrameRateKey, frameRateCap_);
    if (IsCap(cap))
        frameRateCap_ = cap;
    else
        bad(kFrameRateKey, std::to_string(cap), "31, 60 or 0 (the display's rate)",
            std::to_string(frameRateCap_));
    fpsShown_ = store_->GetBool(kFpsKey, fpsShown_);
    fullScreen_ = store_->GetBool(kFullScreenKey, fullScreen_);
}

// Pushes all values, not just the changed one, so a setter need not know where its value goes. The
// counter object and the renderer are optional and skipped when absent.
void PlayerSettings::ApplyAll() {
    OrientationControls::lookSensitivity = sensitivity_;
    AudioListener::volume = volume_;
    ApplyFrameRate();
    if (fpsCounter) fpsCounter->SetActive(fpsShown_);
    if (Renderer* renderer = world().GetSystem<Renderer>()) renderer->SetFullscreen(fullScreen_);
}

// A cap of 0 on a 144 Hz display gives 144; without a renderer or a known rate it gives 60.
int PlayerSettings::FrameRateWanted() const {
    if (frameRateCap_ != 0) return frameRateCap_;
    const Renderer* renderer = world().GetSystem<Renderer>();
    const int rate = renderer ? renderer->displayRefreshRate() : 0;
    return rate > 0 ? rate : kFallbackDisplayRate;
}

void PlayerSettings::ApplyFrameRate() {
    // Headless and program-driven runs step by the game's own rate, so that a run plays as it
    // always did.
    if (Application::isHeadless || Application::keepsGameFrameRate) return;
    Application::targetFrameRate = FrameRateWanted();
}

void PlayerSettings::SetLookSensitivity(float v) {
    // The limited value is what gets stored, so Load accepts it next time: 5 becomes 3 and 0.1
    // becomes 0.25.
    sensitivity_ = std::clamp(v, kMinSensitivity, kMaxSensitivity);
    store_->SetFloat(kSensitivityKey, sensitivity_);
    ApplyAll();
}

void PlayerSettings::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    store_->SetFloat(kVolumeKey, volume_);
    ApplyAll();
}

void PlayerSettings::SetFrameRateCap(int framesPerSecond) {
    // Caps are a fixed set, so a value such as 45 is ignored rather than rounded, and neither the
    // store nor the current cap changes.
    if (!IsCap(framesPerSecond)) return;
    frameRateCap_ = framesPerSecond;
    store_->SetInt(kFrameRateKey, frameRateCap_);
    ApplyAll();
}

void PlayerSettings::SetFpsCounterShown(bool on) {
    fpsShown_ = on;
    store_->SetBool(kFpsKey, fpsShown_);
    ApplyAll();
}

void PlayerSettings::SetFullScreen(bool on) {
    fullScreen_ = on;
    store_->SetBool(kFullScreenKey, fullScreen_);
    ApplyAll();
}

}  // namespace gp
