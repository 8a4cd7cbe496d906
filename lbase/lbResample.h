#pragma once
// Separable resampling of tiles and tile sets by any factor with one of four filters (box,
// triangle, Catmull-Rom, B-spline), widened when shrinking; and the rectangle arithmetic of a
// tiled pipeline: the source a destination rectangle needs, the destination a source region
// can produce, and a rectangle fitted to a longest side. Destination coordinate o has its
// centre at source position (o + 0.5) / scale.

#include <vector>

#include "lbase/lbTypes.h"

typedef float (*lbFilterFunction)(float t);

struct lbFilterEntry {
    lbFilterFunction function;
    float support;
};

enum : int32_t {
    LB_FILTER_BOX = 0,
    LB_FILTER_TRIANGLE = 1,
    LB_FILTER_CATMULL_ROM = 2,
    LB_FILTER_BSPLINE = 3,
    LB_FILTER_COUNT = 4
};

float lbBoxFilter(float t);
float lbTriangleFilter(float t);
float lbCatmullRomFilter(float t);
float lbBSplineFilter(float t);
extern const lbFilterEntry lbFilters[LB_FILTER_COUNT];

// The weights of one destination coordinate for the source coordinates first, first + 1, ...;
// none means the coordinate gets 0.
struct lbContribution {
    int32_t first = 0;
    std::vector<float> weights;
};

// Weights for the source coordinates lo to hi, normalised to sum 1 unless they sum to 0.
void lbComputeContributions(lbContribution* record, int32_t lo, int32_t hi,
                            const lbFilterEntry* filter, int32_t o, float scale);

// Both refuse differing channel layouts and scales that are not finite and positive (513),
// and layouts or sample-type pairs without a worker (4), before any pixel is touched.
lbError lbResampleTile(lbTile* source, int32_t filter, lbTile* destination, float scaleX,
                       float scaleY);
lbError lbResampleTileToTile(lbTile* source, int32_t filter, lbTile* destination);
// Fills every tile of the destination set.
lbError lbResampleTileSet(lbTileSet* source, int32_t filter, lbTileSet* destination, float scaleX,
                          float scaleY);

lbError lbResampleSourceRect(const lbRect* sourceImage, const lbRect* destination, int32_t filter,
                             lbRect* out, double scaleX, double scaleY);
lbError lbResampleDestRect(const lbRect* sourceImage, const lbRect* sourceRegion, lbRect* out,
                           double scaleX, double scaleY);
// The factor n / max(width, height) and the scaled rectangle, its longer side n.
float lbFitRectToSize(const lbRect* rect, int32_t n, lbRect* out);
