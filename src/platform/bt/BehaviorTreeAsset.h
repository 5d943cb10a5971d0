#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bt/ActionTask.h"
#include "platform/bt/TreeVariables.h"
#include "platform/data/Assets.h"
#include "platform/data/LoadError.h"

namespace gp {

class World;

// A behaviour tree read from data/trees/NAME.json and referenced as "trees/NAME":
//   {"variables": [{"name": "target", "type": "transform"},
//                  {"name": "range", "type": "float", "default": 30}],
//    "root": {"type": "selector", "children": [
//        {"type": "sequence", "children": [
//            {"type": "WithinDistance", "target": {"var": "target"}},
//            {"type": "Attack", "target": {"var": "target"}},
//            {"type": "wait", "seconds": 1}]},
//        {"type": "MoveTo", "target": {"var": "target"}}]}}
// Variables: "float", "int", "bool", "vector" ([x, y, z]), "object", "transform" and
// "objects" (a list), each with an optional "default"; objects default to null or to a path
// from the unit's root ("@/Muzzle").
// Composites: "sequence", "selector", "parallel" ("policy": "all" succeeds when every child
// has, "any" when one has; it fails the other way round). Decorators, one "child": "invert",
// "repeat" ("count", absent or 0: forever; one round per tick at most; it fails when its
// child fails), "untilFailure" (succeeds once its child fails), "cooldown" ("seconds": after
// its child has finished, it fails until that much scaled time has passed). Leaves: "wait"
// ("seconds", scaled time), "setVariable" ("variable", "value"; objects take only null),
// "compareVariable" ("variable", "op": "==" (the default), "!=", and for numbers "<", "<=",
// ">", ">=", with a "value"; objects take "isSet" alone), and every registered task type
// with its fields.
// One asset serves every unit that uses it; each unit builds its own state from it.
class BehaviorTreeAsset final : public Asset {
  public:
    static constexpr const char* kAssetKind = "tree";

    enum class NodeType {
        Sequence,
        Selector,
        Parallel,
        Invert,
        Repeat,
        UntilFailure,
        Cooldown,
        Wait,
        SetVariable,
        CompareVariable,
        Task
    };
    enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, IsSet };

    struct Node {
        NodeType type = NodeType::Sequence;
        std::string pointer;        // where the node is written, for messages
        std::vector<int> children;  // indexes into nodes
        bool requireAll = true;     // parallel: "all" or "any"
        int count = 0;              // repeat: 0 is forever
        float seconds = 0.0f;       // wait, cooldown
        int variable = -1;          // setVariable, compareVariable
        Compare compare = Compare::Equal;
        VariableValue value;  // setVariable, compareVariable
        int task = -1;        // index into tasks
    };

    // A configured task of the tree, copied by every unit.
    struct TaskPrototype {
        const Tasks::Type* type;
        std::unique_ptr<ActionTask> task;
        std::vector<std::pair<std::string, int>> variables;  // field name, variable index
        std::vector<std::pair<std::string, std::string>>
            references;  // JSON pointer, path from the unit's root
        std::string pointer;
    };

    std::string file;  // "trees/NAME.json"
    std::vector<VariableDeclaration> variables;
    std::vector<Node> nodes;  // nodes[0] is the root
    std::vector<TaskPrototype> tasks;

    // The asset loader registered for kind "tree".
    static std::unique_ptr<Asset> Load(World& world, std::string_view name, LoadErrors& errors,
                                       std::string_view file, std::string_view pointer);
};

// A tree file's text read into an asset, or every problem with its file, JSON pointer and
// what was expected (then `tree` is null). `name` is the asset's name, "trees/NAME".
struct TreeLoad {
    std::unique_ptr<BehaviorTreeAsset> tree;
    LoadErrors errors;
};
TreeLoad LoadBehaviorTree(World& world, std::string_view text, std::string_view name);

}  // namespace gp
