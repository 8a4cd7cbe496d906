// Control-point weighting shared by creative sharpening and the selective blending: the
// process-wide distance table (filled exactly once, also when several threads make the
// first call together) and a point's weight at a pixel from its spatial distance and its
// colour distance in the working YCbCr space.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3CONTROLPOINTS_H
#define PLUGIN_KESWICK_ENGINE_KSW3CONTROLPOINTS_H

#include <cmath>
#include <cstdint>

#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

enum { ksw3_distanceTableSize = 20000 };

void ksw3_lookup_assertInitialized();
// Valid after ksw3_lookup_assertInitialized().
const float* ksw3_lookup_getDistanceTable();

// The table entry of a weighted distance: entry (d / 32768) + 1, the distance taken from
// the low 32 bits of its integer part as the product does; a NaN distance or one beyond
// the table takes the last entry, the table's tiny tail.
inline float ksw3_lookup_weight(const float* table, double distance) {
    if (!(distance >= 0.0) || distance >= 4294967296.0) {
        return table[ksw3_distanceTableSize - 1];
    }
    const uint32_t index = (uint32_t)(uint64_t)distance >> 15;
    return table[index + 1 < ksw3_distanceTableSize ? index + 1 : ksw3_distanceTableSize - 1];
}

// A point prepared for the pixel loops: its scaled position, spatial factor and colour.
struct ksw3_WeightedPoint {
    float x, y, spatial;
    float colourY, colourCb, colourCr;
};

// The spatial factor of a point of `size` on a W x H image filtered at `scale`, with the
// constant the caller's weighting uses (1.536e9 for creative sharpening).
inline float ksw3_spatialFactor(float constant, float size, int32_t width, int32_t height,
                                double scale) {
    float j = constant / ((600.0f * size + 5.0f) * ((float)(width + height) * (float)scale * 0.5f));
    if (size > 0.92f) {
        j *= std::fabs(1.0f - size) / 0.08f;
    }
    return j;
}

// Distance of pixel (x, y) of colour (luma, cb, cr) to the point, with the colour weights.
inline double ksw3_weightedDistance(const ksw3_WeightedPoint& p, int x, int y, float luma, float cb,
                                    float cr, double lumaWeight, double chromaWeight) {
    const float dx = (float)x - p.x, dy = (float)y - p.y;
    const double r = std::sqrt((double)(dx * dx + dy * dy));
    return ((p.spatial * r + lumaWeight * std::fabs(luma - p.colourY)) +
            chromaWeight * std::fabs(cb - p.colourCb)) +
           chromaWeight * std::fabs(cr - p.colourCr);
}

// The number of points a record's count stands for: 0 .. 64.
inline int ksw3_usablePointCount(int32_t count) {
    return count < 0 ? 0 : count > ksw3_maxPoints ? ksw3_maxPoints : count;
}

}  // namespace keswick

#endif
