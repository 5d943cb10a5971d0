#pragma once

#include <string>
#include <vector>

#include "platform/data/Assets.h"

namespace gp {

// The patrol of a path-driven ground unit, in a file of its own (data/patrols/NAME.json):
// its waypoints, where it appears and which APC path it follows.
class PatrolWayPoints : public Asset {
  public:
    static constexpr const char* kAssetKind = "patrol";
    std::vector<int> wayPoints;
    int spawnPoint = 0;
    int pathArrayIndex = 0;
    std::string pathName;

    void describe(Fields& f);
    static void RegisterKind();
};

}  // namespace gp
