#include "enemies/EnemyTypes.h"

#include "enemies/APCTransport.h"
#include "enemies/APC_Tank_Gun.h"
#include "enemies/AirPlaneParachoot.h"
#include "enemies/AttackHeli.h"
#include "enemies/Enemy.h"
#include "enemies/HeliTransport.h"
#include "enemies/JetFighter.h"
#include "enemies/Parachute.h"
#include "enemies/ScoutHeli.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterEnemyTypes() {
    Types::Register<Enemy>("Enemy");
    Types::Register<AttackHeli>("AttackHeli");
    Types::Register<ScoutHeli>("ScoutHeli");
    Types::Register<JetFighter>("JetFighter");
    Types::Register<HeliTransport>("HeliTransport");
    Types::Register<APCTransport>("APCTransport");
    Types::Register<AirPlaneParachoot>("AirPlaneParachoot");
    Types::Register<Parachute>("Parachute");
    Types::Register<APC_Tank_Gun>("APC_Tank_Gun");
}

}  // namespace gp
