/*
 * Ties the component classes of this folder to the names that data uses for them.
 */
#include "damage/DamageTypes.h"

#include "damage/ArmorUnit.h"
#include "damage/DestroyedArmorAir.h"
#include "damage/DestroyedArmorGround.h"
#include "damage/EnemieSoldier.h"
#include "damage/RagdollCharacter.h"
#include "damage/RicochetSound.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterDamageTypes() {
    // The string is separate from the C++ name, so a class can be renamed without touching data as
    // long as its string stays.
    Types::Register<EnemieSoldier>("EnemieSoldier");
    Types::Register<RagdollCharacter>("RagdollCharacter");
    Types::Register<ArmorUnit>("ArmorUnit");
    Types::Register<DestroyedArmorAir>("DestroyedArmorAir");
    Types::Register<DestroyedArmorGround>("DestroyedArmorGround");
    Types::Register<RicochetSound>("RicochetSound");
}

}  // namespace gp
