#pragma once

#include <glm/glm.hpp>

namespace gp {

class GameObject;
class Prefab;
class Problems;
class Transform;

// How carriers put their soldiers into the battle.
namespace TroopRelease {
// Takes a soldier from the pool at `position`, unturned, fighting for `carrier`'s unit.
GameObject* Release(Prefab* soldier, const glm::vec3& position, const GameObject& carrier);
// A carrier needs its soldier template and the place where its soldiers appear.
void CheckCarrier(const Prefab* soldier, const char* soldierField, const Transform* spawn,
                  const char* spawnField, Problems& problems);
}  // namespace TroopRelease

}  // namespace gp
