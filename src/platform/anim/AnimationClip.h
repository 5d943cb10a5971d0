#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"

namespace gp {

// The local pose of one moved part.
struct PartPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Keyframed local transforms of named parts of an object, over a duration:
//   {"duration": 1, "loop": true, "rootMotion": [0, 0, 1.4],
//    "parts": {"Body/LegL": {"rotation": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]]},
//              ".":         {"position": [[0, 0, 0, 0], [1, 0, -0.2, 0]]}}}
// A part is a path below the animated object ("." is the object itself); each key is
// [time in seconds, x, y, z] (rotations as Euler degrees). Between keys positions and
// scales move linearly and rotations along the shortest arc. `rootMotion` is the velocity,
// in the object's own axes, at which the clip carries the whole object along.
// Clips are assets (kind "animation", data/anim/clips/NAME.json); controller states may
// also hold one inline.
class AnimationClip final : public Asset {
  public:
    static constexpr const char* kAssetKind = "animation";

    template <class V>
    struct Key {
        float time;
        V value;
    };
    struct Track {
        std::string part;
        std::vector<Key<glm::vec3>> position;
        std::vector<Key<glm::quat>> rotation;
        std::vector<Key<glm::vec3>> scale;
    };

    float duration = 1.0f;
    bool loop = false;
    glm::vec3 rootMotion{0.0f};
    std::vector<Track> tracks;

    // The keys a clip node may hold, for readers of nodes that hold more (controller states).
    static constexpr std::string_view kKeys[] = {"duration", "loop", "rootMotion", "parts"};
    // Reads the clip keys of `node`; other keys are left to the caller. False on errors.
    bool Read(const Json& node, const std::string& file, const std::string& pointer, LoadErrors& errors);

    // `time` wrapped into the clip (looping) or held at its ends.
    float LocalTime(float time) const;
    // Writes the channels each track moves into pose[partOf[track]] (skipping -1), at a
    // local time.
    void Sample(float localTime, std::span<const int> partOf, std::span<PartPose> pose) const;

    // The asset loader registered for kind "animation".
    static std::unique_ptr<Asset> Load(World& world, std::string_view name, LoadErrors& errors,
                                       std::string_view file, std::string_view pointer);
};

// Reports every key of `node` that is not in `allowed`.
void ReportUnknownKeys(const Json& node, std::span<const std::string_view> allowed, const std::string& file,
                       const std::string& pointer, LoadErrors& errors);

}  // namespace gp
