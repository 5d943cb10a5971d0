/*
 * Sends a pooled unit along its path and turns the waypoints it reaches into messages for its
 * components. At load, Validate and CheckScriptAgainst test the script from EnemyScript::For
 * against the unit's own objects and the battle's paths. On each spawn, OnSpawned switches the
 * path object on, gives the mover its path and binds the scripted waypoints' events to the event
 * slots, with listeners that broadcast from the mover's object. OnDespawned undoes the bindings
 * and returns the navigation parts to their driving state. Awake must come before OnSpawned, which
 * takes the path object from `waveSpawner`.
 */
#include "enemies/Enemy.h"

#include <algorithm>

#include "battle/WaveSpawner.h"
#include "enemies/EnemyScript.h"
#include "enemies/ScriptReceivers.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/paths/NavPathMover.h"
#include "platform/paths/PathRegistry.h"
#include "platform/paths/SplinePathMover.h"
#include "platform/paths/WaypointPath.h"

namespace gp {

namespace {
// Where the scripted waypoints' events are remembered: A0, A1, ... and then F.
constexpr WaypointEvent* Enemy::*kEventSlots[] = {&Enemy::myEvent, &Enemy::myEvent2, &Enemy::myEvent3,
                                                  &Enemy::myEvent4, &Enemy::myEvent5};
constexpr std::size_t kSlotCount = std::size(kEventSlots);

// std::to_string gives six decimals, so 5.0 goes from "5.000000" to "5." and then to "5". The
// point stops the trimming, which is why 20.0 keeps its own zero and prints as "20".
std::string FormatNumber(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

void Enemy::describe(Fields& f) {
    f("enemyType", enemyType);
    f("hasPath", hasPath);
    f("spawnPoint", spawnPoint);
    f("pathArrayIndex", pathArrayIndex);
    f("pathName", pathName);
    f("waypointNumberAttack", waypointNumberAttack);
    f("finalWaypoint", finalWaypoint);
}

// The object handed to the check is the mover's, not necessarily this one, because OnSpawned
// broadcasts every script message from there.
void Enemy::Validate(Problems& problems) const {
    if (!hasPath) return;
    const EnemyScript& script = EnemyScript::For(enemyType, waypointNumberAttack.size());
    if (script.mover == EnemyScript::Mover::None) return;
    // Without its mover the unit never runs its script; the battle's check reports that.
    if (const PathMover* mover =
            MoverFor(script.moverOnOwnObject, script.mover == EnemyScript::Mover::Spline))
        ScriptReceivers::Check(script, *mover->gameObject(), problems);
}

void Enemy::Awake() {
    waveSpawner = FindObjectOfType<WaveSpawner>();
    splineMover = GetComponentInParent<SplinePathMover>();
    navMover = GetComponentInParent<NavPathMover>();
}

// Searches afresh instead of using the fields set in Awake, so the load checks can call it as well
// as OnSpawned. `onOwnObject` limits the search to this object; otherwise a mover on an ancestor
// counts too.
PathMover* Enemy::MoverFor(bool onOwnObject, bool spline) const {
    if (spline)
        return onOwnObject ? GetComponent<SplinePathMover>() : GetComponentInParent<SplinePathMover>();
    return onOwnObject ? GetComponent<NavPathMover>() : GetComponentInParent<NavPathMover>();
}

void Enemy::OnSpawned() {
    if (!hasPath) return;
    const EnemyScript& script = EnemyScript::For(enemyType, waypointNumberAttack.size());
    if (script.mover == EnemyScript::Mover::None) return;
    GameObject* pathObject =
        waveSpawner ? EnemyScript::PathObject(*waveSpawner, enemyType, pathArrayIndex) : nullptr;
    PathMover* mover = MoverFor(script.moverOnOwnObject, script.mover == EnemyScript::Mover::Spline);
    // Returning here leaves the event slots null, which OnDespawned accepts, and the unit simply
    // gets no path and no messages in this life.
    if (!pathObject || !mover) {
        Debug::LogOnce("Enemy " + gameObject()->name(),
                       gameObject()->name() + ": no path or no mover for its kind");
        return;
    }
    pathObject->SetActive(true);
    // These are two separate lookups: `pathArrayIndex` chose the object switched on above, while
    // `pathName` chooses the path that the mover follows.
    mover->SetPath(PathRegistry::Find(pathName));

    receiver = mover->gameObject();
    // The scripted waypoints A0, A1, ... and F, each resolved to the mover's event once.
    std::vector<int> waypoints(
        waypointNumberAttack.begin(),
        waypointNumberAttack.begin() + std::min<std::size_t>(script.entries, waypointNumberAttack.size()));
    // The final waypoint goes right behind the attack waypoints, so its slot depends on their
    // number. A transport helicopter with three entries has them in myEvent to myEvent3 and the
    // final one in myEvent4; a pickup with four fills all five slots.
    waypoints.push_back(finalWaypoint);
    const std::size_t bound = std::min(waypoints.size(), kSlotCount);
    for (std::size_t i = 0; i < bound; ++i)
        this->*kEventSlots[i] = &mover->GetEvent(waypoints[i]);
    // Every bound event is emptied before any listener is added: two scripted waypoints may
    // be the same one.
    for (std::size_t i = 0; i < bound; ++i)
        (this->*kEventSlots[i])->RemoveAllListeners();
    const std::size_t attacks = waypoints.size() - 1;
    // Turns a listener's entry into its slot. With three attack waypoints, entries 0 to 2 map to
    // themselves and kFinal to slot 3. The test against `attacks` keeps entry 3 of a list that is
    // too short from landing on the final waypoint's event.
    auto eventOf = [&](int entry) -> WaypointEvent* {
        const std::size_t slot = entry == EnemyScript::kFinal ? attacks : static_cast<std::size_t>(entry);
        if (entry != EnemyScript::kFinal && slot >= attacks) return nullptr;  // refused at load
        return slot < bound ? this->*kEventSlots[slot] : nullptr;
    };

    for (const EnemyScript::Listener& l : script.listeners) {
        WaypointEvent* event = eventOf(l.entry);
        if (!event) continue;
        // The listener holds a Ref and looks the object up when the waypoint is reached, so an
        // object that is gone by then gets no broadcast. The message and its argument are captured
        // by value.
        event->AddListener([target = Ref<GameObject>(receiver), message = l.message, arg = l.arg] {
            if (GameObject* g = target.get()) {
                if (const float* f = std::get_if<float>(&arg)) {
                    Debug::LogVerbose(g->name() + ": " + message + " " + FormatNumber(*f));
                } else {
                    Debug::LogVerbose(g->name() + ": " + message);
                }
                g->BroadcastMessage(message, arg);
            }
        });
    }
}

void Enemy::OnDespawned() {
    // A unit that parked (agent off, carving on) or was stopped for a pause leaves driving, so
    // that its next life drives: switched on here, while still where it stood, its agent joins
    // the next life's navigation at the spawn point like a fresh one.
    if (const NavPathMover* nav = navMover) {
        if (NavMeshAgent* agent = nav->agent()) {
            agent->SetStopped(false);
            agent->SetEnabled(true);
        }
        if (auto* obstacle = nav->GetComponentInParent<NavMeshObstacle>()) obstacle->SetEnabled(false);
    }
    // The mover owns the events and outlives this binding, so the listeners are removed before the
    // pointers to them are dropped. Slots that the script did not use are null.
    for (WaypointEvent* Enemy::*slot : kEventSlots) {
        if (this->*slot) (this->*slot)->RemoveAllListeners();
        this->*slot = nullptr;
    }
}

void Enemy::CheckScriptAgainst(const Component& spawnerComponent, const std::string& unit,
                               const std::string& field, Problems& problems) const {
    // The spawner arrives as a plain Component; one that is not a WaveSpawner has no paths to
    // compare with, and the check ends without a problem.
    const auto* battle = dynamic_cast<const WaveSpawner*>(&spawnerComponent);
    if (!hasPath || !battle) return;
    const WaveSpawner& spawner = *battle;
    const EnemyScript& script = EnemyScript::For(enemyType, waypointNumberAttack.size());
    if (script.mover == EnemyScript::Mover::None) return;
    const std::string who = "\"" + unit + "\" ";
    const bool spline = script.mover == EnemyScript::Mover::Spline;
    if (!MoverFor(script.moverOnOwnObject, spline))
        problems.Error(
            field, who + "needs a " + (spline ? "SplinePathMover" : "NavPathMover") +
                       (script.moverOnOwnObject ? " on the object of its Enemy" : " on its object or above"));
    // For a jet fighter the length of the list selects the script: two or more entries select the
    // two-run script, which reads two, so a single entry is the least that any jet needs.
    const int needed = enemyType == EnemyType::JetFighter ? 1 : script.entries;
    if (static_cast<int>(waypointNumberAttack.size()) < needed)
        problems.Error(field, who + "needs " + std::to_string(needed) +
                                  " waypointNumberAttack entries, has " +
                                  std::to_string(waypointNumberAttack.size()));
    GameObject* pathObject = EnemyScript::PathObject(spawner, enemyType, pathArrayIndex);
    if (!pathObject) {
        problems.Error(field, who + "takes path " + std::to_string(pathArrayIndex) + " of " +
                                  EnemyScript::GroupName(enemyType) + ", which has " +
                                  std::to_string(EnemyScript::GroupSize(spawner, enemyType)));
        // The checks above only report and go on, so one load can show several problems. Without a
        // path there is no waypoint count to test the indices against, so the check ends here.
        return;
    }
    const WaypointPath* path = pathObject->GetComponent<WaypointPath>();
    if (!path) {
        problems.Error(field, who + "takes \"" + pathObject->name() + "\", which is not a WaypointPath");
        return;
    }
    const int count = path->waypointCount();
    // Indices count from 0: on a path with 12 waypoints, 11 passes and 12 is reported.
    auto checkWaypoint = [&](int index, const std::string& what) {
        if (index < 0 || index >= count)
            problems.Error(field, who + what + " is waypoint " + std::to_string(index) + ", but \"" +
                                      pathObject->name() + "\" has " + std::to_string(count));
    };
    // Entries beyond those the script reads are not tested, since OnSpawned does not bind them
    // either.
    for (int i = 0; i < script.entries && i < static_cast<int>(waypointNumberAttack.size()); ++i)
        checkWaypoint(waypointNumberAttack[static_cast<std::size_t>(i)],
                      "waypointNumberAttack " + std::to_string(i));
    checkWaypoint(finalWaypoint, "finalWaypoint");
    if (pathName.empty()) problems.Error(field, who + "names no pathName");
}

}  // namespace gp
