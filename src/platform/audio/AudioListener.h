#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

// The ears of the game, on the main camera: spatial sources are heard from here. `pause`
// is the global pause: while it is set no source advances or sounds, and sources started
// meanwhile wait for it to clear. `volume` is the master volume over every source (0 to 1).
class AudioListener final : public Component {
  public:
    static inline ClassWide<bool> pause{false};
    static inline ClassWide<float> volume{1.0f};

    void describe(Fields&) {}
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
