/*
 * Turns the merged RGB image into the form chosen by outputFacility, with a gain of
 * 2^exposureValue for facilities 0 to 2. The constructor declares the source and the three
 * parameters, createResultImage sets up a three-channel float result, and ColourConversionKernel
 * fills it tile by tile. The kernel reads the parameters and picks its matrix once per tile, which
 * leaves only the switch on the facility to do per pixel. Nothing is clipped at 1, so values above
 * white stay in the result.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergedImageColorConversionFilter.h"

#include <cmath>

#include "filtering/TypedTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/ColourSpaces.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/OpponentColour.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

namespace {

// Negative values take the linear branch, so pow never gets a negative base. The two pieces meet
// near 0.04045 (12.92 * 0.0031308), and 1 maps to 1.055 - 0.055 = 1.
float encodeSrgb(float c) {
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 0.41666666f) - 0.055f;
}

// Facilities 0 and 1 go to the primaries of space 0, so a working space of 0 needs no change. The
// others get the matrix to XYZ, though only facility 4 applies it.
Matrix3f conversionMatrix(int32_t facility, int32_t space) {
    if (space < 0 || space > 2) {
        LUMO_FAIL("0");
        return Matrix3f::identity();
    }
    if (facility == 0 || facility == 1) {
        return space == 0 ? Matrix3f::identity()
                          : rgbToRgbMatrix(colourSpaceDef(space), colourSpaceDef(0));
    }
    return rgbToXyzMatrixWhiteE(colourSpaceDef(space));
}

struct ColourConversionKernel : filtering::FixedFormatKernel<imaging::PfRGB32F> {
    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        // Each step of 1 doubles the value: an exposureValue of 2 gives k = 4, and -1 gives 0.5.
        const float k = std::exp2(merge::scalar(*tile.data, "exposureValue"));
        const int32_t facility = merge::whole(*tile.data, "outputFacility");
        const Matrix3f m =
            conversionMatrix(facility, merge::whole(*tile.data, "workingColorSpace"));
        merge::mapRows<PF, PF>(tile, [&](const float* p, float* q, int32_t width) {
            for (int32_t x = 0; x < 3 * width; x += 3) {
                const float gained[3] = {k * p[x], k * p[x + 1], k * p[x + 2]};
                switch (facility) {
                    case 0:
                        m.apply(gained, q + x);
                        for (int32_t c = 0; c < 3; ++c) {
                            q[x + c] = encodeSrgb(q[x + c]);
                        }
                        break;
                    case 1:
                        m.apply(gained, q + x);
                        break;
                    case 2:
                        std::copy(gained, gained + 3, q + x);
                        break;
                    // Starts from p and not from gained, so exposureValue has no effect on this
                    // form.
                    case 4: {
                        float xyz[3];
                        m.apply(p + x, xyz);
                        xyzToOpponent(xyz, q + x);
                        checkOpponent(q + x);
                        break;
                    }
                    // Facility 3 ends up here, without gain or matrix.
                    default:
                        std::copy(p + x, p + x + 3, q + x);
                        break;
                }
            }
        });
    }
};

}  // namespace

MergedImageColorConversionFilter::MergedImageColorConversionFilter(bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    addSource(String("mergedImage"));
    merge::addScalar(*this, "exposureValue", 0, -16, 16, false);
    merge::addScalar(*this, "workingColorSpace", 2, 0, 2, true);
    merge::addScalar(*this, "outputFacility", 1, 0, 4, true);
}

filtering::SharedFilter MergedImageColorConversionFilter::create(bool cacheTiles) {
    return makeSharedFilter(new MergedImageColorConversionFilter(cacheTiles));
}

filtering::ImagePtr MergedImageColorConversionFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    return merge::createTaskImage<merge::PerPixelSource<ColourConversionKernel>>(
        *this, sources, {0, 0}, imaging::PfRGB32F);
}

}  // namespace lumo::kelda
