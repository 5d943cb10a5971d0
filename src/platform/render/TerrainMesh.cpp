/*
 * Turns a data grid or a sum of seeded waves into one array of height samples, from which both the
 * height lookup and the mesh are made. Sampling is lazy and happens once: const methods fill
 * mutable caches, and changing the public fields later does not redo samples already taken.
 * Columns run along x and rows along z.
 */
#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gp {

void TerrainMesh::Validate(Problems& p) const {
    if (size.x <= 0.0f || size.y <= 0.0f) p.Error("size", "must be above 0 both ways");
    if (!heights.empty()) {
        const auto n = static_cast<int>(heights.size());
        // Testing the columns first keeps the modulo below from dividing by zero. 12 heights in 4
        // columns pass as 3 rows.
        if (columns < 2)
            p.Error("columns", "a height grid needs at least 2 columns, found " + std::to_string(columns));
        else if (n % columns != 0 || n / columns < 2)
            p.Error("heights", std::to_string(n) + " heights do not make whole rows of " +
                                   std::to_string(columns) + " (at least 2 rows)");
    } else {
        if (resolution < 2) p.Error("resolution", "must be at least 2, found " + std::to_string(resolution));
        if (duneLength <= 0.0f) p.Error("duneLength", "must be above 0");
    }
}

void TerrainMesh::Sample() const {
    // A positive column count doubles as the mark that the samples exist.
    if (sampleColumns_ > 0) return;
    if (!heights.empty() && columns >= 2) {
        samples_ = heights;
        sampleColumns_ = columns;
        sampleRows_ = static_cast<int>(heights.size()) / columns;
        return;
    }
    // At least 2, since the loops divide by n - 1.
    const int n = std::max(resolution, 2);
    sampleColumns_ = sampleRows_ = n;
    samples_.resize(static_cast<std::size_t>(n * n));
    // A few crossing waves whose phases follow from the seed: the same seed, the same dunes.
    const float s = static_cast<float>(seed);
    const float k = 6.2831853f / std::max(duneLength, 0.001f);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float x = size.x * (static_cast<float>(c) / static_cast<float>(n - 1) - 0.5f);
            const float z = size.y * (static_cast<float>(r) / static_cast<float>(n - 1) - 0.5f);
            // The weights 0.5, 0.3 and 0.2 add up to 1, so h stays within -1 to 1 and the stored
            // height between 0 and duneHeight.
            const float h = 0.5f * std::sin(x * k + s * 1.7f) * std::cos(z * k * 0.7f + s * 0.9f) +
                            0.3f * std::sin((x + z) * k * 0.45f + s * 2.3f) +
                            0.2f * std::cos((x - 0.6f * z) * k * 1.9f + s * 0.4f);
            samples_[static_cast<std::size_t>(r * n + c)] = duneHeight * (h + 1.0f) * 0.5f;
        }
}

float TerrainMesh::HeightAt(float x, float z) const {
    Sample();
    // With size.x 200 and 64 columns, x = 50 gives 0.75 * 63 = 47.25: a quarter of the way from
    // column 47 to 48.
    const float fc = std::clamp((x / size.x + 0.5f) * static_cast<float>(sampleColumns_ - 1), 0.0f,
                                static_cast<float>(sampleColumns_ - 1));
    const float fr = std::clamp((z / size.y + 0.5f) * static_cast<float>(sampleRows_ - 1), 0.0f,
                                static_cast<float>(sampleRows_ - 1));
    // On the far edge fc is the last column; starting one column earlier keeps c0 + 1 inside the
    // grid, with tc at 1.
    const int c0 = std::min(static_cast<int>(fc), sampleColumns_ - 2);
    const int r0 = std::min(static_cast<int>(fr), sampleRows_ - 2);
    const float tc = fc - static_cast<float>(c0), tr = fr - static_cast<float>(r0);
    auto at = [this](int c, int r) { return samples_[static_cast<std::size_t>(r * sampleColumns_ + c)]; };
    const float near = at(c0, r0) + (at(c0 + 1, r0) - at(c0, r0)) * tc;
    const float far = at(c0, r0 + 1) + (at(c0 + 1, r0 + 1) - at(c0, r0 + 1)) * tc;
    return near + (far - near) * tr;
}

std::shared_ptr<const MeshData> TerrainMesh::mesh() const {
    if (!mesh_) {
        Sample();
        mesh_ =
            std::make_shared<const MeshData>(MakeTerrainMesh(samples_, sampleColumns_, sampleRows_, size));
    }
    return mesh_;
}

}  // namespace gp
