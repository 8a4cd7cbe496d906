#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

// What storages and the storage manager ask of the tile they serve when they
// give up redundant copies.
// Neither operation waits: a busy tile answers false.
class ImageTile {
public:
    virtual ~ImageTile() = default;

    // The format the tile's consumers ask for.
    virtual RawPixelFormat pixelFormat() const = 0;

    // Drops the tile's storage of `storageType` when the tile holds the same
    // data in another kind; whether it did.
    virtual bool tryDiscardData(const lumo::text::FastString<char>& storageType) = 0;

    // Makes sure the tile holds its data in a CPU storage, reading GPU data back
    // when needed; false when the tile is busy or nothing could be read back.
    virtual bool tryReadBackToCpu() = 0;
};

}  // namespace imaging
}  // namespace lumo
