#pragma once

#include <vector>

#include "battle/Wave.h"
#include "platform/data/Assets.h"

namespace gp {

// A campaign's waves in a file of their own (data/waves/NAME.json), so that the table can
// be read and edited apart from the battle scene: {"waves": [{...}, ...]}, a wave a line.
class WaveTable : public Asset {
  public:
    static constexpr const char* kAssetKind = "waves";
    std::vector<Wave> waves;

    static void RegisterKind();
};

}  // namespace gp
