#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace imaging {

// What the storage manager asks of a tile when it evicts redundant copies.
// Neither operation waits: a busy tile answers false.
class ImageTile {
public:
    virtual ~ImageTile() = default;

    // Drops the tile's storage of `storageType` when the tile holds the same
    // data in another kind; whether it did.
    virtual bool tryDiscardData(const lumo::text::FastString<char>& storageType) = 0;

    // Makes sure the tile holds its data in a CPU storage, reading GPU data back
    // when needed; false when the tile is busy or nothing could be read back.
    virtual bool tryReadBackToCpu() = 0;
};

}  // namespace imaging
}  // namespace lumo
