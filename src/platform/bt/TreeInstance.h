#pragma once

#include <memory>
#include <vector>

#include "platform/bt/ActionTask.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/TreeVariables.h"

namespace gp {

class BehaviorTree;

// One unit's run of a shared tree asset: its variables, its own copies of the tasks and
// the state of every node, all made once when it is built. A tick walks from the root
// down to the running nodes without allocating.
class TreeInstance {
  public:
    TreeInstance(const BehaviorTreeAsset& asset, BehaviorTree& owner);
    ~TreeInstance();
    TreeInstance(const TreeInstance&) = delete;
    TreeInstance& operator=(const TreeInstance&) = delete;

    // One tick from where the last one left off; the root's status.
    TaskStatus Tick();
    // Leaves every running node (their tasks hear OnAbort); the next tick starts at the root.
    void Restart();
    // Reports every object or component that the tree's tasks name and the unit lacks.
    static void CheckUnit(const BehaviorTreeAsset& asset, GameObject* root, Problems& problems);

    const BehaviorTreeAsset& asset() const { return asset_; }
    TreeVariables& variables() { return variables_; }
    ActionTask& task(int index) { return *tasks_[static_cast<std::size_t>(index)]; }
    std::size_t taskCount() const { return tasks_.size(); }

  private:
    struct NodeState {
        bool running = false;
        int child = 0;                     // sequence, selector: the child being run
        int iteration = 0;                 // repeat
        double until = 0.0;                // wait: when it ends; cooldown: when it may run again
        std::vector<TaskStatus> parallel;  // parallel: each child's result, Running while it runs
    };

    TaskStatus Run(int node);
    TaskStatus Enter(int node);
    TaskStatus Step(int node);
    void Abort(int node);
    void BuildTask(const BehaviorTreeAsset::TaskPrototype& prototype);

    const BehaviorTreeAsset& asset_;
    BehaviorTree& owner_;
    TreeVariables variables_;
    std::vector<std::unique_ptr<ActionTask>> tasks_;
    std::vector<NodeState> states_;
};

}  // namespace gp
