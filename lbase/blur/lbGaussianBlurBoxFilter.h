#pragma once
// The Gaussian blur approximated by three box filters of the same size, each taken in constant
// time per pixel from a double-precision integral image, and its building blocks. Float images
// of one or three channels; integral images are doubles with the same channel count. Long
// operations poll a cancel call-back at rows whose y is a multiple of 256.

#include "lbase/lbTypes.h"

typedef bool (*lbCancelCallback)(void* context);

lbError lbGaussianBlurGetRequiredBorderBoxFilter(int32_t* border, double sigma);

// Blurs the pixels of image inside rect in place; work is a double tile set made by
// lbCreateIntegralImageTileSet over at least the image's rectangle.
lbError lbGaussianBlurTileSetBoxFilter(const lbRect* rect, lbTileSet* image, lbTileSet* work,
                                       lbCancelCallback cancel, void* context, double sigma);

lbError lbCreateIntegralImageTile(const lbTile* model, lbTile** out);
lbError lbCreateIntegralImageTileSet(const lbTileSet* model, int32_t tileWidth, int32_t tileHeight,
                                     lbTileSet** out);

// S(x, y) = the sum of the source over Q.x..x and Q.y..y, for the positions of Q, the integral
// image's rectangle inside the source's.
lbError lbIntegralImageTile2Tile(lbTile* source, lbTile* integral, lbCancelCallback cancel,
                                 void* context);
lbError lbIntegralImageTileSet2Tile(lbTileSet* source, lbTile* integral, lbCancelCallback cancel,
                                    void* context);
lbError lbIntegralImageTileSet2TileSet(lbTileSet* source, lbTileSet* integral,
                                       lbCancelCallback cancel, void* context);

// The mean of the box of half-widths a and b around every destination pixel, clipped to the
// region the integral image was built over (its rectangle here; `region` in the last form).
lbError lbBoxMeanTile2Tile(lbTile* integral, int32_t a, int32_t b, lbTile* destination,
                           lbCancelCallback cancel, void* context);
lbError lbBoxMeanTile2TileSet(lbTile* integral, int32_t a, int32_t b, lbTileSet* destination,
                              lbCancelCallback cancel, void* context);
lbError lbBoxMeanTileSet2Tile(lbTileSet* integral, int32_t a, int32_t b, lbTile* destination,
                              lbCancelCallback cancel, void* context);
lbError lbBoxMeanTileSet2TileSet(lbTileSet* integral, int32_t a, int32_t b, lbTileSet* destination,
                                 lbCancelCallback cancel, void* context);
lbError lbBoxMeanTileSet2TileSet(lbTileSet* integral, const lbRect* region, int32_t a, int32_t b,
                                 lbTileSet* destination, lbCancelCallback cancel, void* context);
