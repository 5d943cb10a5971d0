#include "enemies/TroopRelease.h"

#include <string>

#include "enemies/DamageSource.h"
#include "platform/core/Component.h"
#include "platform/pool/ObjectPool.h"

namespace gp::TroopRelease {

GameObject* Release(Prefab* soldier, const glm::vec3& position, const GameObject& carrier) {
    GameObject* released = ObjectPool::Spawn(soldier, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (released) DamageSource::Mark(*released, carrier);
    return released;
}

void CheckCarrier(const Prefab* soldier, const char* soldierField, const Transform* spawn,
                  const char* spawnField, Problems& problems) {
    if (!soldier) problems.Error(soldierField, "needs the template of the soldiers it unloads");
    if (!spawn) problems.Error(spawnField, std::string("needs the transform where its soldiers appear"));
}

}  // namespace gp::TroopRelease
