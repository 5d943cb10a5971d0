/*
 * Drops crates from a plane: CallParaCR hands a routine to the scheduler, which spawns the listed
 * prefabs one by one through the object pool, and Despawn gives the plane back to that pool. Both
 * are published as named actions. Validate checks each template for its parachute component and a
 * tagged crate.
 */
#include "battle/AirPlaneSupplies.h"

#include <string>

#include "battle/ParachuteCrate.h"
#include "common/Vocabulary.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routines/Scheduler.h"

namespace gp {

namespace {
constexpr float kCrateInterval = 0.3f;

// Searches depth first below t; t's own tag is not tested, so a tag on the parachute root alone
// does not count.
bool HoldsTaggedCrate(const Transform* t) {
    for (const Transform* child : t->children())
        if (child->gameObject()->CompareTag(Tags::SupplyCrateRockets) ||
            child->gameObject()->CompareTag(Tags::SupplyCrateMissiles) || HoldsTaggedCrate(child))
            return true;
    return false;
}
}  // namespace

void AirPlaneSupplies::describe(Fields& f) {
    f("spawnPosition", spawnPosition);
    f("supplyCrates", supplyCrates);
    f.action("CallParaCR", &AirPlaneSupplies::CallParaCR);
    f.action("Despawn", &AirPlaneSupplies::Despawn);
}

void AirPlaneSupplies::Validate(Problems& problems) const {
    if (!supplyCrates.empty() && !spawnPosition)
        problems.Error("spawnPosition", "needs the point the crates drop from");
    for (std::size_t i = 0; i < supplyCrates.size(); ++i) {
        const std::string at = "supplyCrates/" + std::to_string(i);
        const Prefab* crate = supplyCrates[i];
        if (!crate) {
            problems.Error(at, "needs a crate template");
            continue;
        }
        const GameObject* root = crate->templateObject();
        if (!root || !root->GetComponent<ParachuteCrate>())
            problems.Error(at, "\"" + crate->name() + "\" needs a ParachuteCrate on its root, the parachute");
        if (root && !HoldsTaggedCrate(root->transform()))
            problems.Error(at, "\"" + crate->name() + "\" needs a crate tagged \"" +
                                   Tags::SupplyCrateRockets + "\" or \"" + Tags::SupplyCrateMissiles +
                                   "\" under its parachute");
    }
}

void AirPlaneSupplies::CallParaCR() {
    // Health::Die empties the scheduler, so a death in mid-drop leaves the remaining crates
    // unspawned.
    Scheduler::Run(_InstantiateParatroopers(), this);
}

Routine AirPlaneSupplies::_InstantiateParatroopers() {
    for (Prefab* crate : supplyCrates) {
        // The point is read anew for each crate, so the stick trails a moving plane: three crates
        // leave at about 0, 0.3 and 0.6 seconds.
        if (spawnPosition) ObjectPool::Spawn(crate, spawnPosition->position(), glm::quat(1, 0, 0, 0));
        co_await Wait(kCrateInterval);
    }
}

void AirPlaneSupplies::Despawn() {
    ObjectPool::Despawn(gameObject());
}

}  // namespace gp
