#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/data/Assets.h"

namespace gp {

// A state machine for Animator, read from data/anim/NAME.json:
//   {"parameters": [{"name": "MoveState", "type": "int"}, {"name": "Die", "type": "trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Idle", "duration": 1, "loop": true, "parts": {...},
//                            "transitions": [{"to": "Walk", "conditions": [
//                                {"parameter": "MoveState", "mode": "equals", "value": 1}]}]},
//                           {"name": "Walk", "clip": "soldier_walk", "speed": 1.2, ...}],
//                "anyState": [{"to": "Die", "conditions": [{"parameter": "Die"}]}]}]}
// A state's motion is inline (the keys of AnimationClip) or a clip asset ("clip"). Layers
// after the first blend over it by their weight ("weight", 0 to 1).
// Transitions: "conditions" (all must hold), "exitTime" (normalised time of the state
// before which the transition waits; absent: none), "duration" (seconds of cross-fade),
// "offset" (normalised time at which the next state starts). Condition modes: "if" and
// "ifNot" (bool; "if" alone for a trigger, the default for both), "greater", "less",
// "equals", "notEqual" (int; float takes "greater" and "less") with a "value".
class AnimatorController final : public Asset {
  public:
    static constexpr const char* kAssetKind = "controller";

    enum class ParameterType { Bool, Int, Float, Trigger };
    // "bool", "int", "float" or "trigger", as the controller files spell them.
    static const char* ParameterTypeName(ParameterType type);
    struct Parameter {
        std::string name;
        int hash;
        ParameterType type;
        float defaultValue;  // bools and triggers as 0 or 1
    };
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter;  // index into parameters
        Mode mode;
        float value;
    };
    struct Transition {
        int to;  // index into the layer's states
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.0f;
        float duration = 0.0f;
        float offset = 0.0f;
    };
    struct State {
        std::string name;
        int hash;          // of the name
        int fullPathHash;  // of "Layer.State"
        float speed = 1.0f;
        const AnimationClip* motion = nullptr;  // the inline clip or an asset
        std::unique_ptr<AnimationClip> inlineMotion;
        std::vector<int> trackPart;  // for each track of the motion: its index in parts
        std::vector<Transition> transitions;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    // Every part path that some state moves.
    std::vector<std::string> parts;

    // The hash by which names are looked up (Animator::StringToHash).
    static int Hash(std::string_view name);
    int FindParameter(int hash) const;
    // -1 when the layer has no such state; matches the state's name or "Layer.State".
    int FindState(int layer, int hash) const;

    // The asset loader registered for kind "controller".
    static std::unique_ptr<Asset> Load(World& world, std::string_view name, LoadErrors& errors,
                                       std::string_view file, std::string_view pointer);
};

}  // namespace gp
