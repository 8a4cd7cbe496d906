#pragma once

#include "lbase/lbTypes.h"

// A new interleaved RGB tile over `rect` holding the pixels of `source` (a three-channel tile
// set inside the image), each position outside the source taking the nearest source pixel.
// The blurs of single tiles read their margin from it, so that the image's edges are repeated
// as far as a blur reaches. Destroyed with lbDestroyTile.
lbError createEdgeExtendedTile(lbTileSet* source, const lbRect& rect, lbTile** out);
