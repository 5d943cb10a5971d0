#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/Fields.h"

namespace gp {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of a controller, named in its data:
//   "behaviours": [{"type": "PlaySoundScript", "soundClip": "synth/reload"}]
// The other keys are the fields that `describe` names (values and assets; a controller
// cannot refer to scene objects). One instance serves every Animator that uses the
// controller, so anything per object belongs on the object, reached through `animator`.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void describe(Fields& /*f*/) {}
    // When the layer starts to enter the state (a transition's start, Play, the default state).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    // When the layer has left the state (a transition's end, Play).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
    }
};

// State behaviour types by the names controller files use. Game code registers its own
// from its folder's registration function.
class StateBehaviours {
  public:
    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
    }
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
    // Every registered name, comma-separated, for error messages.
    static std::string Names();

  private:
    static void Add(std::string name, std::function<std::unique_ptr<StateMachineBehaviour>()> make);
};

}  // namespace gp
