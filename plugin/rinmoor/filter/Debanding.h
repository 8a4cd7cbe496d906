// Removal of horizontal or vertical banding from the host's samples before they are
// converted into the engine's working space: a strong mean along the bands, a gentler
// one across them, and a correction of at most strength / 15000 of full scale towards
// their difference.
#pragma once

#include "classic/tile/lbTile.h"

enum { RINMOOR2_DEBAND_HORIZONTAL = 4, RINMOOR2_DEBAND_VERTICAL = 8 };

// Writes the debanded samples of `rect` into the destination's tile; 32 for images
// that are not one tile. Flags 0 copy (or leave alone when both are one image).
lbError rinmoor2_debanding(const lbImage* source, lbImage* destination, const lbRect* rect,
                           int scaleDenominator, int flags, int strength);
lbError rinmoor2_getRequiredDebandingRect(const lbRect* in, lbRect* out, int scaleDenominator,
                                          int flags);

// The steps of a debanding call.
void InitDebandingTileData(const lbTile* source, lbTile* extended);
lbError BoxFilter(const lbTile* source, lbTile* destination, int direction, int length);
lbError Debanding(const lbTile* source, const lbTile* firstAverage, lbTile* secondAverage,
                  int strength);
lbError CopyFloatTile2PS16Tile(const lbTile* floatTile, const lbRect* rect, lbTile* tile16);

double limit01(double x);
double limit(double x, double low, double high);
