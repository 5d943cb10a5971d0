/*
 * Looks up entries of the project lists: tags and renderer features by a linear search, layers by
 * name and then by number.
 */
#include "platform/core/ProjectSettings.h"

#include <algorithm>
#include <charconv>

namespace gp {

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ProjectSettings::RendererFeatureActive(std::string_view name) const {
    for (const RendererFeature& f : rendererFeatures)
        if (f.name == name) return f.active;
    return false;
}

std::optional<int> ProjectSettings::LayerIndex(std::string_view nameOrNumber) const {
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == nameOrNumber) return i;
    int n = -1;
    auto [end, ec] = std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), n);
    // The whole text must be a number from 0 to 31: "7" gives 7, while "7a", "32" and "-1" give
    // nothing.
    if (ec == std::errc() && end == nameOrNumber.data() + nameOrNumber.size() && n >= 0 && n < 32) return n;
    return std::nullopt;
}

}  // namespace gp
