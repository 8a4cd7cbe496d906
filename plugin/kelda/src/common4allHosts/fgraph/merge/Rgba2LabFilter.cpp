/*
 * Converts pixels between linear RGB and the opponent form, in the direction given by rgb2lab. The
 * kernel reads the flag and builds the forward matrix once per tile, then handles each pixel on
 * its own. Forward goes through XYZ and xyzToOpponent; backward undoes those steps in reverse
 * order with cube and the fixed matrix kXyzToRgb.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/Rgba2LabFilter.h"

#include <algorithm>
#include <limits>

#include "filtering/TypedTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/ColourSpaces.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/OpponentColour.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

namespace {

// The inverse of the forward matrix, to six decimals.
const Matrix3f kXyzToRgb = {{3.146252f, -1.666124f, -0.480127f, -0.995535f, 1.955764f, 0.039772f,
                             0.063598f, -0.214597f, 1.150999f}};

// Undoes the cube root. Zero and negative inputs are raised to the smallest normal float, whose
// cube underflows to 0, so no negative XYZ comes out.
float cube(float v) {
    const float m = std::max(v, std::numeric_limits<float>::min());
    return m * m * m;
}

struct Rgba2LabKernel : filtering::FixedFormatKernel<imaging::PfRGB32F> {
    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        const bool forward = merge::whole(*tile.data, "rgb2lab") != 0;
        const Matrix3f toXyz = rgbToXyzMatrixWhiteE(colourSpaceDef(kColourSpaceSRGB));
        merge::mapRows<PF, PF>(tile, [&](const float* p, float* q, int32_t width) {
            for (int32_t x = 0; x < 3 * width; x += 3) {
                if (forward) {
                    float xyz[3];
                    toXyz.apply(p + x, xyz);
                    xyzToOpponent(xyz, q + x);
                    checkOpponent(q + x);
                } else {
                    // Solves the forward formulas for the cube roots: a = 5 (x - L) gives x = L +
                    // a / 5, and b = 2 (L - z) gives z = L - b / 2. White (1, 0, 0) gives XYZ (1,
                    // 1, 1), and each matrix row sums to about 1, so RGB is white again.
                    const float xyz[3] = {cube(p[x] + p[x + 1] / 5.0f), cube(p[x]),
                                          cube(p[x] - p[x + 2] / 2.0f)};
                    kXyzToRgb.apply(xyz, q + x);
                }
            }
        });
    }
};

}  // namespace

Rgba2LabFilter::Rgba2LabFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    // The default of 0 means backward; callers who want the opponent form must set it.
    merge::addScalar(*this, "rgb2lab", 0, 0, 1, true);
}

filtering::SharedFilter Rgba2LabFilter::create(bool cacheTiles) {
    return makeSharedFilter(new Rgba2LabFilter(cacheTiles));
}

filtering::ImagePtr Rgba2LabFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    return merge::createTaskImage<merge::PerPixelSource<Rgba2LabKernel>>(*this, sources, {0, 0},
                                                                         imaging::PfRGB32F);
}

}  // namespace lumo::kelda
