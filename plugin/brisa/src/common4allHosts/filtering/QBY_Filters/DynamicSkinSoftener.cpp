/*
 * Smooths skin by splitting each pixel into bands between successive blurs, shrinking the bands
 * and adding them up again. The graph class feeds three blurred copies to the per-pixel stage,
 * whose mapRows() first rates how close the pixel is to the skin colour and then scales the
 * damping by that rating. No tables are prepared; all settings arrive through the kernel.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DynamicSkinSoftener.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace dynamicskinsoftener {

namespace {

// From this reach on the whole image counts as skin.
constexpr int32_t kEverywhere = 95;

}  // namespace

// With s = 10, a difference of 10 shrinks to 2 while 100 still gives 85, since the arctangent
// levels off and takes away at most about 1.57 * s. s must not be 0; the callers add 1 to ensure
// that.
int32_t softened(int32_t d, int32_t s) {
    return int32_t(d - s * std::atan(double(d) / s));
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t small = kernel[0] / 3;
    const int32_t medium = kernel[1] / 3;
    const int32_t large = kernel[2] / 3;
    const int32_t reach = kernel[3];
    // The added 20 keeps the divisor above zero at reach 0 and leaves some tolerance there.
    const int32_t d = reach + 20;
    const int32_t tR = kernel[4];
    const int32_t tAvg = (kernel[4] + kernel[5] + kernel[6]) / 3;
    const int32_t dRG = kernel[5] - tR;
    const int32_t dRB = kernel[6] - tR;
    const int32_t* b2 = rows.source(1);
    const int32_t* b5 = rows.source(2);
    const int32_t* b8 = rows.source(3);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* two = b2 + 3 * i;
        const int32_t* five = b5 + 3 * i;
        const int32_t* eight = b8 + 3 * i;
        int32_t x = 100;
        if (reach < kEverywhere) {
            // Dividing the sum by 24 averages the three channels and scales by 1/8, to the 8-bit
            // steps of the skin colour. The lightly blurred copy is used so that fine grain does
            // not disturb the rating.
            const int32_t lum = (two[0] + two[1] + two[2]) / 24;
            const int32_t c1 = (two[0] - two[1]) / 8 + dRG;
            const int32_t c2 = (two[0] - two[2]) / 8 + dRB;
            // Differences in colour count double against brightness, so shaded skin is still
            // recognised.
            const int32_t dist = std::abs(lum - tAvg) + 2 * std::abs(c1) + 2 * std::abs(c2);
            // At reach 25 the divisor is 45: x stays at 100 up to a distance of 23 and falls to 0
            // at 135.
            x = std::clamp(120 - dist * 40 / d, 0, 100);
        }
        // The fine band is scaled down evenly. A kernel value of 40 gives small = 13 and keeps 87
        // percent on full skin; the maximum of 200 still keeps 34.
        const int32_t keep = 100 - x * small / 100;
        const int32_t sM = x * medium / 20 + 1;
        const int32_t sL = x * large / 20 + 1;
        for (int c = 0; c < 3; ++c) {
            // Without damping the terms would add up to the original pixel, as each blur is
            // subtracted once and added once. The coarsest blur passes unchanged, so broad shading
            // survives.
            p[c] = (p[c] - two[c]) * keep / 100 + eight[c] + softened(two[c] - five[c], sM) +
                   softened(five[c] - eight[c], sL);
        }
    }
}

}  // namespace dynamicskinsoftener

DynamicSkinSoftenerFilterBaseCPU::DynamicSkinSoftenerFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // The order fixes the numbers 1, 2 and 3 by which mapRows() fetches the blurs.
    addToneSource("blurred2_Image");
    addToneSource("blurred5_Image");
    addToneSource("blurred8_Image");
    const ParameterSpec table[] = {{"advancedColor_Red", 200.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green", 140.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue", 100.0f / 255.0f, 0.0f, 1.0f},
                                   {"colorReach", 0.25f, 0.0f, 1.0f},
                                   {"details_small", 0.2f, 0.0f, 1.0f},
                                   {"details_medium", 0.1f, 0.0f, 1.0f},
                                   {"details_large", 0.05f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKernelParameters({{String("details_small"), 200.0f},
                         {String("details_medium"), 200.0f},
                         {String("details_large"), 200.0f},
                         String("colorReach"),
                         {String("advancedColor_Red"), 255.0f},
                         {String("advancedColor_Green"), 255.0f},
                         {String("advancedColor_Blue"), 255.0f}});
}

ColourEffectData* DynamicSkinSoftenerFilterBaseCPU::createData(const std::vector<int32_t>&) const {
    return new dynamicskinsoftener::QBYPreprocessData();
}

// The blur sizes are given as fractions of kReferenceDiagonal, and their names must match the
// sources added by the per-pixel stage.
DynamicSkinSoftenerFilterCPU::DynamicSkinSoftenerFilterCPU(bool cacheTiles)
    : BlurStagesFilterCPU(new DynamicSkinSoftenerFilterBaseCPU(cacheTiles),
                          {{"blurred2_Image", 2.0f / kReferenceDiagonal},
                           {"blurred5_Image", 5.0f / kReferenceDiagonal},
                           {"blurred8_Image", 8.0f / kReferenceDiagonal}},
                          {"originalWidth", "originalHeight", "advancedColor_Red",
                           "advancedColor_Green", "advancedColor_Blue", "details_small",
                           "details_medium", "details_large", "colorReach"}) {}

}  // namespace pluginfilter
}  // namespace lumo
