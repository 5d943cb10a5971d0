/*
 * Enters the enemy classes in the type registries under fixed names, all in one function that has
 * to run before anything looks these names up. Components go to Types and behaviour tree tasks to
 * Tasks, while PatrolWayPoints registers itself through its own function. The names are strings
 * separate from the classes, so renaming a class does not change the name it is found under.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/APC.h"
#include "enemies/APCTransport.h"
#include "enemies/APC_Tank_Gun.h"
#include "enemies/AccessRender.h"
#include "enemies/AirPlaneParachoot.h"
#include "enemies/AirbornLookAtPlayer.h"
#include "enemies/AttackHeli.h"
#include "enemies/ChooseFiringPosition.h"
#include "enemies/EnemieMecGround.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyWithPath.h"
#include "enemies/FindPlayer.h"
#include "enemies/GenerateNavMesh.h"
#include "enemies/HeliEnimie.h"
#include "enemies/HeliRotor.h"
#include "enemies/HeliTransport.h"
#include "enemies/HeliTransportSpawner.h"
#include "enemies/JetFighter.h"
#include "enemies/LightArmorCarGun.h"
#include "enemies/LightArmorCarRockets.h"
#include "enemies/Mortar.h"
#include "enemies/MoveTowardsRandom.h"
#include "enemies/OrientArmor.h"
#include "enemies/Parachute.h"
#include "enemies/PatrolWayPoints.h"
#include "enemies/PlayParticles.h"
#include "enemies/RotateToTarget.h"
#include "enemies/RotateTransformTowards.h"
#include "enemies/ScoutHeli.h"
#include "enemies/SetAnimatorParameter.h"
#include "enemies/ShootableRocket.h"
#include "enemies/Shootable_Grenade.h"
#include "enemies/SoldierAnimations.h"
#include "enemies/TroopController.h"
#include "enemies/UnitOrientation.h"
#include "enemies/UnitSoundController.h"
#include "enemies/WheelBehavior.h"
#include "platform/bt/ActionTask.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterEnemyTypes() {
    // A new component needs its header above and a line here. DamageSource is not in the list: its
    // Mark function adds it to objects with AddComponent while the battle runs.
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
    // EnemyWithPath refers to one of these by name and reads its path index, so this is data that
    // a component points to, and it has a registration of its own.
    PatrolWayPoints::RegisterKind();
    // The next five are steps of a behaviour tree, such as ChooseFiringPosition and FindPlayer,
    // which derive from ActionTask. They describe themselves with TaskFields rather than Fields,
    // and so belong in the other registry.
    Tasks::Register<MoveTowardsRandom>("MoveTowardsRandom");
    Tasks::Register<RotateTransformTowards>("RotateTransformTowards");
    Tasks::Register<ChooseFiringPosition>("ChooseFiringPosition");
    Tasks::Register<FindPlayer>("FindPlayer");
    Tasks::Register<SetAnimatorParameter>("SetAnimatorParameter");
    // Components again from here on. The underscores are part of the registered name, and text
    // that refers to the type must spell it the same way.
    Types::Register<APC_Tank_Gun>("APC_Tank_Gun");
    Types::Register<AirbornLookAtPlayer>("AirbornLookAtPlayer");
    Types::Register<HeliEnimie>("HeliEnimie");
    Types::Register<APC>("APC");
    Types::Register<LightArmorCarGun>("LightArmorCarGun");
    Types::Register<LightArmorCarRockets>("LightArmorCarRockets");
    Types::Register<Mortar>("Mortar");
    Types::Register<UnitOrientation>("UnitOrientation");
    Types::Register<OrientArmor>("OrientArmor");
    Types::Register<UnitSoundController>("UnitSoundController");
    Types::Register<WheelBehavior>("WheelBehavior");
    Types::Register<HeliRotor>("HeliRotor");
    Types::Register<RotateToTarget>("RotateToTarget");
    Types::Register<GenerateNavMesh>("GenerateNavMesh");
    Types::Register<PlayParticles>("PlayParticles");
    Types::Register<AccessRender>("AccessRender");
    Types::Register<EnemieMecGround>("EnemieMecGround");
}

}  // namespace gp
