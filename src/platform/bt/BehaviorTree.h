#pragma once

#include <memory>
#include <string_view>

#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/TreeInstance.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// Runs a tree asset on its unit, one tick per frame on scaled time (a paused game holds
// it). The unit's tree is built when the component first wakes; paths in the tree file
// ("@/Muzzle") start at this component's object, the unit's root. Disabling the component
// stops the tree at once (running tasks are aborted); enabling it again starts from the root.
class BehaviorTree : public Component {
  public:
    BehaviorTreeAsset* tree = nullptr;  // "trees/NAME"

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // The unit's variables; asking builds the unit's tree if `tree` was set since.
    TreeVariables& variables();
    template <class T>
    bool SetVariable(std::string_view name, T value) {
        return variables().Set<T>(name, std::move(value));
    }
    template <class T>
    T* GetVariable(std::string_view name) {
        return variables().Get<T>(name);
    }
    // The root's status after the last tick (Running before the first).
    TaskStatus lastStatus() const { return lastStatus_; }
    TreeInstance* instance() const { return instance_.get(); }

  private:
    // (Re)builds the unit's tree when `tree` names another asset than the one built.
    void EnsureBuilt();

    std::unique_ptr<TreeInstance> instance_;
    TreeVariables noVariables_;
    TaskStatus lastStatus_ = TaskStatus::Running;
};

}  // namespace gp
