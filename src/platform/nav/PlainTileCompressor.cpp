/*
 * Stands in for a compressor where Detour's tile cache wants one: both directions copy the bytes
 * unchanged, so the compressed size equals the plain size.
 */
#include "platform/nav/PlainTileCompressor.h"

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>

namespace gp {

namespace {

struct PlainCompressor : dtTileCacheCompressor {
    // Detour allocates room for the packed layer by this bound; a copy never grows, so the input's
    // size is enough.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxSize, int* compressedSize) override {
        // Checked before the copy: on failure neither the buffer nor the size is written, here and
        // in decompress.
        if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

}  // namespace

dtTileCacheCompressor& PlainTileCompressor() {
    static PlainCompressor compressor;
    return compressor;
}

}  // namespace gp
