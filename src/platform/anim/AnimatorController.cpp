/*
 * Turns a controller's JSON file into the state machine that an Animator runs, and answers its
 * lookups by name hash. Load finds and parses the file, then a Reader makes the passes:
 * parameters, the states of every layer, their transitions, and last the shared part indices. Each
 * pass relies on the ones before it, because names become plain indices as they are read. Problems
 * are gathered in one error list while reading goes on, so one load can report many of them. A
 * single new error makes Load throw the half-built controller away, so users of a loaded one can
 * index without checking again.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

// The unsigned product wraps, which is well defined, and the result is reinterpreted as an int.
// Hashes may therefore be negative: "a" gives 0xE40C292C, which is -468965076. Don't use the sign
// or -1 to mean "no hash".
int AnimatorController::Hash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // 32-bit FNV-1a
    for (char c : name) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // flip the upper bits too, so non-ASCII names would hash differently from platform to
        // platform.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Compares hashes alone and takes the first match. ReadParameters refuses a second entry with the
// same hash, so in a loaded controller the answer is unique.
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// The layer is used unchecked and must be a valid index. The states are searched in file order,
// and each is tried under both of its hashes before the next one.
int AnimatorController::FindState(int layer, int hash) const {
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

namespace {

using Controller = AnimatorController;

// These lists must name every key the code below looks up. A key missing here is reported as
// unknown, and one error is enough to fail the load.
constexpr std::string_view kRootKeys[] = {"parameters", "layers"};
constexpr std::string_view kParameterKeys[] = {"name", "type", "default"};
constexpr std::string_view kLayerKeys[] = {"name", "weight", "defaultState", "states", "anyState"};
// Also holds the keys of an inline motion, since ReadState hands the whole state node to
// AnimationClip::Read.
constexpr std::string_view kStateKeys[] = {"name",     "clip", "speed",      "transitions", "behaviours",
                                           "duration", "loop", "rootMotion", "parts"};
constexpr std::string_view kTransitionKeys[] = {"to", "conditions", "exitTime", "duration", "offset"};
constexpr std::string_view kConditionKeys[] = {"parameter", "mode", "value"};

// Reads one controller file into `c`, reporting every problem with its JSON pointer.
class Reader {
  public:
    // Keeps references to the world, the error list and the controller, so all three must outlive
    // the reader. Load uses it as a temporary within one statement.
    Reader(World& world, std::string file, LoadErrors& errors, Controller& c)
        : world_(world), file_(std::move(file)), errors_(errors), c_(c) {}

    void Read(const Json& doc) {
        if (!doc.is_object()) {
            Error("", "expected an object with \"parameters\" and \"layers\"");
            return;
        }
        ReportUnknownKeys(doc, kRootKeys, file_, "", errors_);
        // Must precede the layers: ReadCondition looks parameters up in c_.parameters and stores
        // their index. A controller without "parameters" is accepted.
        if (const Json* list = Array(doc, "parameters", "")) ReadParameters(*list, "/parameters");
        const Json* layers = Array(doc, "layers", "");
        if (!layers || layers->empty()) {
            if (!layers)
                Error("", "expected \"layers\": an array with at least one layer");
            else
                Error("/layers", "expected at least one layer");
            return;
        }
        // States first, so that transitions may name states that come later.
        c_.layers.resize(layers->size());
        // The layers were sized in one go, so entry i of the file is c_.layers[i] in both passes,
        // even when a broken layer leaves its entry empty.
        for (std::size_t i = 0; i < layers->size(); ++i)
            ReadLayerStates((*layers)[i], PointerTo("/layers", i), c_.layers[i]);
        for (std::size_t i = 0; i < layers->size(); ++i)
            ReadLayerTransitions((*layers)[i], PointerTo("/layers", i), c_.layers[i]);
        // Needs the motion of every state, so it can't run before the states are read.
        IndexParts();
    }

  private:
    void Error(const std::string& pointer, std::string message) {
        errors_.Add(file_, pointer, std::move(message));
    }

    // The array under `key`, or null (with an error when it is there but not an array).
    const Json* Array(const Json& node, const char* key, const std::string& at) {
        const auto it = node.find(key);
        if (it == node.end()) return nullptr;
        if (!it->is_array()) {
            Error(PointerTo(at, key), std::string("expected an array, found ") + JsonKindName(*it));
            return nullptr;
        }
        // Points into the parsed document and is valid only as long as that document lives.
        return &*it;
    }

    // A missing key is reported at the object that lacks it, a wrong or empty value at the key
    // itself. For a state at /layers/0/states/1, a missing name is reported there, and a name of
    // "" at /layers/0/states/1/name.
    std::optional<std::string> Name(const Json& node, const std::string& at, const char* key = "name") {
        const auto it = node.find(key);
        if (it == node.end() || !it->is_string() || it->get<std::string>().empty()) {
            Error(it == node.end() ? at : PointerTo(at, key),
                  std::string("expected \"") + key + "\": a name");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // An absent key gives nullopt without an error, so callers supply the default with value_or. A
    // bad value gives nullopt as well, but its error already fails the load, so the default put in
    // its place is never played.
    std::optional<float> Number(const Json& node, const char* key, const std::string& at, float min,
                                float max) {
        const auto it = node.find(key);
        if (it == node.end()) return std::nullopt;
        // Checked as a double, before narrowing: 1.00000001 is refused where the maximum is 1,
        // although it would round to exactly 1 as a float.
        if (!it->is_number() || !(it->get<double>() >= min && it->get<double>() <= max)) {
            Error(PointerTo(at, key), max >= kUnbounded
                                          ? "expected a number of at least " + Short(min)
                                          : "expected a number from " + Short(min) + " to " + Short(max));
            return std::nullopt;
        }
        return it->get<float>();
    }
    // Serves as the upper limit for open-ended numbers and as the mark by which Number words its
    // message without a maximum.
    static constexpr float kUnbounded = 1e9f;
    // std::to_string writes six decimals, and the decimal point stops the stripping of zeros, so
    // those of the whole part survive: 10 goes from "10.000000" to "10." to "10", and 0.5 ends as
    // "0.5".
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    void ReadParameters(const Json& list, const std::string& at) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = PointerTo(at, i);
            const Json& node = list[i];
            if (!node.is_object()) {
                Error(p, "expected a parameter {\"name\", \"type\"}");
                continue;
            }
            ReportUnknownKeys(node, kParameterKeys, file_, p, errors_);
            // A bad name doesn't end the entry yet. The type and the default are still checked, so
            // their errors show up in the same run.
            const auto name = Name(node, p);
            const auto type = node.find("type");
            static constexpr std::pair<const char*, Controller::ParameterType> kTypes[] = {
                {"bool", Controller::ParameterType::Bool},
                {"int", Controller::ParameterType::Int},
                {"float", Controller::ParameterType::Float},
                {"trigger", Controller::ParameterType::Trigger}};
            std::optional<Controller::ParameterType> t;
            if (type != node.end() && type->is_string())
                for (const auto& [text, value] : kTypes)
                    if (*type == text) t = value;
            if (!t) {
                Error(type == node.end() ? p : PointerTo(p, "type"),
                      "expected \"type\": one of bool, int, float, trigger");
                continue;
            }
            float initial = 0.0f;
            if (const auto d = node.find("default"); d != node.end()) {
                // A trigger fits none of these cases, so any default for it is an error. An int
                // takes 2 but not 2.0, which JSON parses as a floating-point number; a float takes
                // both.
                const bool fits = (*t == Controller::ParameterType::Bool && d->is_boolean()) ||
                                  (*t == Controller::ParameterType::Int && d->is_number_integer()) ||
                                  (*t == Controller::ParameterType::Float && d->is_number());
                if (!fits) {
                    Error(PointerTo(p, "default"), std::string("expected a default for a ") +
                                                       Controller::ParameterTypeName(*t) +
                                                       " parameter, found " + JsonKindName(*d));
                } else {
                    initial = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : d->get<float>();
                }
            }
            if (!name) continue;
            const int hash = Controller::Hash(*name);
            // Compares hashes, not text, because the hash is all a lookup has to go by. Two
            // different names that hash alike are refused as well, since the second could never be
            // found.
            if (c_.FindParameter(hash) >= 0) {
                Error(PointerTo(p, "name"), "a second parameter named \"" + *name + "\"");
                continue;
            }
            // Conditions keep positions in this vector, so it may only be appended to, and entries
            // must not be reordered or removed later.
            c_.parameters.push_back({*name, hash, *t, initial});
        }
    }

    // A layer that isn't an object or has no states is reported and left without states, which is
    // how ReadLayerTransitions knows to pass over it.
    void ReadLayerStates(const Json& node, const std::string& at, Controller::Layer& layer) {
        if (!node.is_object()) {
            Error(at, "expected a layer {\"name\", \"states\"}");
            return;
        }
        ReportUnknownKeys(node, kLayerKeys, file_, at, errors_);
        // Has to be set before the states are read, since their full path hashes are built from
        // it.
        layer.name = Name(node, at).value_or("");
        layer.weight = Number(node, "weight", at, 0.0f, 1.0f).value_or(1.0f);
        const Json* states = Array(node, "states", at);
        if (!states || states->empty()) {
            Error(states ? PointerTo(at, "states") : at,
                  "expected \"states\": an array with at least one state");
            return;
        }
        for (std::size_t i = 0; i < states->size(); ++i) {
            const std::string p = PointerTo(PointerTo(at, "states"), i);
            const Json& s = (*states)[i];
            if (!s.is_object()) {
                Error(p, "expected a state {\"name\", \"duration\" or \"clip\", ...}");
                continue;
            }
            ReadState(s, p, layer);
        }
        // Looked up after the states exist. When the key is absent, defaultState stays 0, the
        // first state in the file.
        if (const auto d = node.find("defaultState"); d != node.end()) {
            const int index = d->is_string() ? FindIn(layer, d->get<std::string>()) : -1;
            if (index < 0) {
                // dump() prints whatever JSON was given, so a string brings its own quotes and a
                // number or an object can be shown too.
                Error(PointerTo(at, "defaultState"),
                      "no state " + d->dump() + " in layer \"" + layer.name + "\"");
            } else {
                layer.defaultState = index;
            }
        }
    }

    // Compares the exact name, without the layer prefix, and returns -1 when there is no match.
    static int FindIn(const Controller::Layer& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Appends exactly one state for each call, even after an error. ReadLayerTransitions counts on
    // this to pair JSON nodes with states, so an early return here would give later states the
    // wrong transitions.
    void ReadState(const Json& node, const std::string& at, Controller::Layer& layer) {
        ReportUnknownKeys(node, kStateKeys, file_, at, errors_);
        Controller::State state;
        state.name = Name(node, at).value_or("");
        if (!state.name.empty() && FindIn(layer, state.name) >= 0)
            Error(PointerTo(at, "name"), "a second state named \"" + state.name + "\" in this layer");
        state.hash = Controller::Hash(state.name);
        // State "Idle" in layer "Base" gets the hash of "Base.Idle", so the same state name in two
        // layers can still be told apart.
        state.fullPathHash = Controller::Hash(layer.name + "." + state.name);
        // Zero is allowed; negative speeds are refused.
        state.speed = Number(node, "speed", at, 0.0f, kUnbounded).value_or(1.0f);
        if (const auto clip = node.find("clip"); clip != node.end()) {
            for (const char* own : {"duration", "loop", "rootMotion", "parts"})
                if (node.contains(own))
                    Error(PointerTo(at, own), "a state takes either a \"clip\" or keys of its own, not both");
            if (!clip->is_string()) {
                Error(PointerTo(at, "clip"), "expected the name of an animation");
            } else {
                // The state only points at the clip asset and doesn't own it. If no clip comes
                // back, the cast leaves motion null, which IndexParts has to allow for.
                state.motion = dynamic_cast<const AnimationClip*>(
                    world_.assets().Get(AnimationClip::kAssetKind, clip->get<std::string>(), errors_, file_,
                                        PointerTo(at, "clip")));
            }
        } else {
            // The clip lives on the heap, so its address, held in motion, stays the same when the
            // state is moved into the layer and when the vector of states grows.
            state.inlineMotion = std::make_unique<AnimationClip>();
            state.inlineMotion->Read(node, file_, at, errors_);
            state.motion = state.inlineMotion.get();
        }
        if (const Json* list = Array(node, "behaviours", at))
            for (std::size_t i = 0; i < list->size(); ++i)
                ReadBehaviour((*list)[i], PointerTo(PointerTo(at, "behaviours"), i), state);
        layer.states.push_back(std::move(state));
    }

    void ReadBehaviour(const Json& node, const std::string& at, Controller::State& state) {
        const auto type = node.is_object() ? node.find("type") : node.end();
        if (!node.is_object() || type == node.end() || !type->is_string()) {
            Error(at, "expected a state behaviour {\"type\": ..., its fields}");
            return;
        }
        auto behaviour = StateBehaviours::Create(type->get<std::string>());
        if (!behaviour) {
            Error(PointerTo(at, "type"), "no state behaviour type " + type->dump() +
                                             " (registered: " + StateBehaviours::Names() + ")");
            return;
        }
        // Collects the fields that refer to scene objects. They are never resolved: each one
        // becomes an error below, at its own JSON pointer.
        std::vector<PendingReference> references;
        FieldReader reader(world_, node, file_, at, errors_, references, {"type"});
        behaviour->describe(reader);
        reader.Finish();
        for (const PendingReference& r : references)
            Error(r.pointer,
                  "a controller cannot refer to scene objects; give the behaviour values or assets");
        state.behaviours.push_back(std::move(behaviour));
    }

    // Goes over the same nodes again now that every state of the layer has an index. It adds no
    // states, so the references to their transition lists stay valid.
    void ReadLayerTransitions(const Json& node, const std::string& at, Controller::Layer& layer) {
        if (!node.is_object() || layer.states.empty()) return;
        if (const Json* list = Array(node, "anyState", at))
            ReadTransitions(*list, PointerTo(at, "anyState"), layer, layer.anyState);
        const Json* states = Array(node, "states", at);
        // i counts JSON entries, for the pointers in messages, and kept counts the states really
        // stored. With the entries A, 5, B, the 5 is skipped, so B has i = 2 but is
        // layer.states[1].
        for (std::size_t i = 0, kept = 0; states && i < states->size(); ++i) {
            const Json& s = (*states)[i];
            if (!s.is_object()) continue;  // reported, and not among the layer's states
            const std::string p = PointerTo(PointerTo(at, "states"), i);
            if (const Json* list = Array(s, "transitions", p))
                ReadTransitions(*list, PointerTo(p, "transitions"), layer, layer.states[kept].transitions);
            ++kept;
        }
    }

    // Appends in file order. The target must be in the same layer and is given by its plain name:
    // "Walk" is found, but "Base.Walk" isn't unless a state has that very name.
    void ReadTransitions(const Json& list, const std::string& at, const Controller::Layer& layer,
                         std::vector<Controller::Transition>& out) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = PointerTo(at, i);
            const Json& node = list[i];
            if (!node.is_object()) {
                Error(p, "expected a transition {\"to\", \"conditions\"}");
                continue;
            }
            ReportUnknownKeys(node, kTransitionKeys, file_, p, errors_);
            Controller::Transition t;
            const auto to = Name(node, p, "to");
            t.to = to ? FindIn(layer, *to) : -1;
            if (to && t.to < 0)
                Error(PointerTo(p, "to"), "no state \"" + *to + "\" in layer \"" + layer.name + "\"");
            // The flag is kept apart from the number because 0 is a valid exit time and must not
            // be mistaken for an absent one.
            if (const auto exit = Number(node, "exitTime", p, 0.0f, kUnbounded)) {
                t.hasExitTime = true;
                t.exitTime = *exit;
            }
            t.duration = Number(node, "duration", p, 0.0f, kUnbounded).value_or(0.0f);
            t.offset = Number(node, "offset", p, 0.0f, 1.0f).value_or(0.0f);
            if (const Json* conditions = Array(node, "conditions", p))
                for (std::size_t k = 0; k < conditions->size(); ++k)
                    ReadCondition((*conditions)[k], PointerTo(PointerTo(p, "conditions"), k), t);
            // Without a target the transition is dropped, but only after its other keys have been
            // checked. Every stored transition thus has a valid state index in to.
            if (t.to >= 0) out.push_back(std::move(t));
        }
    }

    void ReadCondition(const Json& node, const std::string& at, Controller::Transition& t) {
        if (!node.is_object()) {
            Error(at, "expected a condition {\"parameter\", \"mode\", \"value\"}");
            return;
        }
        ReportUnknownKeys(node, kConditionKeys, file_, at, errors_);
        const auto name = Name(node, at, "parameter");
        if (!name) return;
        // Resolved to an index once, so evaluating the condition needs no lookup by name.
        const int index = c_.FindParameter(Controller::Hash(*name));
        if (index < 0) {
            Error(PointerTo(at, "parameter"), "no parameter \"" + *name + "\" in this controller");
            return;
        }
        const Controller::ParameterType type = c_.parameters[static_cast<std::size_t>(index)].type;
        static constexpr std::pair<const char*, Controller::Mode> kModes[] = {
            {"if", Controller::Mode::If},           {"ifNot", Controller::Mode::IfNot},
            {"greater", Controller::Mode::Greater}, {"less", Controller::Mode::Less},
            {"equals", Controller::Mode::Equals},   {"notEqual", Controller::Mode::NotEqual}};
        const bool logical =
            type == Controller::ParameterType::Bool || type == Controller::ParameterType::Trigger;
        // Stays in force only for a bool or a trigger without "mode"; the number types must name
        // theirs.
        Controller::Mode mode = Controller::Mode::If;
        const auto m = node.find("mode");
        if (m != node.end()) {
            bool known = false;
            for (const auto& [text, value] : kModes)
                if (m->is_string() && *m == text) {
                    mode = value;
                    known = true;
                }
            // Which modes fit depends on the parameter's type. "equals" fits an int, but on a
            // float it ends in the error that lists "greater, less". An unknown word takes the
            // same path, because known is still false.
            const bool fits =
                known && (type == Controller::ParameterType::Bool
                              ? (mode == Controller::Mode::If || mode == Controller::Mode::IfNot)
                          : type == Controller::ParameterType::Trigger ? mode == Controller::Mode::If
                          : type == Controller::ParameterType::Float
                              ? (mode == Controller::Mode::Greater || mode == Controller::Mode::Less)
                              : (mode != Controller::Mode::If && mode != Controller::Mode::IfNot));
            if (!fits) {
                const char* allowed = type == Controller::ParameterType::Bool      ? "if, ifNot"
                                      : type == Controller::ParameterType::Trigger ? "if"
                                      : type == Controller::ParameterType::Float
                                          ? "greater, less"
                                          : "greater, less, equals, notEqual";
                Error(PointerTo(at, "mode"), std::string("expected one of ") + allowed + " for the " +
                                                 Controller::ParameterTypeName(type) + " parameter \"" +
                                                 *name + "\"");
                return;
            }
        } else if (!logical) {
            Error(at, std::string("expected \"mode\" for the ") + Controller::ParameterTypeName(type) +
                          " parameter \"" + *name + "\"");
            return;
        }
        // Remains 0 for bool and trigger conditions, whose mode alone says what is wanted.
        float value = 0.0f;
        const auto v = node.find("value");
        if (logical) {
            if (v != node.end())
                Error(PointerTo(at, "value"), "a bool or trigger condition takes no \"value\"");
        } else if (v == node.end() || !v->is_number() ||
                   (type == Controller::ParameterType::Int && !v->is_number_integer())) {
            Error(v == node.end() ? at : PointerTo(at, "value"),
                  std::string("expected \"value\": ") +
                      (type == Controller::ParameterType::Int ? "an integer" : "a number"));
            return;
        } else {
            // Ints are stored as floats too, which is exact for magnitudes up to 16777216.
            value = v->get<float>();
        }
        t.conditions.push_back({index, mode, value});
    }

    // Gives every moved part one index, shared by all states.
    void IndexParts() {
        // If one state moves arm and leg and a later one leg and head, parts becomes arm, leg,
        // head, and their trackPart lists are 0, 1 and 1, 2. The indices are kept in the state and
        // not in the clip, because a clip asset can be used by several controllers, each with its
        // own parts.
        for (Controller::Layer& layer : c_.layers)
            for (Controller::State& state : layer.states) {
                if (!state.motion) continue;
                for (const AnimationClip::Track& track : state.motion->tracks) {
                    auto it = std::find(c_.parts.begin(), c_.parts.end(), track.part);
                    // insert may reallocate and invalidate the old iterator, so the one it returns
                    // is used for the index below.
                    if (it == c_.parts.end()) it = c_.parts.insert(c_.parts.end(), track.part);
                    // One entry is pushed for each track, in track order, so trackPart[i] belongs
                    // to motion->tracks[i].
                    state.trackPart.push_back(static_cast<int>(it - c_.parts.begin()));
                }
            }
    }

    World& world_;
    std::string file_;
    LoadErrors& errors_;
    Controller& c_;
};

}  // namespace

// The words must match those in kTypes, which ReadParameters accepts, since error messages show
// them to whoever edits the file.
const char* AnimatorController::ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "";
}

// Returns either a complete controller or null. A bad name or a missing file is reported at the
// place that asked for the controller (file and pointer), while problems inside it are reported
// under its own display name.
std::unique_ptr<Asset> AnimatorController::Load(World& world, std::string_view name, LoadErrors& errors,
                                                std::string_view file, std::string_view pointer) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // Must come before the name is built into a path below the data root.
    if (!IsSafeDataName(name, true)) {
        errors.Add(file, pointer, quoted + " is not a controller name (letters, digits, _ - and /)");
        return nullptr;
    }
    const std::string display = "anim/" + std::string(name) + ".json";
    const auto path = world.dataRoot() / "anim" / (std::string(name) + ".json");
    if (!std::filesystem::exists(path)) {
        errors.Add(file, pointer, "no controller " + quoted + " (" + display + ")");
        return nullptr;
    }
    const std::optional<Json> doc = ReadJsonFile(path, display, errors);
    if (!doc) return nullptr;
    auto controller = std::make_unique<AnimatorController>();
    // The list may already hold errors from other files, so only its growth counts: 3 before and 3
    // after is a success, 3 before and 4 after a failure. Errors from clips fetched along the way
    // land in the same list and count too.
    const std::size_t before = errors.size();
    Reader(world, display, errors, *controller).Read(*doc);
    if (errors.size() != before) return nullptr;
    return controller;
}

}  // namespace gp
