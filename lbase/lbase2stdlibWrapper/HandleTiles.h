#pragma once
// Framework tiles as lbase tiles whose memory call-backs fetch the framework buffer of the
// tile's format at the first lock and let it go at the last unlock (handle tiles), and grids of
// them as tile sets.

#include "common/libs/stdlib/container/Array2D.h"
#include "imaging/ImageTile.h"
#include "lbase/lbase2stdlibWrapper/WrapFormats.h"

namespace lumo::lbwrap {

// The user data of a handle tile. The buffer's row stride and size are fixed when the tile is
// made; a lock that fetches a buffer of another shape fails instead of handing it out.
struct TileHandle {
    RawPixelFormat format = RawPixelFormat(0);
    int32_t lockCount = 0;
    int32_t rowStride = 0;
    int32_t width = 0;
    int32_t height = 0;
    util::SharedPtr<const imaging::ImageTile> srcr;
    BufferSlots<ConstPtr> readSlots;
    util::SharedPtr<imaging::ImageTile> srcw;
    BufferSlots<MutablePtr> writeSlots;
};

// Format 0 stands for the framework tile's own format. Destroyed with lbDestroyTile.
lbError createTile(const util::SharedPtr<const imaging::ImageTile>& tile, lbTile** out, int32_t x,
                   int32_t y, RawPixelFormat format);
lbError createTile(const util::SharedPtr<imaging::ImageTile>& tile, lbTile** out, int32_t x,
                   int32_t y, RawPixelFormat format);

// A set of handle tiles over the grid with its top-left corner at (x, y); every tile but those
// of the last column and row must have the first tile's size (64 otherwise).
lbError createTileSet(const container::Array2D<util::SharedPtr<const imaging::ImageTile>>& tiles,
                      lbTileSet** out, int32_t x, int32_t y, RawPixelFormat format);
lbError createTileSet(const container::Array2D<util::SharedPtr<imaging::ImageTile>>& tiles,
                      lbTileSet** out, int32_t x, int32_t y, RawPixelFormat format);

lbError allocateCallback(uint64_t size, void* userArg, void** handle, uint64_t rowAlignment);
lbError releaseCallback(void* handle);
lbError lockCallback(void* handle, int32_t mode, void** memory);
lbError unlockCallback(void* handle);

}  // namespace lumo::lbwrap
