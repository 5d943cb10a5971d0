/*
 * Loads keyframed clips from JSON and samples them. Load finds and parses the file, and Read
 * checks the node and fills the clip, collecting as many errors as it can in one pass instead of
 * stopping at the first. ReadKeys admits only keys in strictly rising time order, which SampleKeys
 * relies on for its binary search and its division. At run time a player turns its running time
 * into a clip time with LocalTime and passes that to Sample, which overwrites just the keyed
 * channels of the poses it is given.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

// The readers look up only the names they know, so without this check a misspelt key would be
// ignored silently.
void ReportUnknownKeys(const Json& node, std::span<const std::string_view> allowed, const std::string& file,
                       const std::string& pointer, LoadErrors& errors) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            errors.Add(file, PointerTo(pointer, it.key()), "unknown key \"" + it.key() + "\"");
}

namespace {

// Leaves `out` untouched on failure, so callers must not use it unless the answer is true.
bool ReadNumber(const Json& j, const std::string& file, const std::string& pointer, LoadErrors& errors,
                float& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) {
        errors.Add(file, pointer, std::string("expected a number, found ") + JsonKindName(j));
        return false;
    }
    out = j.get<float>();
    return true;
}

// [[time, x, y, z], ...] with times rising within the clip.
template <class V>
void ReadKeys(const Json& j, float duration, const std::string& file, const std::string& pointer,
              LoadErrors& errors, std::vector<AnimationClip::Key<V>>& out) {
    if (!j.is_array() || j.empty()) {
        errors.Add(file, pointer, "expected an array of keys [time, x, y, z]");
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = PointerTo(pointer, i);
        const Json& key = j[i];
        if (!key.is_array() || key.size() != 4) {
            errors.Add(file, at, "expected a key [time, x, y, z]");
            continue;
        }
        float v[4];
        bool ok = true;
        // ReadNumber stands to the left of `&& ok` so that it runs for all four numbers and
        // reports each bad one, even after a failure.
        for (std::size_t k = 0; k < 4; ++k)
            ok = ReadNumber(key[k], file, PointerTo(at, k), errors, v[k]) && ok;
        if (!ok) continue;
        // The duration is the one Read has just taken, or the clip's default when the file's own
        // was rejected.
        if (v[0] < 0.0f || v[0] > duration) {
            errors.Add(file, PointerTo(at, 0),
                       "expected a time from 0 to the duration " + std::to_string(duration));
            continue;
        }
        // Compared with the last key accepted, not the last one listed. Equal times are refused
        // too: for times 0, 0.5, 0.5, 1 the third key is dropped with an error, which keeps the
        // divisor in SampleKeys above zero.
        if (!out.empty() && v[0] <= out.back().time) {
            errors.Add(file, PointerTo(at, 0), "expected a time after the previous key's");
            continue;
        }
        const glm::vec3 xyz(v[1], v[2], v[3]);
        if constexpr (std::is_same_v<V, glm::quat>) {
            // Euler angles become quaternions once, at load, so sampling never has to convert
            // them.
            out.push_back({v[0], Math::Euler(xyz)});
        } else {
            out.push_back({v[0], xyz});
        }
    }
}

// Needs at least one key, sorted by time. With keys at 0, 0.5 and 1 and t = 0.6, `next` is the key
// at 1, `prev` the one at 0.5, and u = 0.1 / 0.5 = 0.2.
template <class V>
V SampleKeys(const std::vector<AnimationClip::Key<V>>& keys, float t) {
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimationClip::Key<V>& k) { return time < k.time; });
    if (next == keys.begin()) return keys.front().value;
    // A time equal to the last key's also lands here, as upper_bound looks for a key strictly
    // later.
    if (next == keys.end()) return keys.back().value;
    const auto prev = next - 1;
    const float u = (t - prev->time) / (next->time - prev->time);
    if constexpr (std::is_same_v<V, glm::quat>) {
        // The straight blend, normalised, goes the same shortest arc, only not at an even pace:
        // between keys up to 90 degrees apart it is within a degree of it, and it spares an arc
        // cosine and three sines for every part of every unit every frame.
        const glm::quat to = glm::dot(prev->value, next->value) < 0.0f ? -next->value : next->value;
        // A quaternion and its negative are the same rotation. With the sign matched the dot
        // product is not negative, so the blended sum cannot shrink to zero length before it is
        // normalised.
        return glm::normalize(prev->value * (1.0f - u) + to * u);
    } else {
        return glm::mix(prev->value, next->value, u);
    }
}

}  // namespace

// Errors are judged by how many this call adds, so ones already in the list do not make it fail.
// The duration has to be read before the parts, because key times are checked against it. After a
// failure the clip may be partly filled, and tracks are appended to those it already has.
bool AnimationClip::Read(const Json& node, const std::string& file, const std::string& pointer,
                         LoadErrors& errors) {
    const std::size_t before = errors.size();
    const auto d = node.find("duration");
    // Zero is refused because the duration serves as a divisor, in LocalTime's fmod and in the
    // Animator's normalised time. A missing key is reported at the clip node, since there is no
    // value to point at.
    if (d == node.end() || !d->is_number() || !(d->get<double>() > 0.0) || !std::isfinite(d->get<double>())) {
        errors.Add(file, d == node.end() ? pointer : PointerTo(pointer, "duration"),
                   "expected \"duration\": the length in seconds, above 0");
    } else {
        duration = d->get<float>();
    }
    if (const auto l = node.find("loop"); l != node.end()) {
        if (l->is_boolean()) {
            loop = l->get<bool>();
        } else {
            errors.Add(file, PointerTo(pointer, "loop"), "expected true or false");
        }
    }
    if (const auto r = node.find("rootMotion"); r != node.end()) {
        const std::string at = PointerTo(pointer, "rootMotion");
        if (!r->is_array() || r->size() != 3) {
            errors.Add(file, at, "expected a velocity [x, y, z] in the object's own axes");
        } else {
            for (std::size_t k = 0; k < 3; ++k)
                ReadNumber((*r)[k], file, PointerTo(at, k), errors, rootMotion[static_cast<int>(k)]);
        }
    }
    // Parts are optional: a clip without them still has a length and a root motion.
    if (const auto p = node.find("parts"); p != node.end()) {
        const std::string at = PointerTo(pointer, "parts");
        if (!p->is_object()) {
            errors.Add(file, at, "expected an object of parts {\"Body/Arm\": {\"rotation\": [...]}}");
        } else {
            static constexpr std::string_view kChannels[] = {"position", "rotation", "scale"};
            for (auto it = p->begin(); it != p->end(); ++it) {
                const std::string partAt = PointerTo(at, it.key());
                if (!it->is_object() || it->empty()) {
                    errors.Add(file, partAt,
                               "expected an object with \"position\", \"rotation\" or \"scale\" keys");
                    continue;
                }
                ReportUnknownKeys(*it, kChannels, file, partAt, errors);
                Track track{it.key(), {}, {}, {}};
                if (auto c = it->find("position"); c != it->end())
                    ReadKeys(*c, duration, file, PointerTo(partAt, "position"), errors, track.position);
                if (auto c = it->find("rotation"); c != it->end())
                    ReadKeys(*c, duration, file, PointerTo(partAt, "rotation"), errors, track.rotation);
                if (auto c = it->find("scale"); c != it->end())
                    ReadKeys(*c, duration, file, PointerTo(partAt, "scale"), errors, track.scale);
                tracks.push_back(std::move(track));
            }
        }
    }
    return errors.size() == before;
}

float AnimationClip::LocalTime(float time) const {
    // With duration 1, a time of 2.25 becomes 0.25 and exactly 1 becomes 0, so a looping clip
    // never samples its very end. Negative times count as 0 in both cases.
    if (loop) return std::fmod(std::max(time, 0.0f), duration);
    return std::clamp(time, 0.0f, duration);
}

// partOf needs an entry for every track, and each entry that is not negative must be a valid index
// into `pose`. Channels without keys keep what the caller put there, which is how layers and rest
// poses show through.
void AnimationClip::Sample(float localTime, std::span<const int> partOf, std::span<PartPose> pose) const {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (partOf[i] < 0) continue;
        const Track& t = tracks[i];
        PartPose& p = pose[static_cast<std::size_t>(partOf[i])];
        if (!t.position.empty()) p.position = SampleKeys(t.position, localTime);
        if (!t.rotation.empty()) p.rotation = SampleKeys(t.rotation, localTime);
        if (!t.scale.empty()) p.scale = SampleKeys(t.scale, localTime);
    }
}

std::unique_ptr<Asset> AnimationClip::Load(World& world, std::string_view name, LoadErrors& errors,
                                           std::string_view file, std::string_view pointer) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // The name becomes part of a file path, so it is checked before a path is built from it.
    if (!IsSafeDataName(name, true)) {
        errors.Add(file, pointer, quoted + " is not an animation name (letters, digits, _ - and /)");
        return nullptr;
    }
    // Problems in finding the clip are reported at the place that refers to it; problems inside
    // the clip are reported under this relative name.
    const std::string display = "anim/clips/" + std::string(name) + ".json";
    const auto path = world.dataRoot() / "anim" / "clips" / (std::string(name) + ".json");
    if (!std::filesystem::exists(path)) {
        errors.Add(file, pointer, "no animation " + quoted + " (" + display + ")");
        return nullptr;
    }
    const std::optional<Json> doc = ReadJsonFile(path, display, errors);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        errors.Add(display, "", "expected an object with the clip's \"duration\" and \"parts\"");
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    // Counted from before the unknown-key check, so a stray key rejects the clip even when Read
    // itself succeeds.
    const std::size_t before = errors.size();
    ReportUnknownKeys(*doc, kKeys, display, "", errors);
    clip->Read(*doc, display, "", errors);
    if (errors.size() != before) return nullptr;
    return clip;
}

}  // namespace gp
