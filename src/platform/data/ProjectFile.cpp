/*
 * Reads the project file over a default ProjectSettings, one top-level key at a time. A bad value
 * is reported with its place in the file and skipped, and reading goes on, so one run can show
 * several mistakes. The caller gets settings in each case and learns of trouble only from the
 * error list. Layers are handled ahead of the other keys because collision pairs are looked up by
 * layer name.
 */
#include "platform/data/ProjectFile.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/data/JsonFile.h"

namespace gp {

ProjectSettings LoadProjectSettings(const std::filesystem::path& dataRoot, LoadErrors& errors) {
    ProjectSettings s;
    const std::string file = "project.json";
    std::optional<Json> doc = ReadJsonFile(dataRoot / file, file, errors);
    if (!doc) return s;
    if (!doc->is_object()) {
        errors.Add(file, "", "expected an object");
        return s;
    }
    // Layers first: the collision pairs may name them.
    std::vector<std::string> order{"layers"};
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "layers") order.push_back(it.key());
    for (const std::string& key : order) {
        auto it = doc->find(key);
        // The list starts with "layers" whether or not the file has it, so the key may be absent
        // here.
        if (it == doc->end()) continue;
        const std::string at = PointerTo("", it.key());
        const Json& v = *it;
        if (it.key() == "tags") {
            if (!v.is_array()) {
                errors.Add(file, at, "expected an array of tag names");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_string() || v[i].get<std::string>().empty()) {
                    errors.Add(file, PointerTo(at, i), "expected a tag name");
                } else if (!s.HasTag(v[i].get<std::string>())) {
                    // HasTag has let only new names through, so a tag listed twice is kept once
                    // and is no error.
                    s.tags.push_back(v[i].get<std::string>());
                }
            }
        } else if (it.key() == "layers") {
            if (!v.is_object()) {
                errors.Add(file, at, "expected {\"number\": \"name\"}");
                continue;
            }
            for (auto l = v.begin(); l != v.end(); ++l) {
                int n = -1;
                const std::string& k = l.key();
                auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
                // The whole key must be a number: "18" passes, but "18a" stops before its end and
                // an empty key fails to parse. The limit of 31 comes from the masks below, where
                // each layer is one bit of a 32-bit value.
                if (ec != std::errc() || end != k.data() + k.size() || n < 0 || n > 31 || !l->is_string()) {
                    errors.Add(file, PointerTo(at, k), "expected a layer number 0 to 31 with a name");
                    continue;
                }
                s.layers[static_cast<std::size_t>(n)] = l->get<std::string>();
            }
        } else if (it.key() == "ignoreCollisions") {
            if (!v.is_array()) {
                errors.Add(file, at, "expected an array of layer pairs");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Json& pair = v[i];
                std::optional<int> a, b;
                // Numbers are turned into text so that both forms go through the same LayerIndex
                // lookup; 18 and "18" therefore give the same result. Other kinds of value give no
                // layer, which rejects the pair.
                auto layerOf = [&](const Json& x) -> std::optional<int> {
                    if (x.is_number_integer()) return s.LayerIndex(std::to_string(x.get<std::int64_t>()));
                    if (x.is_string()) return s.LayerIndex(x.get<std::string>());
                    return std::nullopt;
                };
                if (pair.is_array() && pair.size() == 2) {
                    a = layerOf(pair[0]);
                    b = layerOf(pair[1]);
                }
                if (!a || !b) {
                    errors.Add(file, PointerTo(at, i), "expected a pair of layer names or numbers");
                    continue;
                }
                // Both directions are cleared so that the table stays symmetric. For layers 3 and
                // 18, row 3 loses bit 18 and row 18 loses bit 3. A layer paired with itself clears
                // its own bit, so its objects ignore one another.
                s.collides[static_cast<std::size_t>(*a)] &= ~(1u << *b);
                s.collides[static_cast<std::size_t>(*b)] &= ~(1u << *a);
            }
        } else if (it.key() == "fixedTimestep") {
            // The range is checked on the double, before it is narrowed to float; a refused step
            // leaves the default in place.
            if (!v.is_number() || v.get<double>() < 0.001 || v.get<double>() > 0.1) {
                errors.Add(file, at, "expected a step between 0.001 and 0.1 seconds");
            } else {
                s.fixedTimestep = v.get<float>();
            }
        } else if (it.key() == "gravity") {
            // All three parts are checked before any is stored, so gravity is replaced as a whole
            // or not at all.
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
                !v[2].is_number()) {
                errors.Add(file, at, "expected [x, y, z]");
            } else {
                s.gravity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            }
        } else if (it.key() == "rendererFeatures") {
            if (!v.is_array()) {
                errors.Add(file, at, "expected an array of {\"name\": ..., \"active\": true or false}");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Json& f = v[i];
                // The order matters: a key is looked up only after contains has found it, since
                // reading a missing key of a const object is not allowed. The size test refuses
                // extra keys: a name with one unknown key has size 2, but without "active" only 1
                // is accepted.
                const bool ok = f.is_object() && f.contains("name") && f["name"].is_string() &&
                                !f["name"].get<std::string>().empty() &&
                                f.size() == (f.contains("active") ? 2u : 1u) &&
                                (!f.contains("active") || f["active"].is_boolean());
                if (!ok) {
                    errors.Add(file, PointerTo(at, i),
                               "expected {\"name\": a pass name, \"active\": true or false}");
                    continue;
                }
                // A feature without "active" is switched on. Entries keep the order of the file,
                // and a repeated name is added again.
                s.rendererFeatures.push_back({f["name"].get<std::string>(), f.value("active", true)});
            }
        } else {
            errors.Add(file, at, "unknown key \"" + it.key() + "\"");
        }
    }
    return s;
}

}  // namespace gp
