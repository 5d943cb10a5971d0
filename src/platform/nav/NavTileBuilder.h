#pragma once

#include <memory>
#include <vector>

#include "platform/nav/NavLayerFile.h"

struct rcConfig;

namespace gp {

class NavMeshSurface;

// Makes the tile cache layers of a ground's tiles with Recast, by a surface's settings. Most
// tiles of a battle ground are open ground like their neighbours: a tile whose height field
// comes out as one already built takes that tile's layers at its own place instead of being
// filtered, eroded and layered again, and a tile that lies wholly within level triangles (a flat
// ground's inner tiles) has its height field worked out from one cell of them instead of being
// rasterized. Either way its layers are, byte for byte, those it gets built on its own.
class NavTileBuilder {
  public:
    // `verts` (x, y, z after each other) and `indices` are kept by reference.
    NavTileBuilder(const NavMeshSurface& surface, const std::vector<float>& verts,
                   const std::vector<int>& indices);
    ~NavTileBuilder();
    NavTileBuilder(const NavTileBuilder&) = delete;
    NavTileBuilder& operator=(const NavTileBuilder&) = delete;

    // The settings of one tile, its corner that of the whole grid.
    const rcConfig& config() const;
    int tilesWide() const;
    int tilesHigh() const;

    // Every tile, row by row.
    std::vector<NavTile> AllTiles();
    // One tile, built on its own.
    NavTile Tile(int tx, int ty);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gp
