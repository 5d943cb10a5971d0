/*
 * Registers this folder's classes under fixed names, each equal to its class name. Three
 * registries share the work: Types takes most of them, StateBehaviours the animation state script
 * and Tasks the action task. It has to run before anything looks up one of these names.
 */
#include "weapons/WeaponsTypes.h"

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/bt/ActionTask.h"
#include "platform/data/Types.h"
#include "weapons/AutomaticGunScriptZarn.h"
#include "weapons/BulletScript.h"
#include "weapons/BulletScriptEnemy.h"
#include "weapons/CasingScript.h"
#include "weapons/FireProjectile.h"
#include "weapons/GunDesktopControls.h"
#include "weapons/HandgunScriptZarn.h"
#include "weapons/HeavyGuns.h"
#include "weapons/HomingMissile.h"
#include "weapons/LookAtCamera.h"
#include "weapons/New_Weapon_Recoil_Script.h"
#include "weapons/PlaySoundScript.h"
#include "weapons/PlayerControl.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileRocket.h"
#include "weapons/ProjectileRocketEnemy.h"
#include "weapons/SoldierRockProjectile.h"
#include "weapons/TargetScript.h"
#include "weapons/TurretCamera.h"
#include "weapons/TurretRotation.h"

namespace gp {

void RegisterWeaponsTypes() {
    // The string is separate from the class, so renaming the class does not change the name it is
    // found by; changing the string does. A new class needs its header included above and a line
    // here.
    Types::Register<BulletScript>("BulletScript");
    Types::Register<TargetScript>("TargetScript");
    Types::Register<HeavyGuns>("HeavyGuns");
    Types::Register<ProjectileRocket>("ProjectileRocket");
    Types::Register<HomingMissile>("HomingMissile");
    Types::Register<TurretRotation>("TurretRotation");
    Types::Register<TurretCamera>("TurretCamera");
    Types::Register<PlayerControl>("PlayerControl");
    Types::Register<AutomaticGunScriptZarn>("AutomaticGunScriptZarn");
    Types::Register<GunDesktopControls>("GunDesktopControls");
    Types::Register<HandgunScriptZarn>("HandgunScriptZarn");
    Types::Register<CasingScript>("CasingScript");
    Types::Register<New_Weapon_Recoil_Script>("New_Weapon_Recoil_Script");
    Types::Register<LookAtCamera>("LookAtCamera");
    // Derives from StateMachineBehaviour and not from Component, so it goes to the registry for
    // state behaviours.
    StateBehaviours::Register<PlaySoundScript>("PlaySoundScript");
    Types::Register<BulletScriptEnemy>("BulletScriptEnemy");
    Types::Register<ProjectileRocketEnemy>("ProjectileRocketEnemy");
    Types::Register<SoldierRockProjectile>("SoldierRockProjectile");
    Types::Register<Projectile>("Projectile");
    // Goes to the task registry, so a lookup in Types is not served by this line.
    Tasks::Register<FireProjectile>("FireProjectile");
}

}  // namespace gp
