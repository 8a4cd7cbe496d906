#pragma once
// The recursive Gaussian blur of Young and van Vliet: four passes of one third-order causal
// recursion (rows forward and backward, columns forward and backward) at a cost per pixel that
// does not depend on sigma. Only destination pixels that the source covers are written;
// a source covering the destination grown by the border gives values from real pixels only.
// Sigma must be at least 0.5.

#include "lbase/lbTypes.h"

lbError lbGaussianBlurTile2TileYoungVanVliet(lbTile* source, lbTile* destination, double sigma);
lbError lbGaussianBlurTileSet2TileSetYoungVanVliet(lbTileSet* source, lbTileSet* destination,
                                                   double sigma);
lbError lbGaussianBlurGetRequiredBorderYoungVanVliet(int32_t* border, double sigma);

// The filter's coefficients: b1, b2 and b3 already divided by b0.
struct lbYoungVanVlietCoefficients {
    float B;
    float b1;
    float b2;
    float b3;
};
lbYoungVanVlietCoefficients lbYoungVanVlietCoefficientsFor(double sigma);
