#include "weapons/WeaponsTypes.h"

#include "battle/Health.h"
#include "platform/data/Types.h"
#include "weapons/BulletScriptEnemy.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileRocketEnemy.h"
#include "weapons/SoldierRockProjectile.h"

namespace gp {

void RegisterWeaponsTypes() {}

}  // namespace gp
