/*
 * Runs an AnimatorController's state machine on an object. Restart copies the controller's
 * defaults into per-instance parameters and layer runs, and Bind resolves the parts and records
 * their rest pose. Each Advance steps every layer, which may take a transition, then composes one
 * pose from the rest pose upwards through the layers, and last works out root motion from the
 * first layer. bound_ is the controller this run state was built from; Set, Play and Advance
 * compare it with `controller` and restart when another one has been assigned.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace gp {

namespace {
// Moves `a` towards `b`: f = 0 leaves it, f = 1 makes it `b`. `b` must have at least as many parts
// as `a`.
void Blend(std::vector<PartPose>& a, const std::vector<PartPose>& b, float f) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i].position = glm::mix(a[i].position, b[i].position, f);
        a[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, f);
        a[i].scale = glm::mix(a[i].scale, b[i].scale, f);
    }
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = AnimatorController::Hash(name);
    return h == shortNameHash || h == fullPathHash;
}

void Animator::describe(Fields& f) {
    f("controller", controller);
    f("speed", speed);
    f("applyRootMotion", applyRootMotion);
}

void Animator::Validate(Problems& problems) const {
    if (!controller) return;
    for (const std::string& part : controller->parts)
        if (part != "." && !transform()->Find(part))
            problems.Error("controller", "the controller \"" + controller->name() + "\" moves the part \"" +
                                             part + "\", which this object does not have");
}

void Animator::Awake() {
    if (controller) Restart();
}

// Only an enable that follows a disable restarts here, which puts parameters and states back to
// their defaults. The restart comes before Add, so the system never advances the old run.
void Animator::OnEnable() {
    if (restartOnEnable_ && controller) Restart();
    restartOnEnable_ = false;
    world().GetOrAddSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    restartOnEnable_ = true;
    if (AnimationSystem* system = world().GetSystem<AnimationSystem>()) system->Remove(this);
}

// Needs a controller that is not null. The states that were running get no OnStateExit, and the
// default states are not entered here: StepLayer does that for a run whose enterPending is set.
void Animator::Restart() {
    // The rest pose is taken once per controller: a restart after a death must not take the
    // fallen pose for the rest.
    const bool rebind = bound_ != controller;
    bound_ = controller;
    values_.clear();
    for (const auto& p : bound_->parameters)
        values_.push_back(p.defaultValue);
    layers_.clear();
    for (const auto& layer : bound_->layers) {
        LayerRun run;
        run.state = layer.defaultState;
        run.weight = layer.weight;
        layers_.push_back(run);
    }
    // Has to follow the assignment of bound_, whose part list Bind reads.
    if (rebind) Bind();
}

void Animator::Bind() {
    parts_.clear();
    rest_.clear();
    for (const std::string& path : bound_->parts) {
        Transform* t = path == "." ? transform() : transform()->Find(path);
        if (!t)
            Debug::LogOnce("anim-part:" + gameObject()->name() + ":" + path,
                           "animator on \"" + gameObject()->name() + "\": no part \"" + path + "\" to move");
        // A missing part still takes a slot, with a null transform and a default pose, so parts_
        // and rest_ keep the indices of the controller's part list. Pose skips the null ones when
        // writing.
        parts_.emplace_back(t);
        rest_.push_back(t ? PartPose{t->localPosition(), t->localRotation(), t->localScale()} : PartPose{});
    }
}

// Returns the index into values_, or -1 after logging why: no controller, no such parameter, or
// another type than the caller asked for. The name serves only for the message; the lookup goes by
// the hash.
int Animator::Parameter(int id, std::string_view name, Type type) const {
    const int index = bound_ ? bound_->FindParameter(id) : -1;
    if (index >= 0 && bound_->parameters[static_cast<std::size_t>(index)].type == type) return index;
    // Set and read many times a frame: the words of a complaint are put together only for one.
    const std::string object = gameObject()->name();
    if (!bound_) {
        Debug::LogOnce("anim-none:" + object, "animator on \"" + object + "\" has no controller");
        return -1;
    }
    const std::string what =
        name.empty() ? "with hash " + std::to_string(id) : "\"" + std::string(name) + "\"";
    if (index < 0) {
        Debug::LogOnce("anim-param:" + object + ":" + std::to_string(id),
                       "animator on \"" + object + "\": the controller \"" + bound_->name() +
                           "\" has no parameter " + what);
        return -1;
    }
    Debug::LogOnce("anim-type:" + object + ":" + std::to_string(id),
                   "animator on \"" + object + "\": the parameter " + what + " is not " +
                       (type == AnimatorController::ParameterType::Int ? "an " : "a ") +
                       AnimatorController::ParameterTypeName(type));
    return -1;
}

void Animator::Set(int id, std::string_view name, Type type, float value) {
    // Restarting first puts the value among the new controller's parameters. Otherwise the next
    // Advance would restart and wipe it.
    if (controller != bound_ && controller) Restart();
    const int index = Parameter(id, name, type);
    if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

// Being const, this does not restart: after a controller is swapped it answers from the old one
// until Set, Play or Advance runs.
float Animator::Get(int id, std::string_view name, Type type) const {
    const int index = Parameter(id, name, type);
    return index >= 0 ? values_[static_cast<std::size_t>(index)] : 0.0f;
}

bool Animator::LayerOk(int layer, const char* what) const {
    if (bound_ && layer >= 0 && layer < layerCount()) return true;
    const std::string object = gameObject()->name();
    Debug::LogOnce("anim-layer:" + object + ":" + std::to_string(layer),
                   "animator on \"" + object + "\": " + what + " of layer " + std::to_string(layer) +
                       (bound_ ? ", which the controller does not have" : " without a controller"));
    return false;
}

const AnimatorController::State& Animator::StateOf(int layer, int state) const {
    return bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// The normalised time is not wrapped, so it counts loops: 3 seconds into a clip of 2 gives 1.5. A
// state without a clip counts as 1 second long.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    const auto& s = StateOf(layer, state);
    const float length = s.motion ? s.motion->duration : 1.0f;
    return {s.hash, s.fullPathHash, time / length, length, s.motion && s.motion->loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!LayerOk(layer, "the state")) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return Info(layer, run.state, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!LayerOk(layer, "the next state")) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Outside a transition the current state stands in for the next one; IsInTransition tells the
    // two cases apart.
    return run.next >= 0 ? Info(layer, run.next, run.nextTime) : Info(layer, run.state, run.time);
}

bool Animator::IsInTransition(int layer) const {
    return LayerOk(layer, "the transition") && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

float Animator::GetLayerWeight(int layer) const {
    if (!LayerOk(layer, "the weight")) return 0.0f;
    // The first layer counts as whole whatever weight is stored for it, just as in Pose.
    return layer == 0 ? 1.0f : layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerOk(layer, "setting the weight"))
        layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Enter(int layer, int state, float time) {
    const AnimatorStateInfo info = Info(layer, state, time);
    for (const auto& b : StateOf(layer, state).behaviours)
        b->OnStateEnter(*this, info, layer);
}

void Animator::Exit(int layer, int state, float time) {
    const AnimatorStateInfo info = Info(layer, state, time);
    for (const auto& b : StateOf(layer, state).behaviours)
        b->OnStateExit(*this, info, layer);
}

// A negative layer searches all layers in order and takes the first that has the state. A
// normalizedTime of negative infinity means no particular start: a state already playing is left
// alone, and another one starts at 0.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (controller != bound_ && controller) Restart();
    const int hash = StringToHash(state);
    int found = -1;
    if (bound_) {
        for (int i = 0; i < layerCount() && found < 0; ++i)
            if ((layer < 0 || layer == i) && bound_->FindState(i, hash) >= 0) {
                layer = i;
                found = bound_->FindState(i, hash);
            }
    }
    if (found < 0) {
        const std::string object = gameObject()->name();
        Debug::LogOnce("anim-play:" + object + ":" + std::string(state),
                       "animator on \"" + object + "\": no state \"" + std::string(state) + "\" to play" +
                           (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    // During a transition even the same state is played anew, which cuts the transition off.
    if (keep && run.state == found && run.next < 0) return;
    // The target of a running transition was entered when the transition began, so it is owed an
    // exit as well as the current state.
    if (run.next >= 0) Exit(layer, run.next, run.nextTime);
    Exit(layer, run.state, run.time);
    const float length = StateOf(layer, found).motion ? StateOf(layer, found).motion->duration : 1.0f;
    run.state = found;
    // Normalised time becomes seconds: 0.5 in a clip of 2 seconds starts at 1.
    run.time = keep ? 0.0f : normalizedTime * length;
    run.next = -1;
    // Enter is called just below; a flag left set would make StepLayer enter the state a second
    // time.
    run.enterPending = false;
    Enter(layer, found, run.time);
}

// The exit time and all conditions must hold, and a transition with neither holds at once. Since
// normalised time is not wrapped, an exit time of 0.9 stays met in later loops, for example at
// 1.2.
bool Animator::Holds(const AnimatorController::Transition& t, float normalizedTime) const {
    if (t.hasExitTime && normalizedTime < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorController::Mode::If:
                ok = v != 0.0f;
                break;
            case AnimatorController::Mode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorController::Mode::Greater:
                ok = v > c.value;
                break;
            case AnimatorController::Mode::Less:
                ok = v < c.value;
                break;
            case AnimatorController::Mode::Equals:
                ok = v == c.value;
                break;
            case AnimatorController::Mode::NotEqual:
                ok = v != c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(int layer, const AnimatorController::Transition& t) {
    // The transition uses up its triggers, so one trigger moves one step.
    for (const auto& c : t.conditions)
        if (bound_->parameters[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
            values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const auto& to = StateOf(layer, t.to);
    const float start = t.offset * (to.motion ? to.motion->duration : 1.0f);
    // Without a duration the state switches now, with exit before enter. Otherwise both states run
    // on and the old one is exited by StepLayer when the fade ends. fadeDuration is set only here
    // and is above 0, so dividing by it in Pose is well defined.
    if (t.duration <= 0.0f) {
        Exit(layer, run.state, run.time);
        run.state = t.to;
        run.time = start;
    } else {
        run.next = t.to;
        run.nextTime = start;
        run.fade = 0.0f;
        run.fadeDuration = t.duration;
    }
    // The target is entered as the transition starts, not when it completes.
    Enter(layer, t.to, start);
}

// Enters a pending state, moves the clocks on, then either continues the running transition or
// looks for a new one. At most one transition is taken per step.
void Animator::StepLayer(int layer, float dt) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.enterPending) {
        run.enterPending = false;
        Enter(layer, run.state, run.time);
    }
    run.time += dt * StateOf(layer, run.state).speed;
    if (run.next >= 0) {
        run.nextTime += dt * StateOf(layer, run.next).speed;
        run.fade += dt;
        // With a fade of 0.25 and steps of 0.1, the transition completes on the third step, at
        // 0.3. The target keeps the time it has gathered, so its clip does not jump.
        if (run.fade >= run.fadeDuration) {
            Exit(layer, run.state, run.time);
            run.state = run.next;
            run.time = run.nextTime;
            run.next = -1;
        }
        // A running transition cannot be interrupted by another, and in the step that completes it
        // no new one is looked for either.
        return;
    }
    const float normalized = Info(layer, run.state, run.time).normalizedTime;
    const auto& l = bound_->layers[static_cast<std::size_t>(layer)];
    // These go before the state's own transitions, and in each list the first that holds wins. One
    // that leads to the current state is skipped, or a condition that stays true would start the
    // state again and again.
    for (const auto& t : l.anyState)
        if (t.to != run.state && Holds(t, normalized)) return Take(layer, t);
    for (const auto& t : StateOf(layer, run.state).transitions)
        if (Holds(t, normalized)) return Take(layer, t);
}

void Animator::SampleState(int layer, int state, float time, std::vector<PartPose>& into) const {
    const auto& s = StateOf(layer, state);
    // A state without a clip writes nothing, so the pose below shows through.
    if (s.motion) s.motion->Sample(s.motion->LocalTime(time), s.trackPart, into);
}

void Animator::Pose() {
    // Starting from the rest pose each time returns channels that are no longer keyed to rest and
    // keeps blends from piling up over frames.
    pose_ = rest_;
    for (int i = 0; i < layerCount(); ++i) {
        const LayerRun& run = layers_[static_cast<std::size_t>(i)];
        const float weight = i == 0 ? 1.0f : run.weight;
        if (weight <= 0.0f) continue;
        // A whole weight takes the layer's pose as it is (blending at 1 comes to the same), so
        // the layer is sampled straight over what lies below.
        std::vector<PartPose>& layerPose = weight >= 1.0f ? pose_ : layerPose_;
        if (run.next >= 0) {
            // Copied before the current state is sampled, because layerPose may be pose_ itself.
            // Both states must start from the same pose below, or channels keyed only by the
            // current state would leak into the next one.
            fadePose_ = pose_;
            SampleState(i, run.next, run.nextTime, fadePose_);
        }
        if (&layerPose != &pose_) layerPose = pose_;
        SampleState(i, run.state, run.time, layerPose);
        // A fade of 0.1 out of 0.25 goes 0.4 of the way to the next state. The two states are
        // blended first, and the result is then laid over the lower layers by the layer's weight.
        if (run.next >= 0) Blend(layerPose, fadePose_, std::clamp(run.fade / run.fadeDuration, 0.0f, 1.0f));
        if (&layerPose != &pose_) Blend(pose_, layerPose, weight);
    }
    for (std::size_t k = 0; k < parts_.size(); ++k)
        if (Transform* t = parts_[k].get())
            t->SetLocalPose(pose_[k].position, pose_[k].rotation, pose_[k].scale);
}

void Animator::Advance(float dt) {
    // Setting `controller` to null does not stop the animator: it goes on with bound_.
    if (controller != bound_ && controller) Restart();
    // Cleared before the early return, so a paused frame leaves no movement from the frame before.
    deltaPosition_ = glm::vec3(0.0f);
    // A negative speed counts as 0, so the animator stands still instead of running backwards.
    const float step = dt * std::max(speed, 0.0f);
    if (!bound_ || step <= 0.0f) return;
    for (int i = 0; i < layerCount(); ++i)
        StepLayer(i, step);
    Pose();

    // Root motion comes from the first layer: a state's velocity while its clip runs.
    const LayerRun& base = layers_[0];
    // A clip that does not loop stops carrying the object once its end is reached, even though its
    // last pose is held. The state's speed is applied here; the animator's own is already in
    // `step`.
    auto velocity = [&](int state, float time) {
        const auto& s = StateOf(0, state);
        if (!s.motion || (!s.motion->loop && time >= s.motion->duration)) return glm::vec3(0.0f);
        return s.motion->rootMotion * s.speed;
    };
    glm::vec3 v = velocity(base.state, base.time);
    if (base.next >= 0)
        v = glm::mix(v, velocity(base.next, base.nextTime),
                     std::clamp(base.fade / base.fadeDuration, 0.0f, 1.0f));
    // Turns the velocity from the object's axes into world space: 1.4 along z for a step of 0.5
    // moves the object 0.7 along its own z axis, wherever that points.
    deltaPosition_ = transform()->rotation() * (v * step);
    // Listeners take the movement over: with one subscribed, applyRootMotion is not consulted and
    // the object is not moved here. deltaPosition_ is already set when they are called.
    if (onAnimatorMove.HasSubscribers()) {
        onAnimatorMove.Raise();
    } else if (applyRootMotion) {
        transform()->SetPosition(transform()->position() + deltaPosition_);
    }
}

}  // namespace gp
