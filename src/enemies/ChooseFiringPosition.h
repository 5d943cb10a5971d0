#pragma once

#include <string>

#include "platform/bt/ActionTask.h"

namespace gp {

// Tree task: picks one of the battle's firing positions around the gun post at random (the
// children of the scene object named `positions`) for the soldier to walk to.
class ChooseFiringPosition : public ActionTask {
  public:
    std::string positions = "FiringPositions";
    Shared<Ref<Transform>> chosen;

    void describe(TaskFields& f) {
        f("positions", positions);
        f("chosen", chosen);
    }
    void OnAwake() override;
    // Fails when the scene has no firing positions.
    TaskStatus OnUpdate() override;

  private:
    Ref<GameObject> group_;
};

}  // namespace gp
