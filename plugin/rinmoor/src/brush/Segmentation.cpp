/*
 * Splits a rectangle into tiles, row by row from the top left. The valid rectangles adjoin without
 * overlapping; the contained ones add the overlap on inner sides. Init sets the first tile and
 * must run before Continue, which moves on until it returns false.
 */
#include "plugin/rinmoor/src/brush/Segmentation.h"

cSegmentation::cSegmentation(Rect& filterRect, int W, int H, int O)
    : width(W), height(H), overlap(O) {
    LUMO_STD::translateRect(filter, filterRect);
}

void cSegmentation::SetTileProperties(int W, int H, int O) {
    width = W;
    height = H;
    overlap = O;
}

// The first tile of a row, horizontally.
void cSegmentation::Columns() {
    contained.left = valid.left = filter.left;
    // A remainder no wider than the overlap joins the tile: with width 100 and overlap 10, 105
    // columns make one tile.
    if (filter.right - filter.left > width + overlap) {
        valid.right = static_cast<short>(filter.left + width);
        contained.right = static_cast<short>(filter.left + width + overlap);
    } else {
        valid.right = contained.right = filter.right;
    }
}

void cSegmentation::Init() {
    contained.top = valid.top = filter.top;
    if (filter.bottom - filter.top > height + overlap) {
        valid.bottom = static_cast<short>(filter.top + height);
        contained.bottom = static_cast<short>(filter.top + height + overlap);
    } else {
        valid.bottom = contained.bottom = filter.bottom;
    }
    Columns();
}

bool cSegmentation::Continue() {
    if (contained.right < filter.right) {
        // Uses the old valid.right, so it comes before the update. For 250 columns, valid runs
        // 0-100, 100-200, 200-250 and contained 0-110, 90-210, 190-250.
        contained.left = static_cast<short>(valid.right - overlap);
        valid.left = valid.right;
        if (valid.left + width + overlap < filter.right) {
            valid.right = static_cast<short>(valid.left + width);
            contained.right = static_cast<short>(valid.right + overlap);
        } else {
            valid.right = contained.right = filter.right;
        }
        return true;
    }
    if (contained.bottom >= filter.bottom) {
        return false;
    }
    // The row is finished, so the columns start again at the left edge.
    Columns();
    contained.top = static_cast<short>(valid.bottom - overlap);
    valid.top = valid.bottom;
    if (valid.top + height + overlap < filter.bottom) {
        valid.bottom = static_cast<short>(valid.top + height);
        contained.bottom = static_cast<short>(valid.bottom + overlap);
    } else {
        valid.bottom = contained.bottom = filter.bottom;
    }
    return true;
}
