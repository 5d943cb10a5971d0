#pragma once

#include "platform/bt/ActionTask.h"

namespace gp {

// Tree task: points a transform variable at the player's gun post, the target of the
// soldier's attack steps. Fails while there is no post.
class FindPlayer : public ActionTask {
  public:
    Shared<Ref<Transform>> player;

    void describe(TaskFields& f) { f("player", player); }
    void OnAwake() override;
    TaskStatus OnUpdate() override;
};

}  // namespace gp
