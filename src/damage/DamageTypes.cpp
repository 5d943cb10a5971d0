#include "damage/DamageTypes.h"

#include "damage/ArmorUnit.h"
#include "damage/DestroyedArmorAir.h"
#include "damage/DestroyedArmorGround.h"
#include "damage/EnemieSoldier.h"
#include "damage/RagdollCharacter.h"
#include "damage/RicochetSound.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterDamageTypes() {}

}  // namespace gp
