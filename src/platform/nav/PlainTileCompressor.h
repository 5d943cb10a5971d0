#pragma once

struct dtTileCacheCompressor;

namespace gp {

// Tile cache layers are kept as they are built: memory is no concern at a battle ground's size,
// and rebuilding a carved tile then costs no decompression. The one instance, which keeps nothing.
dtTileCacheCompressor& PlainTileCompressor();

}  // namespace gp
