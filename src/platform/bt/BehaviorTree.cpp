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
    GameObject* root = gameObject();
    const auto check = [&](const std::string& path, const std::string& where) {
        if (!path.empty() && !FindOnUnit(root, path))
            problems.Error("tree", tree->file + ": " + where + ": the unit has no object \"@" + path + "\"");
    };
    for (std::size_t i = 0; i < tree->variables.size(); ++i)
        for (const std::string& path : tree->variables[i].defaultPaths)
            check(path, "/variables/" + std::to_string(i) + "/default");
    for (const auto& task : tree->tasks)
        for (const auto& [pointer, path] : task.references)
            check(path, pointer);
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
