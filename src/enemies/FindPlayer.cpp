/*
 * Looks for the tagged object on awake and again on each update while the variable is empty.
 */
#include "enemies/FindPlayer.h"

#include "common/Vocabulary.h"

namespace gp {

void FindPlayer::OnAwake() {
    GameObject* post = GameObject::FindWithTag(Tags::Player);
    player = Ref<Transform>(post ? post->transform() : nullptr);
}

TaskStatus FindPlayer::OnUpdate() {
    if (!player.value()) OnAwake();
    return player.value() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace gp
