#include "enemies/EnemyTypes.h"

#include "enemies/APCTransport.h"
#include "enemies/APC_Tank_Gun.h"
#include "enemies/AirPlaneParachoot.h"
#include "enemies/AttackHeli.h"
#include "enemies/ChooseFiringPosition.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyWithPath.h"
#include "enemies/FindPlayer.h"
#include "enemies/HeliTransport.h"
#include "enemies/HeliTransportSpawner.h"
#include "enemies/JetFighter.h"
#include "enemies/MoveTowardsRandom.h"
#include "enemies/Parachute.h"
#include "enemies/PatrolWayPoints.h"
#include "enemies/RotateTransformTowards.h"
#include "enemies/ScoutHeli.h"
#include "enemies/SetAnimatorParameter.h"
#include "enemies/ShootableRocket.h"
#include "enemies/Shootable_Grenade.h"
#include "enemies/SoldierAnimations.h"
#include "enemies/TroopController.h"
#include "platform/bt/ActionTask.h"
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
    Types::Register<TroopController>("TroopController");
    Types::Register<HeliTransportSpawner>("HeliTransportSpawner");
    Types::Register<Parachute>("Parachute");
    Types::Register<SoldierAnimations>("SoldierAnimations");
    Types::Register<ShootableRocket>("ShootableRocket");
    Types::Register<Shootable_Grenade>("Shootable_Grenade");
    Types::Register<EnemyWithPath>("EnemyWithPath");
    PatrolWayPoints::RegisterKind();
    Tasks::Register<MoveTowardsRandom>("MoveTowardsRandom");
    Tasks::Register<RotateTransformTowards>("RotateTransformTowards");
    Tasks::Register<ChooseFiringPosition>("ChooseFiringPosition");
    Tasks::Register<FindPlayer>("FindPlayer");
    Tasks::Register<SetAnimatorParameter>("SetAnimatorParameter");
    Types::Register<APC_Tank_Gun>("APC_Tank_Gun");
}

}  // namespace gp
