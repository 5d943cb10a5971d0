/*
 * Holds the waypoint scripts as constant tables and maps each kind of unit to its script and to
 * the spawner's list of paths. For picks the table, from which Enemy learns the mover to look for,
 * the number of attack waypoints to bind and the listeners to add. PathObject, GroupName and
 * GroupSize all go through GroupOf, so the lookup and the error text agree on the list; each of
 * them handles the cargo plane first because its path is a single object.
 */
#include "enemies/EnemyScript.h"

#include "battle/WaveSpawner.h"

namespace gp {

namespace {
using Mover = EnemyScript::Mover;
constexpr int F = EnemyScript::kFinal;

// Its mover is Mover::None, at which Enemy stops before looking for a path or binding events.
const EnemyScript kNone{};
// The 4 must cover the highest entry used below plus one: Enemy binds only that many attack
// waypoints, and a row with a higher entry would get no listener. Together with the final waypoint
// this fills Enemy's five event slots.
const EnemyScript kPickup{Mover::Navigation,
                          false,
                          4,
                          {{0, "Pause", 5.0f},
                           {0, "FireCannonAtPoint", {}},
                           {1, "Pause", 5.0f},
                           {1, "FireCannonAtPoint", {}},
                           {2, "Pause", 5.0f},
                           {2, "FireCannonAtPoint", {}},
                           {3, "ShootMortarContinuous", {}},
                           {F, "ActivateCarve", {}}}};
const EnemyScript kApc{Mover::Navigation, false, 0, {{F, "ActivateCarve", {}}}};
const EnemyScript kApcTransport{
    Mover::Navigation, false, 1, {{0, "DeployTroops", {}}, {F, "ActivateCarve", {}}, {F, "Despawn", {}}}};
const EnemyScript kAttackHeli{
    Mover::Spline, true, 1, {{0, "Pause", 9.0f}, {0, "Attacking", {}}, {F, "Despawn", {}}}};
const EnemyScript kJetTwoRuns{
    Mover::Spline, true, 2, {{0, "Attacking", {}}, {1, "Attacking", {}}, {F, "Despawn", {}}}};
const EnemyScript kJetOneRun{
    Mover::Spline, true, 1, {{0, "ChangeSpeed", 60.0f}, {0, "Attacking", {}}, {F, "Despawn", {}}}};
// A row's entry number, not its place in the table, decides its waypoint, so the row for entry 2
// may stand first. Row order only sets the order in which listeners are added.
const EnemyScript kJet2{
    Mover::Spline,
    true,
    3,
    {{2, "ChangeSpeed", 70.0f}, {0, "Attacking", {}}, {1, "Rotating", {}}, {F, "Despawn", {}}}};
// With waypointNumberAttack 2, 5, 8 and finalWaypoint 11, the speed message with 20 goes out at
// waypoint 2, the pause and the troop drop at 5, the speed message with 35 at 8 and the despawn at
// 11.
const EnemyScript kTransportHeli{Mover::Spline,
                                 true,
                                 3,
                                 {{0, "ChangeSpeed", 20.0f},
                                  {1, "Pause", 10.0f},
                                  {1, "DeployTroops", {}},
                                  {2, "ChangeSpeed", 35.0f},
                                  {F, "Despawn", {}}}};
const EnemyScript kPlane{
    Mover::Spline, true, 2, {{1, "ChangeSpeed", 45.0f}, {0, "CallParaCR", {}}, {F, "Despawn", {}}}};
const EnemyScript kScoutHeli{Mover::Spline,
                             false,
                             2,
                             {{0, "ChangeSpeed", 20.0f},
                              {0, "Attacking", {}},
                              {1, "EndAttacking", {}},
                              {1, "ChangeSpeed", 45.0f},
                              {F, "Despawn", {}}}};
const EnemyScript kApcTank{Mover::Navigation, false, 0, {{F, "Despawn", {}}}};

// Names a list as a pointer to member, so one static entry serves whichever spawner the caller
// passes; `name` is the text shown in load errors.
struct PathGroup {
    const char* name;
    std::vector<GameObject*> WaveSpawner::*member;
};

// Which of the spawner's path groups a kind reads; none for pathless kinds and the cargo
// plane, whose one path is the spawner's airDropPlane.
const PathGroup* GroupOf(EnemyType type) {
    static const PathGroup pickup{"pickupPaths", &WaveSpawner::pickupPaths};
    static const PathGroup apc{"enemyAPCPaths", &WaveSpawner::enemyAPCPaths};
    static const PathGroup attackHeli{"attackHeliPaths", &WaveSpawner::attackHeliPaths};
    static const PathGroup jet{"jetFighterPaths", &WaveSpawner::jetFighterPaths};
    static const PathGroup transportHeli{"heliTransportPaths", &WaveSpawner::heliTransportPaths};
    static const PathGroup plane{"planeTransporterPaths", &WaveSpawner::planeTransporterPaths};
    static const PathGroup scoutHeli{"scoutHeliPaths", &WaveSpawner::scoutHeliPaths};
    switch (type) {
        case EnemyType::Pickup:
            return &pickup;
        case EnemyType::Apc:
        case EnemyType::ApcTransport:
        case EnemyType::ApcTank:
            return &apc;
        case EnemyType::AttackHeli:
            return &attackHeli;
        case EnemyType::JetFighter:
        case EnemyType::JetFighter2:
            return &jet;
        case EnemyType::TransportHeli:
            return &transportHeli;
        case EnemyType::PlaneTransport:
            return &plane;
        case EnemyType::ScoutHeli:
            return &scoutHeli;
        default:
            return nullptr;
    }
}
}  // namespace

const EnemyScript& EnemyScript::For(EnemyType type, std::size_t attackEntries) {
    switch (type) {
        case EnemyType::Pickup:
            return kPickup;
        case EnemyType::Apc:
            return kApc;
        case EnemyType::ApcTransport:
            return kApcTransport;
        case EnemyType::AttackHeli:
            return kAttackHeli;
        case EnemyType::JetFighter:
            // The second argument matters for this kind alone. Lists of 0 or 1 entries give the
            // one-run script and lists of 2 or more the two-run script, which ignores a third.
            return attackEntries >= 2 ? kJetTwoRuns : kJetOneRun;
        case EnemyType::JetFighter2:
            return kJet2;
        case EnemyType::TransportHeli:
            return kTransportHeli;
        case EnemyType::PlaneTransport:
        case EnemyType::CargoPlane:
            return kPlane;
        case EnemyType::ScoutHeli:
            return kScoutHeli;
        case EnemyType::ApcTank:
            return kApcTank;
        case EnemyType::Tank:
        case EnemyType::Troops:
            return kNone;
    }
    // Reached only for a value that no case above lists; it is then treated as a unit without a
    // path.
    return kNone;
}

GameObject* EnemyScript::PathObject(const WaveSpawner& spawner, EnemyType type, int pathArrayIndex) {
    if (type == EnemyType::CargoPlane) return spawner.airDropPlane;
    const PathGroup* group = GroupOf(type);
    // The index is tested before the vector is read, so a list of 3 accepts 0 to 2 and other
    // values give null. An element may itself be null, so callers test the result in either case.
    if (!group || pathArrayIndex < 0 || pathArrayIndex >= static_cast<int>(GroupSize(spawner, type)))
        return nullptr;
    return (spawner.*(group->member))[static_cast<std::size_t>(pathArrayIndex)];
}

std::string EnemyScript::GroupName(EnemyType type) {
    if (type == EnemyType::CargoPlane) return "airDropPlane";
    const PathGroup* group = GroupOf(type);
    return group ? group->name : "";
}

std::size_t EnemyScript::GroupSize(const WaveSpawner& spawner, EnemyType type) {
    // Counts the single object as a list of one, so that a load error about a cargo plane without
    // a path reports 0.
    if (type == EnemyType::CargoPlane) return spawner.airDropPlane ? 1 : 0;
    const PathGroup* group = GroupOf(type);
    return group ? (spawner.*(group->member)).size() : 0;
}

}  // namespace gp
