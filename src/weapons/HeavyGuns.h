#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace gp {

class AudioClip;
class AudioSource;
class GameObject;
class Prefab;
class Transform;
class UIManager;

// The gun post's rockets and homing missiles: rockets fly straight along the barrel, missiles
// go only at aircraft in the forward cone above the height limit. Each launch switches off
// one icon of its row on the battle screen; supply crates refill the counts.
class HeavyGuns : public Component {
  public:
    Transform* towSpawnPoint = nullptr;
    Transform* missileSpawnPoint = nullptr;
    Transform* machineGunSpawn = nullptr;
    Prefab* rocketPrefab = nullptr;
    Prefab* missilePrefab = nullptr;
    AudioClip* rocketSound = nullptr;
    AudioClip* missileSound = nullptr;
    AudioSource* mainAudioSource = nullptr;
    UIManager* _UIManager = nullptr;
    int currentRockets = 0;
    int currentMissiles = 0;
    std::vector<GameObject*> arealTargets;
    std::vector<Transform*> targetsInAngle;

    // The launch speed at the first-launch rocket speed; faster in proportion to the bought one.
    static constexpr float kRocketLaunchSpeed = 100.0f;
    static constexpr float kBaseRocketSpeed = 20.0f;
    static float LaunchSpeed(int rocketSpeed);

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;

    void FireRocket();
    void FireMissile();

  private:
    bool IsMissileTarget(const GameObject* aircraft) const;
    void LaunchMissileAt(Transform* target);
    void PlayLaunch(AudioClip* clip);
};

}  // namespace gp
