#include "platform/bt/BehaviorTree.h"

#include "platform/bt/UnitPath.h"
#include "platform/core/Time.h"

namespace gp {

void BehaviorTree::describe(Fields& f) {
    f("tree", tree);
}

void BehaviorTree::Validate(Problems& problems) const {
    if (!tree) return;
    // Paths from the unit's root are checked against this unit, so a typo is a load error.
    for (std::size_t i = 0; i < tree->variables.size(); ++i)
        for (const std::string& path : tree->variables[i].defaultPaths)
            if (!path.empty() && !FindOnUnit(gameObject(), path))
                problems.Error("tree", tree->file + ": /variables/" + std::to_string(i) +
                                           "/default: the unit has no object \"@" + path + "\"");
    TreeInstance::CheckUnit(*tree, gameObject(), problems);
}

void BehaviorTree::Awake() {
    EnsureBuilt();
}

void BehaviorTree::OnDisable() {
    if (instance_) instance_->Restart();
}

void BehaviorTree::Update() {
    EnsureBuilt();
    // A paused game (time scale 0) holds its trees where they are.
    if (!instance_ || Time::timeScale <= 0.0f) return;
    lastStatus_ = instance_->Tick();
}

TreeVariables& BehaviorTree::variables() {
    EnsureBuilt();
    return instance_ ? instance_->variables() : noVariables_;
}

void BehaviorTree::EnsureBuilt() {
    if (instance_ ? &instance_->asset() == tree : tree == nullptr) return;
    instance_.reset();
    lastStatus_ = TaskStatus::Running;
    if (tree) instance_ = std::make_unique<TreeInstance>(*tree, *this);
}

}  // namespace gp
