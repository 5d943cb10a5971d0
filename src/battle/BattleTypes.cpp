/*
 * Ties each battle component class to the name it is registered under, then lets WaveTable
 * register its own kind, all in one call to RegisterBattleTypes.
 */
#include "battle/BattleTypes.h"

#include "battle/AirPlaneSupplies.h"
#include "battle/Health.h"
#include "battle/ParachuteCrate.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "battle/WaveTable.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterBattleTypes() {
    Types::Register<WaveSpawner>("WaveSpawner");
    Types::Register<UIManager>("UIManager");
    Types::Register<AirPlaneSupplies>("AirPlaneSupplies");
    Types::Register<ParachuteCrate>("ParachuteCrate");
    Types::Register<Health>("Health");
    WaveTable::RegisterKind();
}

}  // namespace gp
