#include "enemies/UnitOrientation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace gp {

void UnitOrientation::Validate(Problems& problems) const {
    if (terainMask.empty()) problems.Error("terainMask", "expected the names of the terrain's layers");
    for (std::size_t i = 0; i < terainMask.size(); ++i)
        if (!World::Current().project().LayerIndex(terainMask[i]))
            problems.Error("terainMask/" + std::to_string(i),
                           "no layer \"" + terainMask[i] + "\" in project.json");
}

void UnitOrientation::Start() {
    mask_ = 0;
    for (const std::string& name : terainMask)
        if (std::optional<int> layer = world().project().LayerIndex(name)) mask_ |= 1u << *layer;
}

void UnitOrientation::Update() {
    Transform* t = transform();
    theRay = -t->up();
    if (!Physics::Raycast(t->position(), theRay, hit, kRayLength, mask_)) return;
    const glm::quat current = t->rotation();
    glm::quat wanted = Math::FromToRotation(t->up(), hit.normal) * current;
    if (glm::dot(current, wanted) < 0.0f) wanted = -wanted;
    const float f = std::min(1.0f, Time::deltaTime / kSettleSeconds);
    t->SetRotation(glm::normalize(glm::mix(current, wanted, f)));
}

}  // namespace gp
