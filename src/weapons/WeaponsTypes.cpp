#include "weapons/WeaponsTypes.h"

#include "battle/Health.h"
#include "platform/data/Types.h"
#include "weapons/BulletScript.h"
#include "weapons/BulletScriptEnemy.h"
#include "weapons/HeavyGuns.h"
#include "weapons/HomingMissile.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileRocket.h"
#include "weapons/ProjectileRocketEnemy.h"
#include "weapons/SoldierRockProjectile.h"
#include "weapons/TargetScript.h"

namespace gp {

void RegisterWeaponsTypes() {
    Types::Register<BulletScript>("BulletScript");
    Types::Register<TargetScript>("TargetScript");
    Types::Register<HeavyGuns>("HeavyGuns");
    Types::Register<ProjectileRocket>("ProjectileRocket");
    Types::Register<HomingMissile>("HomingMissile");
}

}  // namespace gp
