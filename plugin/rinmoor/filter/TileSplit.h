#pragma once

#include <vector>

#include "classic/tile/lbTile.h"

// How a host tile is cut into parts for the thread pool: into equal columns and
// rows of at most kPartSide pixels, whatever the number of processors. Small parts
// keep the working tiles of the parts that run at once small (a part's wavelet
// levels take about 80 bytes a pixel over the part and its margins) and give the
// pool enough parts to share out; the margins each part recomputes cost less than
// the caches gain. The output does not depend on the split.
struct TileSplit {
    int columns;
    int rows;
};

inline constexpr int kPartSide = 160;

TileSplit ChooseTileSplit(int width, int height);
// The parts row by row from the top, each row from the left; they cover the
// rectangle exactly.
std::vector<lbRect> SplitParts(const lbRect& rect, const TileSplit& split);
