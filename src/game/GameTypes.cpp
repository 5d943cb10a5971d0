#include "game/GameTypes.h"

#include "battle/BattleTypes.h"
#include "damage/DamageTypes.h"
#include "enemies/EnemyTypes.h"
#include "menus/MenuTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/bt/BtTypes.h"
#include "platform/fx/FxTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/paths/PathTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/pool/PoolTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/ServicesTypes.h"
#include "platform/ui/UiTypes.h"
#include "progress/ProgressTypes.h"
#include "weapons/WeaponsTypes.h"

namespace gp {

void RegisterGameTypes() {
    RegisterPoolTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterPathTypes();
    RegisterInputTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterFxTypes();
    RegisterUiTypes();
    RegisterServicesTypes();
    RegisterBtTypes();
    RegisterProgressTypes();
    RegisterMenuTypes();
    RegisterBattleTypes();
    RegisterEnemyTypes();
    RegisterDamageTypes();
    RegisterWeaponsTypes();
}

}  // namespace gp
