/*
 * Keeps the built navigation tiles of one terrain on disk, so that a later start on the same
 * ground can load them. The constructor hashes settings and geometry into a key that names the
 * file and is stored in its header. Write puts the tiles after that header; Read checks size,
 * hash, key and the structure of each block before it hands anything over. The two must agree on
 * the layout, and a false from Read means the ground has to be built.
 */
#include "platform/nav/NavLayerFile.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/core/Debug.h"

namespace gp {

namespace fs = std::filesystem;

namespace {

// Raised whenever the layout below or what goes into the key changes.
constexpr std::uint32_t kFormat = 2;
constexpr char kMagic[8] = {'g', 'p', 'n', 'a', 'v', 't', 'i', 'l'};

// FNV-1a taken eight bytes at a step: each step is one-to-one, so any changed byte changes the
// value; enough to tell grounds and damaged bytes apart, and quick over a whole terrain's tiles.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    // Eleven bytes make one eight-byte step, three single-byte steps and a last step with the
    // size. Words are taken in the machine's own byte order.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            Step(word);
        }
        for (; i < size; ++i)
            Step(p[i]);
        Step(size);  // a cut-off tail is not the same as zeros
    }
    void Step(std::uint64_t v) {
        value ^= v;
        value *= 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// Written and read as raw memory, so the order and widths of the fields are part of the file
// format. The payload follows directly; its hash does not cover the header, whose fields Read
// compares one by one.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t layerVersion;
    std::uint64_t key;
    std::int32_t tw, th;
    std::uint64_t payloadSize;
    std::uint64_t payloadHash;
};

// Reads the payload front to back, never past its end.
struct Cursor {
    const unsigned char* at;
    const unsigned char* end;
    template <class T>
    bool Take(T& v) {
        // Compares with what is left before moving, so a failed read leaves both the value and the
        // position alone.
        if (static_cast<std::size_t>(end - at) < sizeof v) return false;
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
        return true;
    }
    // A block of bytes after its size.
    bool TakeBlock(std::vector<unsigned char>& block) {
        std::uint32_t n = 0;
        if (!Take(n) || static_cast<std::size_t>(end - at) < n) return false;
        block.assign(at, at + n);
        at += n;
        return true;
    }
};

template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void PutBlock(std::string& out, const std::vector<unsigned char>& block) {
    Put(out, static_cast<std::uint32_t>(block.size()));
    out.append(reinterpret_cast<const char*>(block.data()), block.size());
}

int LayerHeaderSize() {
    return dtAlign4(static_cast<int>(sizeof(dtTileCacheLayerHeader)));
}

// Rounds up to a multiple of four, as Detour pads the sections of a mesh tile: 13 becomes 16 and
// 16 stays. It works in 64 bits so that large counts from a file do not overflow.
std::uint64_t Aligned(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}

}  // namespace

// Finds the fewest bits that can number every tile layer, capped at 14: 100 layers need 7 bits, as
// 64 is too few and 128 enough. MeshTileFits leaves the polygons what remains of 22 bits.
unsigned int NavTileBits(int tw, int th) {
    const unsigned int tiles = static_cast<unsigned int>(tw * th * kNavLayersPerTile);
    unsigned int bits = 0;
    while ((1u << bits) < tiles)
        ++bits;
    return std::min(bits, 14u);
}

NavLayerFile::NavLayerFile(const fs::path& folder, const rcConfig& cfg, int tw, int th,
                           const std::vector<float>& verts, const std::vector<int>& indices)
    : tw_(tw), th_(th), tileSize_(cfg.tileSize) {
    // The key depends only on what is added here, in this order. Any further setting that comes to
    // shape the tiles has to join it, or files built with an old value would still match.
    Hash h;
    h.Add(kFormat);
    h.Add(DT_TILECACHE_VERSION);
    for (const float f : {cfg.cs, cfg.ch, cfg.walkableSlopeAngle, cfg.bmin[0], cfg.bmin[1], cfg.bmin[2],
                          cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]})
        h.Add(f);
    for (const int i : {cfg.walkableHeight, cfg.walkableClimb, cfg.walkableRadius, cfg.tileSize,
                        cfg.borderSize, cfg.width, cfg.height, tw, th})
        h.Add(i);
    h.Add(verts.size());
    h.Bytes(verts.data(), verts.size() * sizeof(float));
    h.Add(indices.size());
    h.Bytes(indices.data(), indices.size() * sizeof(int));
    key_ = h.value;
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.tiles", static_cast<unsigned long long>(key_));
    path_ = folder / name;
}

bool NavLayerFile::LayerFits(const NavTile& tile, const std::vector<unsigned char>& layer) const {
    if (layer.size() < static_cast<std::size_t>(LayerHeaderSize())) return false;
    dtTileCacheLayerHeader h;
    std::memcpy(&h, layer.data(), sizeof h);
    // The plain compressor keeps heights, areas and connections as they are: three bytes a cell.
    const std::size_t cells = static_cast<std::size_t>(h.width) * h.height;
    // The last test ties the length to the grid: a tile of 48 by 48 cells has 2304 of them and
    // needs exactly 6912 bytes after the header.
    return h.magic == DT_TILECACHE_MAGIC && h.version == DT_TILECACHE_VERSION && h.tx == tile.tx &&
           h.ty == tile.ty && h.tlayer >= 0 && h.tlayer < kNavLayersPerTile && h.width == tileSize_ &&
           h.height == tileSize_ && h.minx <= h.maxx && h.maxx < h.width && h.miny <= h.maxy &&
           h.maxy < h.height && layer.size() == static_cast<std::size_t>(LayerHeaderSize()) + cells * 3;
}

bool NavLayerFile::MeshTileFits(const NavTile& tile, const std::vector<unsigned char>& data) const {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    // Detour packs tile and polygon numbers into one reference, so more tiles leave room for fewer
    // polygons: 7 tile bits leave 15, or 32768 polygons, and the cap of 14 leaves 256.
    const int maxPolys = 1 << (22 - NavTileBits(tw_, th_));
    // Negative counts must fail here, since the casts below would turn them into huge sizes.
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != tile.tx || h.y != tile.ty ||
        h.layer < 0 || h.layer >= kNavLayersPerTile || h.polyCount < 0 || h.polyCount > maxPolys ||
        h.vertCount < 0 || h.vertCount > 0xffff || h.maxLinkCount < 1 || h.detailMeshCount != h.polyCount ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount != 0 ||
        h.offMeshBase != h.polyCount)
        return false;
    const std::uint64_t header = Aligned(sizeof(dtMeshHeader));
    const std::uint64_t verts = Aligned(sizeof(float) * 3 * static_cast<std::uint64_t>(h.vertCount));
    const std::uint64_t polys = Aligned(sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount));
    const std::uint64_t links = Aligned(sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount));
    const std::uint64_t details =
        Aligned(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount));
    const std::uint64_t detailVerts =
        Aligned(sizeof(float) * 3 * static_cast<std::uint64_t>(h.detailVertCount));
    const std::uint64_t detailTris = Aligned(4 * static_cast<std::uint64_t>(h.detailTriCount));
    const std::uint64_t bvNodes = Aligned(sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount));
    // Detour finds each section by adding up these sizes, so the sum must match the block exactly;
    // only then do the pointers below stay within it.
    if (data.size() != header + verts + polys + links + details + detailVerts + detailTris + bvNodes)
        return false;

    const unsigned char* at = data.data() + header + verts;
    const unsigned char* detailAt = at + polys + links;
    const unsigned char* trisAt = detailAt + details + detailVerts;
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, at + sizeof(dtPoly) * static_cast<std::size_t>(i), sizeof p);
        if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
            return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            // A neighbour inside the tile is stored as its index plus one, zero meaning none,
            // while DT_EXT_LINK marks an edge towards another tile. With five polygons, 5 is
            // therefore valid and 6 is not.
            const bool inside = p.neis[j] != 0 && (p.neis[j] & DT_EXT_LINK) == 0;
            if (inside && p.neis[j] > h.polyCount) return false;
        }
        dtPolyDetail d;
        std::memcpy(&d, detailAt + sizeof(dtPolyDetail) * static_cast<std::size_t>(i), sizeof d);
        // The bases are widened first, so one near the 32-bit limit cannot wrap round and pass.
        if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
            return false;
        // A detail triangle is four bytes: three corner indices and flags. Indices below the
        // polygon's vertex count mean its own vertices, the rest its detail vertices, so four and
        // two allow 0 to 5.
        for (std::size_t t = d.triBase; t < std::size_t{d.triBase} + d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (trisAt[t * 4 + static_cast<std::size_t>(k)] >= p.vertCount + d.vertCount) return false;
    }
    const unsigned char* bvAt = trisAt + detailTris;
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode n;
        std::memcpy(&n, bvAt + sizeof(dtBVNode) * static_cast<std::size_t>(i), sizeof n);
        // A leaf holds a polygon index; a negative value tells how many nodes to skip when a box
        // is missed.
        if (n.i >= h.polyCount || n.i < -h.bvNodeCount) return false;
    }
    return true;
}

bool NavLayerFile::Read(std::vector<NavTile>& tiles) const {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (ec) return false;  // none yet: the usual first start
    const std::string where = path_.string();
    // No larger than the grid's every layer could make, and a mesh tile of each (a mesh tile
    // spends far less than the 128 bytes a cell allowed here).
    const std::uintmax_t cells =
        static_cast<std::uintmax_t>(tileSize_) * static_cast<std::uintmax_t>(tileSize_);
    // Checked before the buffer is made, so a damaged file cannot demand huge memory. With 10 by
    // 10 cells, a layer and its mesh tile may take 131 * 100 = 13100 bytes besides their headers
    // and sizes.
    const std::uintmax_t largest =
        sizeof(Header) + static_cast<std::uintmax_t>(tw_) * static_cast<std::uintmax_t>(th_) *
                             (17 + kNavLayersPerTile * (8 + LayerHeaderSize() + (3 + 128) * cells));
    std::string bytes;
    if (size >= sizeof(Header) && size <= largest) {
        std::ifstream in(path_, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
    }
    Header h{};
    if (bytes.size() >= sizeof h) std::memcpy(&h, bytes.data(), sizeof h);
    const auto* payload = reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof h;
    Hash check;
    // An unfit size or a failed read has left bytes empty, which fails here. The length test comes
    // first, so the subtraction cannot go below zero.
    const bool whole = bytes.size() >= sizeof h && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
                       h.format == kFormat && h.payloadSize == bytes.size() - sizeof h;
    if (whole) check.Bytes(payload, h.payloadSize);
    if (!whole || check.value != h.payloadHash) {
        Debug::Log("navigation tiles " + where + " are damaged; the ground is built again");
        return false;
    }
    if (h.layerVersion != DT_TILECACHE_VERSION || h.key != key_ || h.tw != tw_ || h.th != th_) {
        Debug::Log("navigation tiles " + where + " are of other ground; the ground is built again");
        return false;
    }

    // Filled apart from the caller's vector, which stays unchanged unless every tile passes.
    std::vector<NavTile> read(static_cast<std::size_t>(tw_) * static_cast<std::size_t>(th_));
    Cursor c{payload, payload + h.payloadSize};
    for (std::size_t i = 0; i < read.size(); ++i) {
        NavTile& tile = read[i];
        std::uint8_t built = 0, layers = 0;
        // Tiles have to come row by row: on a grid 4 wide, index 6 must be tile (2, 1). Write
        // keeps the order it is given, so its caller must supply this one.
        if (!c.Take(tile.tx) || !c.Take(tile.ty) || !c.Take(built) || !c.Take(layers) ||
            tile.tx != static_cast<int>(i % static_cast<std::size_t>(tw_)) ||
            tile.ty != static_cast<int>(i / static_cast<std::size_t>(tw_)) || built > 1 ||
            layers > kNavLayersPerTile)
            return false;
        tile.built = built == 1;
        for (int l = 0; l < layers; ++l)
            if (!c.TakeBlock(tile.layers.emplace_back()) || !LayerFits(tile, tile.layers.back()))
                return false;
        std::uint8_t meshTiles = 0;
        if (!c.Take(meshTiles) || meshTiles > kNavLayersPerTile) return false;
        for (int m = 0; m < meshTiles; ++m)
            if (!c.TakeBlock(tile.meshTiles.emplace_back()) || !MeshTileFits(tile, tile.meshTiles.back()))
                return false;
    }
    if (c.at != c.end) return false;
    tiles = std::move(read);
    return true;
}

void NavLayerFile::Write(const std::vector<NavTile>& tiles) const {
    std::string payload;
    // The fields have the same widths and order as Read takes them. Each count is stored in one
    // byte, and Read rejects any above kNavLayersPerTile.
    for (const NavTile& tile : tiles) {
        Put(payload, static_cast<std::int32_t>(tile.tx));
        Put(payload, static_cast<std::int32_t>(tile.ty));
        Put(payload, static_cast<std::uint8_t>(tile.built ? 1 : 0));
        Put(payload, static_cast<std::uint8_t>(tile.layers.size()));
        for (const std::vector<unsigned char>& layer : tile.layers)
            PutBlock(payload, layer);
        Put(payload, static_cast<std::uint8_t>(tile.meshTiles.size()));
        for (const std::vector<unsigned char>& data : tile.meshTiles)
            PutBlock(payload, data);
    }
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.layerVersion = DT_TILECACHE_VERSION;
    h.key = key_;
    h.tw = tw_;
    h.th = th_;
    h.payloadSize = payload.size();
    Hash check;
    check.Bytes(payload.data(), payload.size());
    h.payloadHash = check.value;

    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    // Written aside and renamed over: a reader sees the old file or the new one, never half.
    fs::path aside = path_;
    // The process number keeps two runs that write at once from sharing one part file.
    aside += ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        // Flushing brings out write errors, and a file that never opened, while they can still
        // stop the rename. The end of the scope closes the file before it is renamed.
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(aside, path_, ec);
    if (ec) {
        fs::remove(aside, ec);
        Debug::LogOnce("navigation-tiles-unwritten", "navigation tiles could not be kept in " +
                                                         path_.parent_path().string() +
                                                         "; the next start builds the ground again");
    }
}

}  // namespace gp
