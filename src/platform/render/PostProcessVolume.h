#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

enum class PostLook { Normal, NightVision };
template <>
struct EnumNames<PostLook> {
    static constexpr std::pair<PostLook, const char*> values[] = {{PostLook::Normal, "normal"},
                                                                  {PostLook::NightVision, "nightVision"}};
};

// A post-processing set-up. The scene switches looks by activating one set-up object and
// deactivating the other; when several are live the one enabled last applies. The normal look
// (or no set-up at all) is the picture as drawn; night vision turns brightness green, with
// grain and dark corners.
class PostProcessVolume : public Component {
  public:
    PostLook look = PostLook::Normal;
    float vignette = 0.5f;  // night vision's dark corners: 0 none, 1 black
    float grain = 0.1f;     // night vision's noise, 0 to 1

    void describe(Fields& f) {
        f("look", look);
        f("vignette", vignette);
        f("grain", grain);
    }
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
