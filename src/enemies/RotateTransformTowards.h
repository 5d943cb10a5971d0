#pragma once

#include "platform/bt/ActionTask.h"

namespace gp {

// Tree task: turns a transform of the soldier (himself, or a part whose turning turns him)
// toward the player's post, or to a fixed rotation, a little each tick, and succeeds once the
// soldier faces it.
class RotateTransformTowards : public ActionTask {
  public:
    Shared<bool> usePhysics2D;  // turn in the x-y plane, about the forward axis
    Shared<float> rotationEpsilon{0.5f};
    Shared<float> maxLookAtRotationDelta{1.0f};  // degrees per tick
    Shared<bool> onlyY;                          // ignore the height difference
    Shared<Ref<GameObject>> target;              // the player's post once the tree is built
    Shared<glm::vec3> targetRotation;            // Euler degrees, when there is no target
    Transform* t = nullptr;                      // the soldier's own transform when not set

    void describe(TaskFields& f) {
        f("usePhysics2D", usePhysics2D);
        f("rotationEpsilon", rotationEpsilon);
        f("maxLookAtRotationDelta", maxLookAtRotationDelta);
        f("onlyY", onlyY);
        f("target", target);
        f("targetRotation", targetRotation);
        f("t", t);
    }
    void OnAwake() override;
    TaskStatus OnUpdate() override;
    void OnReset() override;

  private:
    glm::quat Wanted(const Transform& turned) const;
};

}  // namespace gp
