#pragma once

#include "plugin/rinmoor/src/kernel/Rect.h"

// Cuts the filter rectangle into tiles of W x H pixels that read O pixels beyond their valid
// part on every side that does not lie on the filter rectangle's edge; the valid parts cover
// the rectangle once, row by row from the top.
class cSegmentation {
public:
    cSegmentation(Rect& filterRect, int W, int H, int O);
    virtual ~cSegmentation() = default;

    void SetTileProperties(int W, int H, int O);
    int TileWidth() const { return width; }
    int TileHeight() const { return height; }
    void Init();
    // False, with the rectangles unchanged, after the last tile.
    bool Continue();
    void GetContained(Rect& r) const { LUMO_STD::translateRect(r, contained); }
    void GetContained(LUMO_STD::cRect& r) const { r = contained; }
    void GetValid(Rect& r) const { LUMO_STD::translateRect(r, valid); }
    void GetValid(LUMO_STD::cRect& r) const { r = valid; }
    const LUMO_STD::cRect& Filter() const { return filter; }

private:
    void Columns();

    LUMO_STD::cRect filter;
    LUMO_STD::cRect contained;
    LUMO_STD::cRect valid;
    int width;
    int height;
    int overlap;
};
