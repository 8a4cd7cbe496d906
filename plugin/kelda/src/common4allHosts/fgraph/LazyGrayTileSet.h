#pragma once
// An exposure's 8-bit grey copy for the alignment, made on the first request (once, however
// many threads ask), after which the exposure itself is let go.

#include <cstdint>

#include "common/libs/stdlib/thread/Mutex.h"
#include "imaging/Image.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

class LazyGrayTileSet {
public:
    LazyGrayTileSet(const util::SharedPtr<imaging::Image>& exposure, uint64_t index)
        : _exposure(exposure), _index(index) {}

    // One channel of 8-bit samples in tiles of 1,024 pixels: about 255 (G / 65535)^(1/2.2) of
    // the green sample G of the exposure read as 16-bit RGB (other formats are converted).
    // Throws LBException; the record then stays unconverted and a later call tries again.
    lbwrap::TileSetPtr grayTiles();

    uint64_t index() const { return _index; }

private:
    util::SharedPtr<imaging::Image> _exposure;
    uint64_t _index;
    lbwrap::TileSetPtr _tiles;
    thread::Mutex _mutex;
};

// The grey sample of a 16-bit green value.
uint8_t grayFromGreen16(uint16_t green);

}  // namespace lumo::kelda
