#pragma once
// Images rebuilt from gradient fields by the screened Poisson equation: one step solves, along
// every row and then every column, (1 + N lambda) u_k - lambda (u_k-1 + u_k+1) = f_k +
// lambda (g_k-1 - g_k), so the result stays near the image f and follows the differences g
// with the weight lambda. Chained steps with geometric weights work on regions that shrink
// towards the output, so a tile is rebuilt from a limited border around it. Beside it: the
// border a weight needs, the pipelines that merge two images' fields and rebuild the second,
// and one implicit step of diffusion with a weight per pixel. One-channel float tiles.

#include "lbase/gradient/lbGradients.h"

// One row-then-column step from I into the part of O that I and the pair's area cover.
lbError lbScreenedPoissonStep(lbTile* image, lbTile* dx, lbTile* dy, lbTile* out, float lambda);
// w_0 = total / (1 + r + ... + r^(n-1)), w_k = w_k-1 r; 513 for no array, n < 1 or r <= 0.
lbError lbGeometricWeights(int32_t n, float* weights, float total, float ratio);
// n chained steps of weights summing to `total` from I into O; 513 for n < 1 or r <= 0.
lbError lbReconstructFromGradients(lbTile* image, lbTile* dx, lbTile* dy, int32_t n, lbTile* out,
                                   float total, float ratio);
// 0 for a weight <= 0 (or NaN), else its integer part plus 1.
void lbRequiredBorder(int32_t* border, float weight);
int32_t lbGetRequiredBorder(int32_t* border, float weight);

// The merges of lbGradients.h, then B rebuilt from the merged field into O.
lbError lbCombineAndReconstruct(lbTile* a, lbTile* b, lbGradientMergeFunction merge, void* user,
                                int32_t n, lbTile* out, float total, float ratio);
lbError lbCombineAndReconstructGuided(lbTile* a, lbTile* b, lbTile* guide,
                                      lbGuidedGradientMergeFunction merge, void* user, int32_t n,
                                      float total, float ratio, lbTile* out);
lbError lbCombineAndReconstructBounded(lbTile* a, lbTile* b, int32_t n, lbTile* out, float lower,
                                       float upper, float opposite, float smallLimit, float total);
// Bounds 0.25 and 4, opposite factor 1, small limit 5, one step of weight 30.
lbError lbCombineAndReconstructDefault(lbTile* a, lbTile* b, lbTile* out);

// (1 + N w_k) u_k - w_k (u_k-1 + u_k+1) = f_k along rows, then columns, w from the weight
// image (which must cover I); 49 for tiles that are not float.
lbError lbWeightedDiffusionStep(lbTile* image, lbTile* weights, lbTile* out);
