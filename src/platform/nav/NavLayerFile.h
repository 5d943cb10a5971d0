#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct rcConfig;

namespace gp {

// Height-field layers kept for a tile at the most (ground over ground, as under a bridge).
constexpr int kNavLayersPerTile = 4;

// One tile of a navigation build: where it lies in the grid, whether Recast could build it,
// its height-field layers as the tile cache takes them, and the navigation mesh tiles made from
// those layers before anything carved them, as the navigation mesh takes them (none until made).
struct NavTile {
    int tx = 0, ty = 0;
    bool built = false;
    std::vector<std::vector<unsigned char>> layers;
    std::vector<std::vector<unsigned char>> meshTiles;
};

// Bits of a polygon reference that number the tiles of a `tw` by `th` grid; the rest number
// the polygons of a tile.
unsigned int NavTileBits(int tw, int th);

// The tiles that a navigation build rasterized from a ground, kept in a file between runs, so
// that the next start on the same ground reads them instead of rasterizing it and making its
// mesh again. The file
// is named by a hash of everything the tiles come from (the ground's triangles and the build's
// settings) and holds that input's key, its grid and a checksum: a file for other ground, cut
// short or damaged is never taken, and the build then writes it again.
class NavLayerFile {
  public:
    // The file in `folder` for the tiles of this ground, cut into a `tw` by `th` grid by `cfg`
    // (the settings of one tile, its corner left out).
    NavLayerFile(const std::filesystem::path& folder, const rcConfig& cfg, int tw, int th,
                 const std::vector<float>& verts, const std::vector<int>& indices);

    const std::filesystem::path& path() const { return path_; }
    // The tiles, in the order the build makes them; false (and `tiles` untouched) when the file
    // is missing or not one of this ground's.
    bool Read(std::vector<NavTile>& tiles) const;
    // Replaces the file at once (another game may be reading it); a failure only costs the next
    // start its time.
    void Write(const std::vector<NavTile>& tiles) const;

  private:
    // What a layer must be for the tile cache to read it safely: its header and its size.
    bool LayerFits(const NavTile& tile, const std::vector<unsigned char>& layer) const;
    // What a mesh tile must be for the navigation mesh to take it safely: its header, its size,
    // and every index within the arrays it points into.
    bool MeshTileFits(const NavTile& tile, const std::vector<unsigned char>& data) const;

    std::filesystem::path path_;
    std::uint64_t key_ = 0;
    int tw_ = 0, th_ = 0, tileSize_ = 0;
};

}  // namespace gp
