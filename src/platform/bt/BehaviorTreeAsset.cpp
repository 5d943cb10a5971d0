/*
 * Turns a tree's JSON text into a BehaviorTreeAsset: flat lists of variables, nodes and task
 * prototypes that refer to one another by index. Load checks the name and reads the file,
 * LoadBehaviorTree parses the text, and TreeReader walks the document, variables first and then
 * the nodes depth-first from the root. Problems are collected rather than stopping the walk at the
 * first one, and a tree is handed over only when there were none. References to a unit's objects
 * stay as paths, because one asset serves many units.
 */
#include "platform/bt/BehaviorTreeAsset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

namespace {

using Tree = BehaviorTreeAsset;
using NodeType = Tree::NodeType;

constexpr std::string_view kTreePrefix = "trees/";
// Deeper trees are a mistake, and the tick walks the tree recursively.
constexpr int kMaxDepth = 64;

// One node type the loader knows itself, with the fields its JSON may have. A new row also needs a
// case in ReadBuiltIn, and a type with more than three fields needs a larger array.
struct BuiltIn {
    std::string_view name;
    NodeType type;
    std::array<std::string_view, 3> keys;  // besides "type"; empty ones are unused
};
const BuiltIn kBuiltIns[] = {
    {"sequence", NodeType::Sequence, {"children"}},
    {"selector", NodeType::Selector, {"children"}},
    {"parallel", NodeType::Parallel, {"children", "policy"}},
    {"invert", NodeType::Invert, {"child"}},
    {"repeat", NodeType::Repeat, {"child", "count"}},
    {"untilFailure", NodeType::UntilFailure, {"child"}},
    {"cooldown", NodeType::Cooldown, {"child", "seconds"}},
    {"wait", NodeType::Wait, {"seconds"}},
    {"setVariable", NodeType::SetVariable, {"variable", "value"}},
    {"compareVariable", NodeType::CompareVariable, {"variable", "op", "value"}},
};

constexpr std::pair<std::string_view, Tree::Compare> kCompares[] = {
    {"==", Tree::Compare::Equal},   {"!=", Tree::Compare::NotEqual},
    {"<", Tree::Compare::Less},     {"<=", Tree::Compare::LessOrEqual},
    {">", Tree::Compare::Greater},  {">=", Tree::Compare::GreaterOrEqual},
    {"isSet", Tree::Compare::IsSet}};

constexpr VariableType kVariableTypes[] = {
    VariableType::Float,  VariableType::Int,       VariableType::Bool,   VariableType::Vector,
    VariableType::Object, VariableType::Transform, VariableType::Objects};

// These types hold references into a unit, which a file can give only as null or a path.
// ReadVariableNode also uses this to decide which comparisons fit.
bool IsObjectType(VariableType t) {
    return t == VariableType::Object || t == VariableType::Transform || t == VariableType::Objects;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string BuiltInNames() {
    std::string out;
    for (const BuiltIn& b : kBuiltIns)
        out += (out.empty() ? "" : ", ") + std::string(b.name);
    return out;
}

// A task field written {"var": NAME}.
bool IsVariableBinding(const Json& value) {
    // Extra keys next to "var" still count as a binding here; VariableBinder::Bind then reports
    // the malformed object.
    return value.is_object() && value.contains("var");
}

// Reads one tree file into `tree`, reporting every problem with its JSON pointer.
class TreeReader {
  public:
    TreeReader(World& world, std::string file, LoadErrors& errors, Tree& tree)
        : world_(world), file_(std::move(file)), errors_(errors), tree_(tree) {}

    // A missing or malformed "variables" doesn't stop the walk, so one load can report problems in
    // both halves of the file.
    void Read(const Json& doc) {
        if (!doc.is_object()) {
            Error("", "expected an object with \"variables\" and \"root\"");
            return;
        }
        OnlyKeys(doc, "", {"variables", "root"});
        // Variables must be read before the root, wherever they stand in the file: nodes and task
        // bindings are resolved by looking names up in tree_.variables while the nodes are read.
        if (const auto it = doc.find("variables"); it != doc.end()) ReadVariables(*it);
        const auto root = doc.find("root");
        if (root == doc.end()) {
            Error("", "expected \"root\": the tree's first node");
            return;
        }
        ReadNode(*root, "/root", 1);
    }

  private:
    // Records the problem and returns, so callers carry on or back out themselves. One recorded
    // error is enough for LoadBehaviorTree to withhold the whole tree, which is why half-read
    // nodes may stay in the lists.
    void Error(const std::string& pointer, std::string message) {
        errors_.Add(file_, pointer, std::move(message));
    }

    // Reports each unknown key at its own pointer, so a misspelt optional field becomes a load
    // error instead of being silently ignored.
    void OnlyKeys(const Json& node, const std::string& at, std::initializer_list<std::string_view> allowed) {
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Error(PointerTo(at, it.key()), "unknown field " + Quoted(it.key()));
    }

    void ReadVariables(const Json& list) {
        if (!list.is_array()) {
            Error("/variables", std::string("expected an array of variables, found ") + JsonKindName(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& v = list[i];
            const std::string at = PointerTo("/variables", i);
            const auto name = v.is_object() ? v.find("name") : v.end();
            const auto type = v.is_object() ? v.find("type") : v.end();
            // The order of these tests matters: the iterators are compared with v.end() and
            // dereferenced only once v is known to be an object that has the key.
            if (!v.is_object() || name == v.end() || !name->is_string() || name->get<std::string>().empty() ||
                type == v.end() || !type->is_string()) {
                Error(at, "expected a variable {\"name\", \"type\", \"default\"}");
                continue;
            }
            OnlyKeys(v, at, {"name", "type", "default"});
            // Float and 0 are placeholders until the type text has been matched below; a
            // declaration with an unknown type is dropped before they can be used.
            VariableDeclaration d{name->get<std::string>(), VariableType::Float, 0.0f, {}};
            // The first declaration of a name is kept and later ones are dropped, since nodes find
            // a variable by name alone.
            if (FindVariable(tree_.variables, d.name) >= 0) {
                Error(PointerTo(at, "name"), "a second variable " + Quoted(d.name));
                continue;
            }
            bool known = false;
            for (VariableType t : kVariableTypes)
                if (*type == VariableTypeName(t)) {
                    d.type = t;
                    known = true;
                }
            if (!known) {
                Error(
                    PointerTo(at, "type"),
                    "expected float, int, bool, vector, object, transform or objects, found " + type->dump());
                continue;
            }
            d.defaultValue = DefaultOf(d.type);
            // A bad default is reported, yet the variable is still added with its type's start
            // value, so nodes that use it don't cause further "declares no variable" errors.
            if (const auto def = v.find("default"); def != v.end())
                ReadValue(*def, PointerTo(at, "default"), d.type, d.defaultValue, &d.defaultPaths);
            tree_.variables.push_back(std::move(d));
        }
    }

    // The start value of each type: zero, false, an empty reference or an empty list. Callers
    // store it before ReadValue, which leaves it in place for null and for most bad input.
    static VariableValue DefaultOf(VariableType type) {
        switch (type) {
            case VariableType::Float:
                return 0.0f;
            case VariableType::Int:
                return 0;
            case VariableType::Bool:
                return false;
            case VariableType::Vector:
                return glm::vec3(0.0f);
            case VariableType::Object:
                return Ref<GameObject>();
            case VariableType::Transform:
                return Ref<Transform>();
            case VariableType::Objects:
                return std::vector<Ref<GameObject>>();
        }
        return 0.0f;
    }

    bool ReadFloat(const Json& j, const std::string& at, float& out) {
        if (j.is_number()) {
            const double d = j.get<double>();
            // The range is checked while the number is still a double. 1e39, for example, is
            // finite as a double but above float's maximum of about 3.4e38, so it is reported as
            // out of range. On failure `out` keeps its old value.
            if (std::isfinite(d) && std::abs(d) <= std::numeric_limits<float>::max()) {
                out = static_cast<float>(d);
                return true;
            }
        }
        Error(at, std::string("expected a number, found ") +
                      (j.is_number() ? "one out of range" : JsonKindName(j)));
        return false;
    }

    // An object reference: null, or a path from the unit's root ("@/Muzzle") when `paths` takes it.
    bool ReadReference(const Json& j, const std::string& at, std::vector<std::string>* paths) {
        if (j.is_null()) {
            // Null takes a slot as an empty path, so positions in a list are kept: ["@/A", null,
            // "@/B"] gives the paths "/A", "" and "/B". BehaviorTree::Validate skips the empty
            // ones.
            if (paths) paths->emplace_back();
            return true;
        }
        if (paths && j.is_string() && j.get<std::string>().rfind("@/", 0) == 0) {
            // Only the "@" is cut, so "@/Muzzle" is stored as "/Muzzle"; BehaviorTree::Validate
            // puts the "@" back in its message.
            paths->push_back(j.get<std::string>().substr(1));
            return true;
        }
        Error(at, paths ? std::string("expected null or a path from the unit's root (\"@/Muzzle\"), found ") +
                              JsonKindName(j)
                        : std::string("expected null (a node cannot hold the unit's objects), found ") +
                              JsonKindName(j));
        return false;
    }

    // A value of a variable's type; object paths go to `paths` (null: only null is taken).
    void ReadValue(const Json& j, const std::string& at, VariableType type, VariableValue& out,
                   std::vector<std::string>* paths) {
        switch (type) {
            case VariableType::Float: {
                float f = 0;
                if (ReadFloat(j, at, f)) out = f;
                return;
            }
            case VariableType::Int:
                // The value is compared as 64 bits before it is narrowed, so 3000000000 is an
                // error rather than a wrapped int. A number written as 3.0 is refused too, because
                // the parser holds it as floating point.
                if (j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    j.get<std::int64_t>() <= std::numeric_limits<int>::max())
                    out = static_cast<int>(j.get<std::int64_t>());
                else
                    Error(at, std::string("expected a 32-bit integer, found ") + JsonKindName(j));
                return;
            case VariableType::Bool:
                if (j.is_boolean())
                    out = j.get<bool>();
                else
                    Error(at, std::string("expected true or false, found ") + JsonKindName(j));
                return;
            case VariableType::Vector: {
                // Components go into a local first, so a vector whose second number is bad leaves
                // `out` untouched rather than half filled.
                glm::vec3 v(0.0f);
                if (!j.is_array() || j.size() != 3) {
                    Error(at, std::string("expected [x, y, z], found ") + JsonKindName(j));
                    return;
                }
                for (int i = 0; i < 3; ++i)
                    if (!ReadFloat(j[static_cast<std::size_t>(i)], PointerTo(at, static_cast<std::size_t>(i)),
                                   v[i]))
                        return;
                out = v;
                return;
            }
            case VariableType::Object:
            case VariableType::Transform:
                // `out` isn't written: it keeps the empty reference from DefaultOf, and the path
                // itself goes to `paths`.
                ReadReference(j, at, paths);
                return;
            case VariableType::Objects:
                if (!j.is_array()) {
                    Error(at, std::string("expected an array of objects, found ") + JsonKindName(j));
                    return;
                }
                for (std::size_t i = 0; i < j.size(); ++i)
                    ReadReference(j[i], PointerTo(at, i), paths);
                // Makes one empty reference per path, so the list already has its full length and
                // element i belongs to path i.
                if (paths) out = std::vector<Ref<GameObject>>(paths->size());
                return;
        }
    }

    // Returns the node's index, -1 when it could not be read.
    int ReadNode(const Json& node, const std::string& at, int depth) {
        // The root has depth 1, so 64 levels are accepted and the 65th is refused. Checking before
        // anything else also bounds this function's own recursion.
        if (depth > kMaxDepth) {
            Error(at, "nodes nested deeper than " + std::to_string(kMaxDepth));
            return -1;
        }
        const auto type = node.is_object() ? node.find("type") : node.end();
        if (!node.is_object() || type == node.end() || !type->is_string()) {
            Error(at, "expected a node {\"type\": ..., its fields}");
            return -1;
        }
        const std::string typeName = type->get<std::string>();
        // The index is taken before the node is added, so a parent comes before its children and
        // the root is node 0. For a sequence of an invert around a wait, followed by a second
        // wait, the order is sequence 0, invert 1, first wait 2, second wait 3.
        const int index = static_cast<int>(tree_.nodes.size());
        // Built-in names are tried before registered tasks, so a task registered as "wait" can't
        // be reached from a tree file.
        for (const BuiltIn& b : kBuiltIns)
            if (b.name == typeName) {
                AddNode(b.type, at);
                // An empty key needs its own test: unused slots in `keys` are empty too, so the
                // search would find a match and let it through.
                for (auto it = node.begin(); it != node.end(); ++it)
                    if (it.key() != "type" && (it.key().empty() || std::find(b.keys.begin(), b.keys.end(),
                                                                             it.key()) == b.keys.end()))
                        Error(PointerTo(at, it.key()),
                              "unknown field " + Quoted(it.key()) + " of a " + typeName);
                ReadBuiltIn(node, at, index, typeName, depth);
                // The index is returned even if fields were bad; the recorded errors already keep
                // the tree from being used.
                return index;
            }
        const Tasks::Type* task = Tasks::Find(typeName);
        if (!task) {
            Error(PointerTo(at, "type"), "no node type " + Quoted(typeName) + " (built in: " +
                                             BuiltInNames() + "; tasks: " + Tasks::Names() + ")");
            return -1;
        }
        AddNode(NodeType::Task, at);
        // ReadTask appends the prototype as its first step, so the current size is the position it
        // will get. This line therefore has to run before that call.
        tree_.nodes[static_cast<std::size_t>(index)].task = static_cast<int>(tree_.tasks.size());
        ReadTask(node, at, *task);
        return index;
    }

    void AddNode(NodeType type, const std::string& at) {
        Tree::Node& n = tree_.nodes.emplace_back();
        n.type = type;
        n.pointer = at;
    }

    void ReadBuiltIn(const Json& node, const std::string& at, int index, const std::string& typeName,
                     int depth) {
        // Looks the node up again on each use. Reading a child appends to tree_.nodes, which may
        // move the elements, so a Node reference held across ReadNode could dangle.
        const auto n = [&]() -> Tree::Node& { return tree_.nodes[static_cast<std::size_t>(index)]; };
        switch (n().type) {
            case NodeType::Parallel:
                // An absent policy keeps the node's initial requireAll. The case then falls
                // through, because a parallel node reads its children just as a sequence does.
                if (const auto p = node.find("policy"); p != node.end()) {
                    if (*p == "all" || *p == "any")
                        n().requireAll = *p == "all";
                    else
                        Error(PointerTo(at, "policy"), "expected \"all\" or \"any\", found " + p->dump());
                }
                [[fallthrough]];
            case NodeType::Sequence:
            case NodeType::Selector: {
                const auto children = node.find("children");
                if (children == node.end() || !children->is_array() || children->empty()) {
                    Error(children == node.end() ? at : PointerTo(at, "children"),
                          "a " + typeName + " needs \"children\": an array of at least one node");
                    return;
                }
                for (std::size_t i = 0; i < children->size(); ++i) {
                    const int child =
                        ReadNode((*children)[i], PointerTo(PointerTo(at, "children"), i), depth + 1);
                    // Children are kept in file order as indices. A child that came back as -1 has
                    // already been reported, so it is only left out here.
                    if (child >= 0) n().children.push_back(child);
                }
                return;
            }
            case NodeType::Repeat:
                // An absent count keeps the node's initial value. Negative numbers and fractions
                // are errors, and the case goes on to read the single child the way the other
                // decorators do.
                if (const auto c = node.find("count"); c != node.end()) {
                    if (c->is_number_integer() && c->get<std::int64_t>() >= 0 &&
                        c->get<std::int64_t>() <= std::numeric_limits<int>::max())
                        n().count = static_cast<int>(c->get<std::int64_t>());
                    else
                        Error(PointerTo(at, "count"),
                              "expected a whole number of times (0: forever), found " + c->dump());
                }
                [[fallthrough]];
            case NodeType::Invert:
            case NodeType::UntilFailure:
            case NodeType::Cooldown: {
                // Of the types that share this case only Cooldown has "seconds"; reading it for
                // the others would report a missing field they don't take.
                if (n().type == NodeType::Cooldown) Seconds(node, at, n().seconds, true);
                const auto child = node.find("child");
                if (child == node.end()) {
                    Error(at, "a " + typeName + " needs \"child\": one node");
                    return;
                }
                const int c = ReadNode(*child, PointerTo(at, "child"), depth + 1);
                if (c >= 0) n().children.push_back(c);
                return;
            }
            case NodeType::Wait:
                Seconds(node, at, n().seconds, true);
                return;
            case NodeType::SetVariable:
            case NodeType::CompareVariable:
                ReadVariableNode(node, at, n());
                return;
            // Not reached from ReadNode, which calls this function only for types listed in
            // kBuiltIns. The case keeps the switch complete.
            case NodeType::Task:
                return;
        }
    }

    void Seconds(const Json& node, const std::string& at, float& out, bool required) {
        const auto s = node.find("seconds");
        if (s == node.end()) {
            if (required) Error(at, "expected \"seconds\": a number of seconds");
            return;
        }
        // A negative time is reported only when the number itself could be read, so one bad field
        // gives one error.
        if (ReadFloat(*s, PointerTo(at, "seconds"), out) && out < 0) {
            Error(PointerTo(at, "seconds"), "expected 0 or more seconds");
            out = 0;
        }
    }

    // Reads the variable, then the operator for a comparison, then the value. The order is fixed:
    // the variable's type decides which operators are allowed and how the value is read.
    void ReadVariableNode(const Json& node, const std::string& at, Tree::Node& n) {
        const auto name = node.find("variable");
        if (name == node.end() || !name->is_string()) {
            Error(name == node.end() ? at : PointerTo(at, "variable"),
                  "expected \"variable\": a variable's name");
            return;
        }
        n.variable = FindVariable(tree_.variables, name->get<std::string>());
        if (n.variable < 0) {
            Error(PointerTo(at, "variable"), "the tree declares no variable " + name->dump());
            return;
        }
        const VariableType type = tree_.variables[static_cast<std::size_t>(n.variable)].type;
        // Gives the value the variable's type up front, so it matches even where nothing more is
        // read, as with isSet or a null reference.
        n.value = DefaultOf(type);
        if (n.type == NodeType::CompareVariable) {
            const auto op = node.find("op");
            // Without "op" the node keeps its initial operator, which still has to pass the type
            // check below.
            if (op != node.end()) {
                bool known = false;
                for (const auto& [text, compare] : kCompares)
                    if (*op == text) {
                        n.compare = compare;
                        known = true;
                    }
                if (!known) {
                    Error(PointerTo(at, "op"), "expected ==, !=, <, <=, >, >= or isSet, found " + op->dump());
                    return;
                }
            }
            const bool ordered = n.compare != Tree::Compare::Equal && n.compare != Tree::Compare::NotEqual &&
                                 n.compare != Tree::Compare::IsSet;
            const bool number = type == VariableType::Float || type == VariableType::Int;
            // Two rules in one test: ordering needs a float or int, and isSet goes with object
            // types and with nothing else. So "<" on a bool fails the first, while "==" on a
            // transform and isSet on a float both fail the second.
            if ((ordered && !number) || (IsObjectType(type) != (n.compare == Tree::Compare::IsSet))) {
                Error(PointerTo(at, "op"), std::string("a ") + VariableTypeName(type) +
                                               " variable compares with " +
                                               (IsObjectType(type) ? "isSet"
                                                : number           ? "==, !=, <, <=, > or >="
                                                                   : "== or !="));
                return;
            }
            if (n.compare == Tree::Compare::IsSet) {
                if (node.contains("value")) Error(PointerTo(at, "value"), "isSet takes no value");
                return;
            }
        }
        const auto value = node.find("value");
        if (value == node.end()) {
            Error(at, std::string("expected \"value\": a ") + VariableTypeName(type));
            return;
        }
        // Passing null for the paths means a node can give an object or transform variable only
        // null, as a tree shared by many units has no single unit whose object it could name.
        ReadValue(*value, PointerTo(at, "value"), type, n.value, nullptr);
    }

    // Checks and records the task fields written {"var": NAME}.
    class VariableBinder final : public TaskFields::Binder {
      public:
        VariableBinder(TreeReader& reader, const Json& node, const std::string& at, Tree::TaskPrototype& task)
            : reader_(reader), node_(node), at_(at), task_(task) {}

        // Called through TaskFields for each Shared field the task describes. False sends
        // TaskFields on to read a constant. True means the binding was dealt with, even if it was
        // wrong, so the same field isn't read a second time as a constant. `variable` stays null,
        // since no unit's values exist during loading; the recorded name and index stand in for
        // them.
        bool Bind(const char* name, VariableType type, void*& /*variable*/) override {
            const auto it = node_.find(name);
            if (it == node_.end() || !IsVariableBinding(*it)) return false;
            // Noted before the checks, so a faulty binding gets its own error here and not also
            // the "takes a variable" one from ReadTask.
            consumed.emplace_back(name);
            const std::string at = PointerTo(at_, name);
            const auto var = it->find("var");
            if (it->size() != 1 || !var->is_string()) {
                reader_.Error(at, "expected {\"var\": a variable's name}");
                return true;
            }
            const int index = FindVariable(reader_.tree_.variables, var->get<std::string>());
            if (index < 0) {
                reader_.Error(PointerTo(at, "var"), "the tree declares no variable " + var->dump());
            } else if (const VariableType has = reader_.tree_.variables[static_cast<std::size_t>(index)].type;
                       has != type) {
                reader_.Error(PointerTo(at, "var"), "the variable " + var->dump() + " is a " +
                                                        VariableTypeName(has) + "; the field takes a " +
                                                        VariableTypeName(type));
            } else {
                task_.variables.emplace_back(name, index);
            }
            return true;
        }

        std::vector<std::string> consumed;

      private:
        // These refer to ReadTask's arguments and to the prototype it is filling, so a binder must
        // not outlive that call.
        TreeReader& reader_;
        const Json& node_;
        const std::string& at_;
        Tree::TaskPrototype& task_;
    };

    void ReadTask(const Json& node, const std::string& at, const Tasks::Type& type) {
        // The reference stays good for the whole function because tasks have no child nodes, so
        // nothing else is appended to tree_.tasks meanwhile.
        Tree::TaskPrototype& task =
            tree_.tasks.emplace_back(Tree::TaskPrototype{&type, type.make(), {}, {}, at});
        task.task->OnReset();
        // The field reader sees the constants; the binder sees the fields bound to variables.
        Json constants = node;
        // Bindings are taken out of the copy, so the field reader never meets a {"var": ...}
        // object. With AttackTask's fields, "target": {"var": "enemy"} is claimed by the binder.
        // "agent": {"var": "enemy"} is not, because agent is a plain pointer the binder is never
        // asked about, and the loop after Finish reports it.
        std::vector<std::string> bound;
        for (auto it = node.begin(); it != node.end(); ++it)
            if (IsVariableBinding(it.value())) {
                bound.push_back(it.key());
                constants.erase(it.key());
            }
        std::vector<PendingReference> references;
        FieldReader reader(world_, constants, file_, at, errors_, references, {"type"});
        VariableBinder binder(*this, node, at, task);
        TaskFields fields(reader, binder);
        task.task->describe(fields);
        reader.Finish();
        for (const std::string& key : bound)
            if (std::find(binder.consumed.begin(), binder.consumed.end(), key) == binder.consumed.end())
                Error(PointerTo(at, key),
                      "no field " + Quoted(key) + " of " + type.name + " takes a variable");
        // References to the unit's objects can't be resolved without a unit, so their JSON pointer
        // and path are kept with the prototype; describe has to run first, as it is what fills the
        // list.
        for (PendingReference& r : references)
            task.references.emplace_back(std::move(r.pointer), std::move(r.path));
    }

    World& world_;
    std::string file_;
    LoadErrors& errors_;
    Tree& tree_;
};

}  // namespace

// Works on text alone, so it needs no tree file on disk; `name` only labels errors and names the
// asset. The result has a tree only if its error list is empty.
TreeLoad LoadBehaviorTree(World& world, std::string_view text, std::string_view name) {
    TreeLoad result;
    const std::string file = std::string(name) + ".json";
    const std::optional<Json> doc = ParseJson(text, file, result.errors);
    if (!doc) return result;
    auto tree = std::make_unique<BehaviorTreeAsset>();
    tree->file = file;
    TreeReader(world, file, result.errors, *tree).Read(*doc);
    if (result.errors.empty()) {
        tree->SetName(std::string(name));
        result.tree = std::move(tree);
    }
    return result;
}

// Problems with the name or a missing file are reported at `file` and `pointer`, the place that
// asked for the tree. Problems inside the tree carry the tree's own file and pointers.
std::unique_ptr<Asset> BehaviorTreeAsset::Load(World& world, std::string_view name, LoadErrors& errors,
                                               std::string_view file, std::string_view pointer) {
    const std::string quoted = Quoted(name);
    // The name is checked before it becomes part of a path. The prefix is cut off for the check
    // but kept for the path, so "trees/soldier" reads trees/soldier.json under the data root.
    if (!name.starts_with(kTreePrefix) || !IsSafeDataName(name.substr(kTreePrefix.size()), true)) {
        errors.Add(file, pointer,
                   quoted + " is not a tree name (\"trees/NAME\"; letters, digits, _ - and /)");
        return nullptr;
    }
    const std::string display = std::string(name) + ".json";
    const auto path = world.dataRoot() / display;
    if (!std::filesystem::exists(path)) {
        errors.Add(file, pointer, "no tree " + quoted + " (" + display + ")");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TreeLoad load = LoadBehaviorTree(world, text.str(), name);
    for (const LoadError& e : load.errors.all())
        errors.Add(e.file, e.pointer, e.message);
    // The tree is null here if loading recorded errors, which were copied to the caller's list
    // just above. The explicit move is needed because `tree` is a member, which a return statement
    // doesn't move by itself.
    return std::move(load.tree);
}

}  // namespace gp
