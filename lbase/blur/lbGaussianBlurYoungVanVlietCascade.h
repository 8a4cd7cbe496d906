#pragma once
// Very large Gaussian blurs as a cascade of recursive blurs whose sigmas grow geometrically
// from b to c; variances add, so the steps act as one blur of sigma a. Intermediate results live
// in one temporary tile set; only the last step writes the destination. A cascade has at most
// 101 steps.

#include "lbase/lbTypes.h"

enum : uint64_t { LB_CASCADE_MAX_STEPS = 101 };

lbError lbGaussianBlurGetStepCountYoungVanVlietCascade(uint64_t* count, double a, double b,
                                                       double c);
lbError lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(uint64_t count, int32_t* border,
                                                            double a, double b, double c);
lbError lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(lbTileSet* source, uint64_t count,
                                                          lbTileSet* destination, double a,
                                                          double b, double c);

// The cumulative borders of the steps (border of step k and all after it), as the cascade
// computes them; `borders` holds `count` entries.
lbError lbGaussianBlurCascadeBorders(uint64_t count, double a, double b, double c,
                                     int32_t* borders);
