/*
 * Launches the gun post's rockets and homing missiles and keeps their counts in step with the
 * icons on the battle screen. Both counts start from the player's capacities, and a launch plays
 * its sound, switches off an icon and then lowers the count. A rocket gets its velocity here,
 * once, along the barrel. A missile is only given a target here and does its own steering, after
 * the tagged aircraft have been filtered by angle and height.
 */
#include "weapons/HeavyGuns.h"

#include "battle/UIManager.h"
#include "common/Vocabulary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "progress/PlayerStats.h"
#include "weapons/HomingMissile.h"
#include "weapons/ProjectileRocket.h"

namespace gp {

namespace {
// Missiles are for aircraft ahead and well above the ground.
constexpr float kMissileConeDegrees = 45.0f;
// Together these two put the limit at a world height of 98: an aircraft at 99 passes (99 - 58 =
// 41), one at exactly 98 does not.
constexpr float kHeightOffset = 58.0f;
constexpr float kHeightAbove = 40.0f;
}  // namespace

void HeavyGuns::describe(Fields& f) {
    f("towSpawnPoint", towSpawnPoint);
    f("missileSpawnPoint", missileSpawnPoint);
    f("machineGunSpawn", machineGunSpawn);
    f("rocketPrefab", rocketPrefab);
    f("missilePrefab", missilePrefab);
    f("rocketSound", rocketSound);
    f("missileSound", missileSound);
    f("mainAudioSource", mainAudioSource);
    f("_UIManager", _UIManager);
    f.action("FireRocket", &HeavyGuns::FireRocket);
    f.action("FireMissile", &HeavyGuns::FireMissile);
}

// The launch methods use the spawn points, audio source and battle screen without null checks, so
// a gap has to be reported here. The two sound clips are not required.
void HeavyGuns::Validate(Problems& problems) const {
    if (!towSpawnPoint) problems.Error("towSpawnPoint", "needs the rockets' spawn point");
    if (!missileSpawnPoint) problems.Error("missileSpawnPoint", "needs the missiles' spawn point");
    if (!machineGunSpawn) problems.Error("machineGunSpawn", "needs the barrel's muzzle point");
    if (!rocketPrefab) problems.Error("rocketPrefab", "needs the rocket's template");
    if (!missilePrefab) problems.Error("missilePrefab", "needs the missile's template");
    if (!mainAudioSource) problems.Error("mainAudioSource", "needs an audio source for the launch sounds");
    if (!_UIManager) problems.Error("_UIManager", "needs the battle screen");
    // A bullet that opens a supply crate finds the launchers and their icons by these tags.
    if (!gameObject()->CompareTag(Tags::GunArms))
        problems.Error("", std::string("the launchers' object must be tagged \"") + Tags::GunArms + "\"");
    // A missing screen is already reported above; the null test only keeps this tag check from
    // reading through it.
    if (_UIManager && !_UIManager->gameObject()->CompareTag(Tags::PlayerCanvas))
        problems.Error("_UIManager", std::string("the battle screen's object must be tagged \"") +
                                         Tags::PlayerCanvas + "\"");
}

void HeavyGuns::Start() {
    currentRockets = PlayerStats::Instance()->RocketsCapacity();
    currentMissiles = PlayerStats::Instance()->MissilesCapacity();
}

// The speed grows linearly: 20 gives 100, 30 gives 100 * 30 / 20 = 150. The cast to float keeps
// fractions, so 25 gives 125.
float HeavyGuns::LaunchSpeed(int rocketSpeed) {
    return kRocketLaunchSpeed * static_cast<float>(rocketSpeed) / kBaseRocketSpeed;
}

void HeavyGuns::FireRocket() {
    if (currentRockets <= 0) return;
    GameObject* rocket =
        ObjectPool::Spawn(rocketPrefab, towSpawnPoint->position(), machineGunSpawn->rotation());
    if (rocket) {
        // The shop's rocket speed, which the rocket took at its spawn, buys a faster launch.
        const auto* projectile = rocket->GetComponent<ProjectileRocket>();
        // A rocket without a ProjectileRocket counts as speed 20 and leaves at exactly 100.
        const float speed = LaunchSpeed(projectile ? projectile->speed : static_cast<int>(kBaseRocketSpeed));
        if (auto* body = rocket->GetComponent<Rigidbody>())
            body->SetVelocity(machineGunSpawn->forward() * speed);
    }
    PlayLaunch(rocketSound);
    // Icons are indexed from 0, so the last one lit is the count minus one: with 3 rockets left,
    // icon 2 goes off. This has to come before the decrement.
    _UIManager->DeactivateImage(_UIManager->currentRockets, currentRockets - 1);
    --currentRockets;
}

bool HeavyGuns::IsMissileTarget(const GameObject* aircraft) const {
    const glm::vec3 position = aircraft->transform()->position();
    const glm::vec3 toTarget = position - transform()->position();
    // The angle is taken from this object's own forward direction, not the barrel's, and 45
    // degrees to either side makes a cone 90 degrees across.
    return Math::Angle(toTarget, transform()->forward()) <= kMissileConeDegrees &&
           position.y - kHeightOffset > kHeightAbove;
}

void HeavyGuns::FireMissile() {
    arealTargets = GameObject::FindGameObjectsWithTag(Tags::AirMech);
    if (currentMissiles <= 0 || arealTargets.empty()) return;
    if (arealTargets.size() == 1) {
        if (IsMissileTarget(arealTargets[0])) LaunchMissileAt(arealTargets[0]->transform());
        return;
    }
    // With aircraft ahead at heights 90 and 120, only the second is kept, since 90 - 58 = 32
    // misses the limit of 40.
    for (GameObject* aircraft : arealTargets)
        if (IsMissileTarget(aircraft)) targetsInAngle.push_back(aircraft->transform());
    if (targetsInAngle.empty()) return;
    // The first that qualifies in the search's order, not the nearest.
    LaunchMissileAt(targetsInAngle.front());
    // The list is a member, so without this the next press could pick an aircraft left over from
    // this one.
    targetsInAngle.clear();
}

void HeavyGuns::LaunchMissileAt(Transform* target) {
    GameObject* missile =
        ObjectPool::Spawn(missilePrefab, missileSpawnPoint->position(), transform()->rotation());
    // No velocity is set here: once it has a target, the missile sets its own in FixedUpdate.
    if (missile)
        if (auto* homing = missile->GetComponent<HomingMissile>()) homing->SetTarget(target);
    PlayLaunch(missileSound);
    _UIManager->DeactivateImage(_UIManager->currentMissile, currentMissiles - 1);
    --currentMissiles;
    arealTargets.clear();
}

void HeavyGuns::PlayLaunch(AudioClip* clip) {
    mainAudioSource->clip = clip;
    mainAudioSource->Play();
}

}  // namespace gp
