/*
 * Supplies the attack step and the two aiming checks for behaviour trees. OnAwake looks up the
 * attack component once and caches it, while each OnUpdate reads the target's position afresh and
 * fails when either of the two is missing.
 */
#include "platform/bt/AttackTask.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace gp {

namespace {

// The first match in component order wins; the cast also yields null for components without the
// interface, which are passed over.
IAttackAgent* FindAttackAgent(const GameObject* host) {
    for (const auto& c : host->components())
        if (auto* agent = dynamic_cast<IAttackAgent*>(c.get())) return agent;
    return nullptr;
}

}  // namespace

void AttackTask::describe(TaskFields& f) {
    f("agent", agent);
    f("target", target);
}

void AttackTask::OnAwake() {
    GameObject* host = agent ? agent : gameObject();
    attacker_ = FindAttackAgent(host);
    if (!attacker_)
        Debug::LogOnce(
            "bt-attacker:" + host->name(),
            "the unit \"" + host->name() + "\" has no attack component for its tree's attack steps");
}

bool AttackTask::TargetPosition(glm::vec3& position) const {
    const Transform* t = target.value().get();
    if (!t) return false;
    position = t->position();
    return true;
}

TaskStatus Attack::OnUpdate() {
    glm::vec3 p;
    if (!attacker() || !TargetPosition(p) || !attacker()->CanAttack()) return TaskStatus::Failure;
    attacker()->Attack(p);
    return TaskStatus::Success;
}

TaskStatus WithinDistance::OnUpdate() {
    glm::vec3 p;
    if (!attacker() || !TargetPosition(p)) return TaskStatus::Failure;
    return glm::distance(transform()->position(), p) <= attacker()->AttackDistance() ? TaskStatus::Success
                                                                                     : TaskStatus::Failure;
}

TaskStatus WithinAngle::OnUpdate() {
    glm::vec3 p;
    if (!attacker() || !TargetPosition(p)) return TaskStatus::Failure;
    const glm::vec3 forward = transform()->forward();
    // Height is dropped: a unit at the origin facing +z with a target at (1, 5, 1) gets facing (0,
    // 1) and to (1, 1), so a cosine of about 0.707 and 45 degrees.
    const glm::vec2 facing(forward.x, forward.z);
    const glm::vec2 to(p.x - transform()->position().x, p.z - transform()->position().z);
    // A target straight above or below the unit is in any arc.
    if (glm::length(to) < 1e-4f || glm::length(facing) < 1e-4f) return TaskStatus::Success;
    // Rounding can push the dot product slightly past 1, where acos gives NaN. Comparing NaN is
    // false, so without the clamp a target dead ahead could fail.
    const float cosine = glm::clamp(glm::dot(glm::normalize(facing), glm::normalize(to)), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180.0f / glm::pi<float>();
    return degrees <= attacker()->AttackAngle() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace gp
