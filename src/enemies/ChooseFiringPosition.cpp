/*
 * Looks the group object up once on awake, then on each update points `chosen` at one of its
 * direct children, drawn by Random::Range over the child count read at that moment; a missing or
 * empty group fails the task.
 */
#include "enemies/ChooseFiringPosition.h"

#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace gp {

void ChooseFiringPosition::OnAwake() {
    group_.reset(GameObject::Find(positions));
    if (!group_)
        Debug::LogOnce("ChooseFiringPosition " + positions,
                       "no scene object \"" + positions + "\" holds firing positions");
}

TaskStatus ChooseFiringPosition::OnUpdate() {
    const GameObject* group = group_.get();
    const int count = group ? group->transform()->childCount() : 0;
    if (count == 0) return TaskStatus::Failure;
    chosen = Ref<Transform>(group->transform()->GetChild(Random::Range(0, count)));
    return TaskStatus::Success;
}

}  // namespace gp
