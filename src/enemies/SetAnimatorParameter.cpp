#include "enemies/SetAnimatorParameter.h"

#include "platform/anim/Animator.h"

namespace gp {

void SetAnimatorParameter::OnAwake() {
    animator_ = gameObject()->GetComponentInChildren<Animator>(true);
    hash_ = Animator::StringToHash(parameter);
    const AnimatorController* controller = animator_ ? animator_->controller : nullptr;
    const int index = controller ? controller->FindParameter(hash_) : -1;
    trigger_ = index >= 0 && controller->parameters[static_cast<std::size_t>(index)].type ==
                                 AnimatorController::ParameterType::Trigger;
}

TaskStatus SetAnimatorParameter::OnUpdate() {
    if (!animator_) return TaskStatus::Success;
    if (!trigger_)
        animator_->SetBool(hash_, value);
    else if (value)
        animator_->SetTrigger(hash_);
    return TaskStatus::Success;
}

}  // namespace gp
