#pragma once

#include <string>

#include "platform/bt/ActionTask.h"

namespace gp {

class Animator;

// Tree task: shows what the soldier is doing on his animator: sets a bool parameter ("Aim")
// to `value`, or fires a trigger ("Throw", "Fire") when `value` is true. Always succeeds.
class SetAnimatorParameter : public ActionTask {
  public:
    std::string parameter;
    bool value = true;

    void describe(TaskFields& f) {
        f("parameter", parameter);
        f("value", value);
    }
    void OnAwake() override;
    TaskStatus OnUpdate() override;

  private:
    Animator* animator_ = nullptr;
    int hash_ = 0;
    bool trigger_ = false;
};

}  // namespace gp
