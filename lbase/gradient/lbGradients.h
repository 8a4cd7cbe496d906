#pragma once
// Gradient fields of one-channel float images: the pair of forward-difference tiles (dx over
// (x, y, w - 1, h), dy over (x, y, w, h - 1)), and the merges of two images' fields into one,
// pixel by pixel through a function of the caller (optionally reading a guide image's pixel),
// or by the rule that keeps the second image's differences within bounds set by the first's.
// Tiles created here belong to the caller, who destroys them with lbDestroyTile.

#include "lbase/lbTypes.h"

// (user data, merged dx, merged dy, gxA, gyA, gxB, gyB)
typedef void (*lbGradientMergeFunction)(void* user, float* hx, float* hy, float gxA, float gyA,
                                        float gxB, float gyB);
// The same with the guide's pixel at the current position after the two results.
typedef void (*lbGuidedGradientMergeFunction)(void* user, float* hx, float* hy, const void* guide,
                                              float gxA, float gyA, float gxB, float gyB);

// 33 for samples other than 32-bit float, 34 for more or fewer than one channel.
lbError lbCreateGradientTiles(const lbTile* image, lbTile** dx, lbTile** dy);
// Fills a consistent pair with the image's forward differences; 515 for a pair that is not
// consistent or does not cover the image's differences.
lbError lbComputeGradients(lbTile* image, lbTile* dx, lbTile* dy);
bool lbIsGradientPair(const lbTile* dx, const lbTile* dy);

// The field of the common rectangle of A and B; B's differences are handed to the function
// with A's and replaced by what it writes (the results keep their last values between calls,
// 0 before the first). The last column's calls see horizontal differences of 0, the last
// row's vertical differences of 0.
lbError lbCombineGradients(lbTile* a, lbTile* b, lbGradientMergeFunction merge, void* user,
                           lbTile** dx, lbTile** dy);
// As above over A, B and the guide's common rectangle; the guide's format is not examined.
lbError lbCombineGradientsGuided(lbTile* a, lbTile* b, lbTile* guide,
                                 lbGuidedGradientMergeFunction merge, void* user, lbTile** dx,
                                 lbTile** dy);
// Per difference pair: of one sign, B's held between lower x A's and upper x A's; otherwise
// opposite x A's; where |A's| < smallLimit, never smaller in magnitude than A's.
lbError lbCombineGradientsBounded(lbTile* a, lbTile* b, lbTile** dx, lbTile** dy, float lower,
                                  float upper, float opposite, float smallLimit);
float lbBoundedGradient(float gA, float gB, float lower, float upper, float opposite,
                        float smallLimit);
