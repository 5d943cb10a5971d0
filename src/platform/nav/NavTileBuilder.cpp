#include "platform/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/PlainTileCompressor.h"

namespace gp {

namespace {

// A height field's columns, each its span count and then its spans bottom up; a field whose
// columns are all alike is that one column.
using Key = std::vector<std::uint32_t>;
constexpr std::uint32_t kAllAlike = 1, kColumnByColumn = 2;

std::uint32_t Packed(const rcSpan& s) {
    return static_cast<std::uint32_t>(s.smin) | static_cast<std::uint32_t>(s.smax) << RC_SPAN_HEIGHT_BITS |
           static_cast<std::uint32_t>(s.area) << (2 * RC_SPAN_HEIGHT_BITS);
}

void AddColumn(const rcSpan* s, Key& key) {
    const std::size_t count = key.size();
    key.push_back(0);
    for (; s; s = s->next, ++key[count])
        key.push_back(Packed(*s));
}

// Whether the column is the one that `key` holds after its first word.
bool SameColumn(const rcSpan* s, const Key& key) {
    std::size_t at = 2;
    for (; s; s = s->next, ++at)
        if (at >= key.size() || key[at] != Packed(*s)) return false;
    return at == key.size() && key[1] == key.size() - 2;
}

Key KeyOf(const rcHeightfield& hf) {
    Key key{kAllAlike};
    AddColumn(hf.spans[0], key);
    const int cells = hf.width * hf.height;
    bool alike = true;
    for (int i = 1; i < cells && alike; ++i)
        alike = SameColumn(hf.spans[i], key);
    if (alike) return key;
    key.assign(1, kColumnByColumn);
    for (int i = 0; i < cells; ++i)
        AddColumn(hf.spans[i], key);
    return key;
}

std::uint64_t HashOf(const Key& key) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint32_t word : key)
        h = (h ^ word) * 1099511628211ull;
    return h;
}

struct Heightfield {
    rcHeightfield* solid = rcAllocHeightfield();
    ~Heightfield() { rcFreeHeightField(solid); }
};

}  // namespace

struct NavTileBuilder::Impl {
    struct Layer {
        dtTileCacheLayerHeader header;
        std::vector<unsigned char> heights, areas, cons;
    };
    // A tile built so far, whose layers another tile with its height field takes.
    struct Built {
        std::uint64_t hash = 0;
        Key key;
        bool ok = false;
        std::vector<Layer> layers;
    };

    Impl(const NavMeshSurface& s, const std::vector<float>& v, const std::vector<int>& i);
    rcConfig TileConfig(int tx, int ty) const;
    NavTile Build(int tx, int ty, bool share);
    const Built* Find(const Key& key) const;
    bool LevelKey(const rcConfig& tc, Key& key);
    bool Rasterize(const rcConfig& tc, rcHeightfield& solid);
    bool MakeLayers(const rcConfig& tc, rcHeightfield& solid, std::vector<Layer>& layers);
    // The tile of these layers; `taken` when they were built for another tile, and are put at this one.
    NavTile Finish(int tx, int ty, const rcConfig& tc, bool ok, const std::vector<Layer>& layers, bool taken);

    const std::vector<float>& verts;
    const std::vector<int>& indices;
    rcConfig cfg{};
    int tw = 0, th = 0;
    rcContext ctx{false};
    std::vector<unsigned char> areas;          // of each triangle: walkable or not
    std::vector<std::array<float, 6>> bounds;  // of each triangle: its lowest corner, then its highest
    std::vector<Built> built;
    // Cleared should a tile within level triangles ever come out otherwise than its one cell
    // said: the rest are rasterized then.
    bool levelKeysHold = true;
};

NavTileBuilder::Impl::Impl(const NavMeshSurface& s, const std::vector<float>& v, const std::vector<int>& i)
    : verts(v), indices(i) {
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(indices.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), nverts, bmin, bmax);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    th = (gh + cfg.tileSize - 1) / cfg.tileSize;

    areas.assign(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, indices.data(), ntris,
                            areas.data());
    bounds.resize(static_cast<std::size_t>(ntris));
    for (int t = 0; t < ntris; ++t) {
        std::array<float, 6>& b = bounds[static_cast<std::size_t>(t)];
        const float* first = &verts[static_cast<std::size_t>(indices[static_cast<std::size_t>(t) * 3]) * 3];
        rcVcopy(&b[0], first);
        rcVcopy(&b[3], first);
        for (int k = 1; k < 3; ++k) {
            const float* p =
                &verts[static_cast<std::size_t>(indices[static_cast<std::size_t>(t) * 3 + k]) * 3];
            rcVmin(&b[0], p);
            rcVmax(&b[3], p);
        }
    }
}

rcConfig NavTileBuilder::Impl::TileConfig(int tx, int ty) const {
    rcConfig tc = cfg;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    tc.bmin[0] = cfg.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    tc.bmin[2] = cfg.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    tc.bmax[0] = cfg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    tc.bmax[2] = cfg.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;
    return tc;
}

NavTile NavTileBuilder::Impl::Build(int tx, int ty, bool share) {
    const rcConfig tc = TileConfig(tx, ty);
    Key levelKey;
    const bool level = share && levelKeysHold && LevelKey(tc, levelKey);
    if (const Built* same = level ? Find(levelKey) : nullptr)
        return Finish(tx, ty, tc, same->ok, same->layers, true);

    Heightfield hf;
    if (!hf.solid || !Rasterize(tc, *hf.solid)) return Finish(tx, ty, tc, false, {}, false);
    Key key;
    if (share) {
        key = KeyOf(*hf.solid);
        if (level && key != levelKey) levelKeysHold = false;
        if (const Built* same = Find(key)) return Finish(tx, ty, tc, same->ok, same->layers, true);
    }
    std::vector<Layer> layers;
    const bool ok = MakeLayers(tc, *hf.solid, layers);
    NavTile tile = Finish(tx, ty, tc, ok, layers, false);
    // Taken by others only where their layers' place, worked out as Recast does, is this one's.
    const float border = static_cast<float>(tc.borderSize) * tc.cs;
    const bool placed = std::all_of(layers.begin(), layers.end(), [&](const Layer& l) {
        return l.header.bmin[0] == tc.bmin[0] + border && l.header.bmin[2] == tc.bmin[2] + border &&
               l.header.bmax[0] == tc.bmax[0] - border && l.header.bmax[2] == tc.bmax[2] - border;
    });
    if (share && placed) built.push_back({HashOf(key), std::move(key), ok, std::move(layers)});
    return tile;
}

const NavTileBuilder::Impl::Built* NavTileBuilder::Impl::Find(const Key& key) const {
    const std::uint64_t hash = HashOf(key);
    for (const Built& b : built)
        if (b.hash == hash && b.key == key) return &b;
    return nullptr;
}

// Within a triangle that is level and holds the tile's whole field with room to spare, every
// cell is clipped whole and takes a span at the triangle's height: all columns are alike, and
// one cell of such triangles rasterized gives them. So it is within two such triangles at one
// height, with one area, that share an edge and together hold the field: a cell is clipped whole
// by one of them, or in two, the larger part (half the cell at least) taking the span. Any other
// triangle that reaches the tile must be level at the height of one of them, with its area:
// whichever cells it adds to (Recast's first row and column may take parts beyond the field), it
// adds a span they have already. The holding triangles' spans must stay apart (as many as their
// heights), so that none grows by another and none of these additions can change one.
bool NavTileBuilder::Impl::LevelKey(const rcConfig& tc, Key& key) {
    const double lo[2] = {tc.bmin[0], tc.bmin[2]};
    const double hi[2] = {std::max<double>(tc.bmax[0], tc.bmin[0] + static_cast<double>(tc.width) * tc.cs),
                          std::max<double>(tc.bmax[2], tc.bmin[2] + static_cast<double>(tc.height) * tc.cs)};
    // Anything this near counts as reaching the tile; a triangle holds the tile this far beyond it.
    const double room = 0.01 * tc.cs;
    auto side = [](const float* a, const float* c, double x, double z) {
        return (static_cast<double>(c[0]) - a[0]) * (z - a[2]) -
               (static_cast<double>(c[2]) - a[2]) * (x - a[0]);
    };
    // Whether the convex polygon of these corners, in order round it, holds the field.
    auto holds = [&](std::initializer_list<const float*> corners) {
        const std::vector<const float*> p(corners);
        const std::size_t n = p.size();
        const double turn = side(p[0], p[1], p[2][0], p[2][2]);
        if (turn == 0.0) return false;
        for (std::size_t k = 0; k < n; ++k) {
            const float* next = p[(k + 2) % n];
            if (side(p[k], p[(k + 1) % n], next[0], next[2]) * turn <= 0.0) return false;  // not convex
            for (const double x : {lo[0] - room, hi[0] + room})
                for (const double z : {lo[1] - room, hi[1] + room})
                    if (side(p[k], p[(k + 1) % n], x, z) * turn <= 0.0) return false;
        }
        return true;
    };
    auto corner = [&](std::size_t t, std::size_t k) {
        return &verts[static_cast<std::size_t>(indices[t * 3 + k]) * 3];
    };
    using Level = std::pair<float, unsigned char>;  // a height and an area
    auto levelOf = [&](std::size_t t) { return Level(bounds[t][1], areas[t]); };
    std::vector<int> holding;
    std::vector<unsigned char> holdingAreas;
    std::vector<Level> heldAt;
    auto hold = [&](std::size_t t) {
        holding.insert(holding.end(), &indices[t * 3], &indices[t * 3] + 3);
        holdingAreas.push_back(areas[t]);
        heldAt.push_back(levelOf(t));
    };
    std::vector<std::size_t> partly;  // level, reaching the tile, not holding it alone
    for (std::size_t t = 0; t < bounds.size(); ++t) {
        const std::array<float, 6>& b = bounds[t];
        if (b[3] < lo[0] - room || b[0] > hi[0] + room || b[5] < lo[1] - room || b[2] > hi[1] + room ||
            b[4] < tc.bmin[1] - room || b[1] > tc.bmax[1] + room)
            continue;
        if (b[1] != b[4]) return false;  // not level
        if (holds({corner(t, 0), corner(t, 1), corner(t, 2)}))
            hold(t);
        else
            partly.push_back(t);
    }
    // Pairs that share an edge (a, b), their other corners c and d on either side of it.
    constexpr std::size_t kPairsTried = 16;
    std::vector<bool> paired(partly.size(), false);
    for (std::size_t i = 0; i < partly.size() && partly.size() <= kPairsTried; ++i)
        for (std::size_t j = i + 1; j < partly.size() && !paired[i]; ++j) {
            const std::size_t t = partly[i], u = partly[j];
            if (paired[j] || levelOf(t) != levelOf(u)) continue;
            for (std::size_t k = 0; k < 3 && !paired[i]; ++k)
                for (std::size_t m = 0; m < 3 && !paired[i]; ++m) {
                    const float* a = corner(t, k);
                    const float* b = corner(t, (k + 1) % 3);
                    if (!std::equal(a, a + 3, corner(u, (m + 1) % 3)) || !std::equal(b, b + 3, corner(u, m)))
                        continue;
                    if (!holds({a, corner(t, (k + 2) % 3), b, corner(u, (m + 2) % 3)})) continue;
                    paired[i] = paired[j] = true;
                    hold(t);
                    hold(u);
                }
        }
    for (std::size_t i = 0; i < partly.size(); ++i)
        if (!paired[i] && std::find(heldAt.begin(), heldAt.end(), levelOf(partly[i])) == heldAt.end())
            return false;
    std::vector<float> heights;
    for (const Level& level : heldAt)
        heights.push_back(level.first);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

    Heightfield cell;
    const float cellMax[3] = {tc.bmin[0] + tc.cs, tc.bmax[1], tc.bmin[2] + tc.cs};
    if (!cell.solid || !rcCreateHeightfield(&ctx, *cell.solid, 1, 1, tc.bmin, cellMax, tc.cs, tc.ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), holding.data(),
                              holdingAreas.data(), static_cast<int>(holdingAreas.size()), *cell.solid,
                              tc.walkableClimb))
        return false;
    key = KeyOf(*cell.solid);
    return key[1] == heights.size();  // the column's span count
}

bool NavTileBuilder::Impl::Rasterize(const rcConfig& tc, rcHeightfield& solid) {
    return rcCreateHeightfield(&ctx, solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch) &&
           rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), indices.data(),
                                areas.data(), static_cast<int>(areas.size()), solid, tc.walkableClimb);
}

bool NavTileBuilder::Impl::MakeLayers(const rcConfig& tc, rcHeightfield& solid, std::vector<Layer>& layers) {
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
    rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, solid);
    const bool ok = chf && lset &&
                    rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, solid, *chf) &&
                    rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf) &&
                    rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset);
    for (int i = 0; ok && i < std::min(lset->nlayers, kNavLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        Layer& kept = layers.emplace_back();
        dtTileCacheLayerHeader& header = kept.header;  // zeroed whole, its padding too
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        const std::size_t cells =
            static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
        kept.heights.assign(layer.heights, layer.heights + cells);
        kept.areas.assign(layer.areas, layer.areas + cells);
        kept.cons.assign(layer.cons, layer.cons + cells);
    }
    rcFreeHeightfieldLayerSet(lset);
    rcFreeCompactHeightfield(chf);
    return ok;
}

NavTile NavTileBuilder::Impl::Finish(int tx, int ty, const rcConfig& tc, bool ok,
                                     const std::vector<Layer>& layers, bool taken) {
    NavTile tile;
    tile.tx = tx;
    tile.ty = ty;
    tile.built = ok;
    // Where Recast puts a tile's layers: its field less the border, across.
    const float border = static_cast<float>(tc.borderSize) * tc.cs;
    for (const Layer& layer : layers) {
        dtTileCacheLayerHeader header;
        std::memcpy(&header, &layer.header, sizeof header);  // byte for byte: its padding goes into the file
        header.tx = tx;
        header.ty = ty;
        if (taken) {
            header.bmin[0] = tc.bmin[0] + border;
            header.bmin[2] = tc.bmin[2] + border;
            header.bmax[0] = tc.bmax[0] - border;
            header.bmax[2] = tc.bmax[2] - border;
        }
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&PlainTileCompressor(), &header, layer.heights.data(),
                                                 layer.areas.data(), layer.cons.data(), &data, &size)))
            continue;
        tile.layers.emplace_back(data, data + size);
        dtFree(data);
    }
    return tile;
}

NavTileBuilder::NavTileBuilder(const NavMeshSurface& surface, const std::vector<float>& verts,
                               const std::vector<int>& indices)
    : impl_(std::make_unique<Impl>(surface, verts, indices)) {}

NavTileBuilder::~NavTileBuilder() = default;

const rcConfig& NavTileBuilder::config() const {
    return impl_->cfg;
}

int NavTileBuilder::tilesWide() const {
    return impl_->tw;
}

int NavTileBuilder::tilesHigh() const {
    return impl_->th;
}

std::vector<NavTile> NavTileBuilder::AllTiles() {
    std::vector<NavTile> tiles;
    tiles.reserve(static_cast<std::size_t>(impl_->tw) * static_cast<std::size_t>(impl_->th));
    for (int ty = 0; ty < impl_->th; ++ty)
        for (int tx = 0; tx < impl_->tw; ++tx)
            tiles.push_back(impl_->Build(tx, ty, true));
    impl_->built.clear();
    return tiles;
}

NavTile NavTileBuilder::Tile(int tx, int ty) {
    return impl_->Build(tx, ty, false);
}

}  // namespace gp
