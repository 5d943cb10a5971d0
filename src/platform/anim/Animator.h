#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

// What a layer is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Time in the state over its duration: 0 at the start, 1 at the end, and on from there
    // (a looping state's whole part counts its loops).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds at speed 1
    bool loop = false;
    // The state's name, or "Layer.State".
    bool IsName(std::string_view name) const;
};

// Runs a controller on its object: parameters, the states of each layer and their
// transitions, poses of the moved parts (blended over layers and cross-fades) and root
// motion. Advanced after LateUpdate on scaled time, times `speed`: a time scale of 0 (or a
// speed of 0) freezes it altogether. Disabling it holds the pose; enabling it again starts
// the controller afresh (default states and parameter values).
class Animator final : public Component {
  public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    AnimatorController* controller = nullptr;
    float speed = 1.0f;
    // Moves the object by the states' root motion (unless onAnimatorMove has subscribers).
    bool applyRootMotion = false;
    // Once a frame after the root motion is known. While anything listens, the animator
    // leaves moving the object to the listeners (deltaPosition says by how much).
    Event<> onAnimatorMove;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

    // Parameters by name or hash. An unknown name or a parameter of another type is logged
    // once and changes nothing (reads answer 0).
    void SetBool(std::string_view name, bool value) { Set(StringToHash(name), name, Type::Bool, value); }
    void SetBool(int id, bool value) { Set(id, {}, Type::Bool, value); }
    void SetInteger(std::string_view name, int value) {
        Set(StringToHash(name), name, Type::Int, static_cast<float>(value));
    }
    void SetInteger(int id, int value) { Set(id, {}, Type::Int, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value) { Set(StringToHash(name), name, Type::Float, value); }
    void SetFloat(int id, float value) { Set(id, {}, Type::Float, value); }
    // A trigger stays set until a transition takes it or it is reset.
    void SetTrigger(std::string_view name) { Set(StringToHash(name), name, Type::Trigger, 1.0f); }
    void SetTrigger(int id) { Set(id, {}, Type::Trigger, 1.0f); }
    void ResetTrigger(std::string_view name) { Set(StringToHash(name), name, Type::Trigger, 0.0f); }
    void ResetTrigger(int id) { Set(id, {}, Type::Trigger, 0.0f); }
    bool GetBool(std::string_view name) const { return Get(StringToHash(name), name, Type::Bool) != 0.0f; }
    bool GetBool(int id) const { return Get(id, {}, Type::Bool) != 0.0f; }
    int GetInteger(std::string_view name) const {
        return static_cast<int>(Get(StringToHash(name), name, Type::Int));
    }
    int GetInteger(int id) const { return static_cast<int>(Get(id, {}, Type::Int)); }
    float GetFloat(std::string_view name) const { return Get(StringToHash(name), name, Type::Float); }
    float GetFloat(int id) const { return Get(id, {}, Type::Float); }

    // Switches a layer to a state at once, at a normalised time. Layer -1: the first layer
    // that has the state. With kKeepTime a state that is already playing goes on as it is.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a cross-fade is heading for (the current one when there is none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // The first layer always counts in full.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // This frame's root motion, in world space.
    const glm::vec3& deltaPosition() const { return deltaPosition_; }

    // Called by the AnimationSystem once a frame.
    void Advance(float dt);

  private:
    struct LayerRun {
        int state = 0;
        float time = 0.0f;  // seconds into the state, at its own speed
        int next = -1;      // the state a cross-fade is heading for
        float nextTime = 0.0f;
        float fade = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        bool enterPending = true;
    };

    using Type = AnimatorController::ParameterType;
    void Set(int id, std::string_view name, Type type, float value);
    float Get(int id, std::string_view name, Type type) const;
    void Restart();
    void Bind();
    bool LayerOk(int layer, const char* what) const;
    // The parameter's index when it exists and has `type`; logs once otherwise.
    int Parameter(int id, std::string_view name, Type type) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    const AnimatorController::State& StateOf(int layer, int state) const;
    bool Holds(const AnimatorController::Transition& t, float normalizedTime) const;
    void Take(int layer, const AnimatorController::Transition& t);
    void Enter(int layer, int state, float time);
    void Exit(int layer, int state, float time);
    void StepLayer(int layer, float dt);
    void SampleState(int layer, int state, float time, std::vector<PartPose>& into) const;
    void Pose();

    const AnimatorController* bound_ = nullptr;
    std::vector<float> values_;  // parameter values (bools and triggers as 0 or 1)
    std::vector<LayerRun> layers_;
    std::vector<Ref<Transform>> parts_;
    std::vector<PartPose> rest_, pose_, layerPose_, fadePose_;
    glm::vec3 deltaPosition_{0.0f};
    bool restartOnEnable_ = false;
};

}  // namespace gp
