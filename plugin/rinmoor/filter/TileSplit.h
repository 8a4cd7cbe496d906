#pragma once

#include <vector>

#include "classic/tile/lbTile.h"

// How a host tile is spread over worker threads: no part narrower or lower than
// 256 pixels unless the whole tile is, at most four parts on four or more
// processors, and tiles below 512 pixels both ways on the calling thread.
struct TileSplit {
    int columns;
    int rows;
};

TileSplit ChooseTileSplit(int processors, int width, int height);
// The parts row by row from the top, each row from the left; they cover the
// rectangle exactly.
std::vector<lbRect> SplitParts(const lbRect& rect, const TileSplit& split);
