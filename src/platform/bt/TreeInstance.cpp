/*
 * Runs a behaviour tree for one unit. Building it fills the variables, then copies the tasks and
 * ties their fields to those variables and to the unit's objects, and wakes the tasks last. A tick
 * calls Run on the root; Run enters a node that is not running and steps it, and Step calls Run on
 * children, so statuses travel back up. One index addresses a node both in the asset and in
 * states_, which holds the progress between ticks. A child runs only while its parent does, and
 * Abort relies on this.
 */
#include "platform/bt/TreeInstance.h"

#include <algorithm>
#include <string>

#include "platform/bt/BehaviorTree.h"
#include "platform/bt/UnitPath.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/data/JsonFile.h"

namespace gp {

namespace {

using Tree = BehaviorTreeAsset;
using NodeType = Tree::NodeType;

// Points a unit's copy of a task's shared fields at the unit's own variables.
class UnitVariables final : public TaskFields::Binder {
  public:
    UnitVariables(const Tree::TaskPrototype& prototype, TreeVariables& variables)
        : prototype_(prototype), variables_(variables) {}

    // Hands out the address of the value inside the variant, not of the variant. The type is not
    // checked here, so the recorded index must name a variable of the field's own type.
    bool Bind(const char* name, VariableType /*type*/, void*& variable) override {
        for (const auto& [field, index] : prototype_.variables)
            if (field == name) {
                variable = std::visit([](auto& v) { return static_cast<void*>(&v); }, variables_.At(index));
                return true;
            }
        return false;
    }

  private:
    const Tree::TaskPrototype& prototype_;
    TreeVariables& variables_;
};

// Gives a unit's copy of a task the unit's own objects and components: walks the task's
// fields as the loader did, and assigns each reference that the file wrote at that place.
// What the unit lacks goes to `problems` when given (a check at load), else to the log.
class UnitReferences final : public Fields {
  public:
    UnitReferences(const Tree::TaskPrototype& prototype, const std::string& file, GameObject* root,
                   Problems* problems = nullptr)
        : prototype_(prototype), file_(file), root_(root), problems_(problems) {
        // The top of the stack is the JSON pointer of the place being walked. It starts at the
        // task itself, and each Enter call pushes one entry that the matching Leave call pops.
        stack_.push_back(prototype.pointer);
    }

  protected:
    // Plain values came with the copy of the prototype, so the walk leaves them alone; only
    // references differ between units.
    void Bool(const char*, bool&) override {}
    void Int(const char*, int&) override {}
    void Float(const char*, float&) override {}
    void String(const char*, std::string&) override {}
    void Floats(const char*, std::span<float>) override {}
    void Rotation(const char*, glm::quat&) override {}
    void ColorField(const char*, Color&) override {}
    void Enum(const char*, std::int64_t&, std::span<const EnumValue>) override {}
    bool EnterRecord(const char* name) override {
        stack_.push_back(At(name));
        return true;
    }
    void LeaveRecord() override { stack_.pop_back(); }
    bool EnterArray(const char* name, std::size_t&) override {
        stack_.push_back(At(name));
        return true;
    }
    void EnterElement(std::size_t index) override { stack_.push_back(PointerTo(stack_.back(), index)); }
    void LeaveElement() override { stack_.pop_back(); }
    void LeaveArray() override { stack_.pop_back(); }
    void PrefabField(const char*, Prefab*&) override {}
    void AssetField(const char*, const char*, Asset*&, bool (*)(const Asset*)) override {}

    // Looks for the current place among the references the loader recorded, such as
    // "/root/children/0/target" for the field "target" of the task at "/root/children/0". A field
    // with no record keeps its copied value.
    void Reference(const char* name, ReferenceSlot slot) override {
        const std::string at = At(name);
        for (const auto& [pointer, path] : prototype_.references) {
            if (pointer != at) continue;
            GameObject* target = FindOnUnit(root_, path);
            // Assigning can fail although the object exists, when it lacks the component the field
            // wants; the two cases get different messages.
            if (target && slot.assign(target)) return;
            const std::string what = target ? "\"@" + path + "\" has no " + slot.kind + " of the field's type"
                                            : "the unit has no object \"@" + path + "\"";
            const std::string unit = root_ ? root_->name() : "";
            if (problems_)
                problems_->Error("tree", file_ + ": " + at + ": " + what);
            else
                Debug::LogOnce("bt-ref:" + unit + file_ + at,
                               file_ + ": " + at + ": on \"" + unit + "\", " + what);
            return;
        }
    }

  private:
    // An array element has no name of its own, so its place is the top of the stack, which already
    // ends in its index.
    std::string At(const char* name) const { return name ? PointerTo(stack_.back(), name) : stack_.back(); }

    const Tree::TaskPrototype& prototype_;
    const std::string& file_;
    GameObject* root_;
    Problems* problems_;
    std::vector<std::string> stack_;
};

// Shared fields keep their constants in a check.
class NoVariables final : public TaskFields::Binder {
  public:
    bool Bind(const char*, VariableType, void*&) override { return false; }
};

// Tests a variable's current value against the node's. IsSet is handled first because it needs no
// value to compare with; a list counts as set when at least one of its references is, so an empty
// list is not.
bool Compare(const Tree::Node& node, const VariableValue& value) {
    using C = Tree::Compare;
    if (node.compare == C::IsSet) {
        if (const auto* o = std::get_if<Ref<GameObject>>(&value)) return static_cast<bool>(*o);
        if (const auto* t = std::get_if<Ref<Transform>>(&value)) return static_cast<bool>(*t);
        if (const auto* l = std::get_if<std::vector<Ref<GameObject>>>(&value))
            return std::any_of(l->begin(), l->end(),
                               [](const Ref<GameObject>& g) { return static_cast<bool>(g); });
        return false;
    }
    return std::visit(
        [&node](const auto& have) {
            using V = std::decay_t<decltype(have)>;
            // The node's value must hold the same alternative as the variable, otherwise std::get
            // throws.
            const V& want = std::get<V>(node.value);
            if constexpr (std::is_same_v<V, float> || std::is_same_v<V, int>) {
                switch (node.compare) {
                    case C::Equal:
                        return have == want;
                    case C::NotEqual:
                        return have != want;
                    case C::Less:
                        return have < want;
                    case C::LessOrEqual:
                        return have <= want;
                    case C::Greater:
                        return have > want;
                    case C::GreaterOrEqual:
                        return have >= want;
                    case C::IsSet:
                        return false;
                }
                return false;
            } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, glm::vec3>) {
                // Here an operator other than Equal acts as NotEqual: true against true gives true
                // == false, so NotEqual answers false.
                return (have == want) == (node.compare == C::Equal);
            } else {
                return false;  // objects only take isSet
            }
        },
        value);
}

}  // namespace

// The asset is held by reference and must outlive the instance. The state vectors, including the
// result lists of parallel nodes, get their final size here, so ticks need not grow them.
TreeInstance::TreeInstance(const BehaviorTreeAsset& asset, BehaviorTree& owner)
    : asset_(asset), owner_(owner), states_(asset.nodes.size()) {
    // This must come before the tasks are built, because their bound fields store addresses inside
    // these values.
    variables_.Reset(asset.variables, owner.gameObject());
    for (std::size_t i = 0; i < asset.nodes.size(); ++i)
        if (asset.nodes[i].type == NodeType::Parallel)
            states_[i].parallel.resize(asset.nodes[i].children.size());
    tasks_.reserve(asset.tasks.size());
    for (std::size_t i = 0; i < asset.tasks.size(); ++i)
        BuildTask(asset.tasks[i]);
    // Waking is a separate pass, so every task of the tree is built and bound before the first
    // OnAwake runs.
    for (auto& task : tasks_)
        task->OnAwake();
}

TreeInstance::~TreeInstance() = default;

void TreeInstance::CheckUnit(const BehaviorTreeAsset& asset, GameObject* root, Problems& problems) {
    for (const auto& prototype : asset.tasks) {
        if (prototype.references.empty()) continue;
        // The check assigns references to a throwaway copy, so the shared prototype stays
        // unchanged. The copy is never woken or started.
        const std::unique_ptr<ActionTask> scratch = prototype.type->copy(*prototype.task);
        UnitReferences references(prototype, asset.file, root, &problems);
        NoVariables variables;
        TaskFields fields(references, variables);
        scratch->describe(fields);
    }
}

// Tasks are appended in the asset's order, so a node's task index fits both lists. The two helpers
// are needed only during describe, which does the binding.
void TreeInstance::BuildTask(const BehaviorTreeAsset::TaskPrototype& prototype) {
    std::unique_ptr<ActionTask> task = prototype.type->copy(*prototype.task);
    task->tree_ = &owner_;
    UnitReferences references(prototype, asset_.file, owner_.gameObject());
    UnitVariables variables(prototype, variables_);
    TaskFields fields(references, variables);
    task->describe(fields);
    tasks_.push_back(std::move(task));
}

// A tree without nodes fails at once.
TaskStatus TreeInstance::Tick() {
    return states_.empty() ? TaskStatus::Failure : Run(0);
}

void TreeInstance::Restart() {
    if (!states_.empty()) Abort(0);
}

// A node that starts is also stepped in the same tick, so a task gets OnStart and its first
// OnUpdate together. Once it finishes, the flag is cleared and the next Run enters it afresh.
TaskStatus TreeInstance::Run(int index) {
    NodeState& state = states_[static_cast<std::size_t>(index)];
    if (!state.running) {
        const TaskStatus entered = Enter(index);
        // A refused entry leaves the node marked as not running, so it is never stepped or
        // aborted.
        if (entered != TaskStatus::Running) return entered;
        state.running = true;
    }
    const TaskStatus status = Step(index);
    if (status != TaskStatus::Running) state.running = false;
    return status;
}

// Prepares a node that is not running; answers Running when it should now step.
TaskStatus TreeInstance::Enter(int index) {
    const Tree::Node& node = asset_.nodes[static_cast<std::size_t>(index)];
    NodeState& state = states_[static_cast<std::size_t>(index)];
    state.child = 0;
    state.iteration = 0;
    switch (node.type) {
        case NodeType::Parallel:
            // Running also stands for a child that has not started yet; results of an earlier run
            // must go, or those children would be skipped.
            std::fill(state.parallel.begin(), state.parallel.end(), TaskStatus::Running);
            break;
        case NodeType::Cooldown:
            // The deadline outlives Restart, since neither Abort nor the resets above touch it.
            // With 5 seconds and a child that finished at 10, entry fails before 15 and works from
            // 15 on.
            if (Time::timeAsDouble < state.until) return TaskStatus::Failure;
            break;
        case NodeType::Wait:
            state.until = Time::timeAsDouble + node.seconds;
            break;
        case NodeType::Task:
            tasks_[static_cast<std::size_t>(node.task)]->OnStart();
            break;
        default:
            break;
    }
    return TaskStatus::Running;
}

TaskStatus TreeInstance::Step(int index) {
    const Tree::Node& node = asset_.nodes[static_cast<std::size_t>(index)];
    NodeState& state = states_[static_cast<std::size_t>(index)];
    const auto child = [&node](int i) { return node.children[static_cast<std::size_t>(i)]; };
    const int count = static_cast<int>(node.children.size());
    switch (node.type) {
        case NodeType::Sequence:
        case NodeType::Selector: {
            // A sequence goes on while its children succeed, a selector while they fail.
            const TaskStatus goOn =
                node.type == NodeType::Sequence ? TaskStatus::Success : TaskStatus::Failure;
            // The child index is kept between ticks, so a running child is resumed and earlier
            // ones are not tried again. Children that finish at once are passed in the same tick.
            // With no children, a sequence succeeds and a selector fails.
            for (; state.child < count; ++state.child) {
                const TaskStatus s = Run(child(state.child));
                if (s != goOn) return s;
            }
            return goOn;
        }
        case NodeType::Parallel: {
            int succeeded = 0, failed = 0;
            for (int i = 0; i < count; ++i) {
                TaskStatus& s = state.parallel[static_cast<std::size_t>(i)];
                // A finished child keeps its result and is not run again while its siblings go on.
                if (s == TaskStatus::Running) s = Run(child(i));
                succeeded += s == TaskStatus::Success;
                failed += s == TaskStatus::Failure;
            }
            // With "all" and three children, two successes and one still running keep the node
            // running, while one failure ends it. If a success and a failure arrive in the same
            // tick, "all" fails and "any" succeeds.
            const bool done =
                node.requireAll ? (failed > 0 || succeeded == count) : (succeeded > 0 || failed == count);
            if (!done) return TaskStatus::Running;
            // Children still running must be stopped now: once this node is no longer running,
            // Abort would not reach them. For finished children the call does nothing.
            for (int i = 0; i < count; ++i)
                Abort(child(i));
            return (node.requireAll ? failed == 0 : succeeded > 0) ? TaskStatus::Success
                                                                   : TaskStatus::Failure;
        }
        case NodeType::Invert: {
            const TaskStatus s = Run(child(0));
            return s == TaskStatus::Running   ? s
                   : s == TaskStatus::Success ? TaskStatus::Failure
                                              : TaskStatus::Success;
        }
        case NodeType::Repeat: {
            // One round per tick at most: a child that finishes at once cannot spin the frame.
            const TaskStatus s = Run(child(0));
            // A failure ends the repeat and a running child does not count as a round. With a
            // count of 3, the third success ends it, in the third tick at the earliest.
            if (s != TaskStatus::Success) return s;
            ++state.iteration;
            return node.count > 0 && state.iteration >= node.count ? TaskStatus::Success
                                                                   : TaskStatus::Running;
        }
        case NodeType::UntilFailure:
            return Run(child(0)) == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
        case NodeType::Cooldown: {
            const TaskStatus s = Run(child(0));
            // The pause starts when the child finishes, whether it succeeded or failed. An aborted
            // child starts none.
            if (s != TaskStatus::Running) state.until = Time::timeAsDouble + node.seconds;
            return s;
        }
        case NodeType::Wait:
            return Time::timeAsDouble >= state.until ? TaskStatus::Success : TaskStatus::Running;
        case NodeType::SetVariable:
            // The value must be of the variable's own type: the assignment then happens in place,
            // and task fields bound to the variable keep pointing at a valid value.
            variables_.At(node.variable) = node.value;
            return TaskStatus::Success;
        case NodeType::CompareVariable:
            return Compare(node, variables_.At(node.variable)) ? TaskStatus::Success : TaskStatus::Failure;
        case NodeType::Task:
            return tasks_[static_cast<std::size_t>(node.task)]->OnUpdate();
    }
    return TaskStatus::Failure;
}

void TreeInstance::Abort(int index) {
    NodeState& state = states_[static_cast<std::size_t>(index)];
    // A node that is not running has no running descendants, so the walk can stop here.
    if (!state.running) return;
    state.running = false;
    const Tree::Node& node = asset_.nodes[static_cast<std::size_t>(index)];
    // Children are left before their parent. The flag is already cleared, so a task whose OnAbort
    // leads back here is not aborted twice.
    for (int c : node.children)
        Abort(c);
    if (node.type == NodeType::Task) tasks_[static_cast<std::size_t>(node.task)]->OnAbort();
}

}  // namespace gp
