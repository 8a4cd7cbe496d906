/*
 * Checks that the exposure merge filter and the merge kernel give identical samples. Three
 * synthetic exposures, half-size masks, a response and the default weight curves are built once;
 * the kernel merges them on whole-image tiles into a reference, then the filter merges the same
 * data under a series of tile sizes and thread counts. The filter takes its curves as images while
 * the kernel takes them as structures, so a change to one side's inputs has to be repeated on the
 * other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imaging/ImageSource.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMerge.h"
#include "plugin/kelda/src/common4allHosts/fgraph/DataProviderFilterR32F.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/tests/MergeTestImages.h"

namespace {

using namespace kelda_merge_test;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA32F;
using lumo::kelda::ExposureCombineFilter;
using lumo::kelda::ExposureCombineParameters;
using lumo::kelda::ExposureCombineParametersPtr;
namespace utils = lumo::kelda::KeldaFilteringUtils;
namespace lbwrap = lumo::lbwrap;

using Rgb32F = Flat<PfRGB32F>;
using R32F = Flat<PfR32F>;
using String = lumo::filtering::FilterData::String;

// The exposure factors are linear, two to the power of the exposure value: -2, 0 and 2 become
// 0.25, 1 and 4. The second size is the one the masks are made at, 128 x 96 for a 256 x 192 image.
ExposureCombineParametersPtr parameters(bool antiGhosting, float strength) {
    ExposureCombineParametersPtr p(new ExposureCombineParameters(
        Vec2i(kWidth, kHeight), Vec2i(kWidth / 2, kHeight / 2),
        {float(std::exp2(kEv[0])), float(std::exp2(kEv[1])), float(std::exp2(kEv[2]))}));
    p->_antiGhostingEnabled = antiGhosting;
    p->_antiGhostingStrength = strength;
    p->_outputFacility = 3;
    return p;
}

// A response of four rows: a gentle S-curve through the 16-bit levels, 0.18 in the middle.
R32F responseImage() {
    R32F response(65536, 4);
    for (int x = 0; x < 65536; ++x) {
        const double y = x / 65535.0;
        // Rises steadily from 0 at x = 0 to 0.36 at x = 65535, where the bracket is 0.8 + 0.2 = 1.
        const double v = 0.36 * (0.8 * y + 0.2 * y * y);
        for (int r = 0; r < 4; ++r) {
            // Rows 0, 1 and 2 are scaled by 0.9, 0.95 and 1; row 3 is the plain curve, the one
            // handed to the kernel below.
            response.at(x, r, 0) = float(v * (r == 3 ? 1.0 : 0.9 + 0.05 * r));
        }
    }
    return response;
}

// Smooth masks between 0.2 and 1 at half size, different per exposure.
R32F maskImage(int i) {
    R32F mask(kWidth / 2, kHeight / 2);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Each exposure shifts the sine by 0.05 * 17 = 0.85 radians, so a mix-up of masks
            // changes the merged result.
            mask.at(x, y, 0) = float(0.6 + 0.4 * std::sin(0.05 * (x + 17 * i) + 0.03 * y));
        }
    }
    return mask;
}

lbwrap::TilePtr wholeTile(const ImagePtr& image, lumo::imaging::RawPixelFormat format) {
    return lbwrap::wholeTile(lbwrap::createTileSetFromImage(image, format));
}

// The merge filter over every tiling and thread count gives, pixel for pixel, what the merge
// kernel gives on the same exposures, curves, weight curves and masks over the whole image.
TEST(MergeQuality, TheMergeFilterEqualsTheMergeKernelForEveryTiling) {
    const ExposureCombineParametersPtr p = parameters(true, 0.5f);
    std::vector<Rgb16> exposures;
    std::vector<R32F> masks;
    for (int i = 0; i < 3; ++i) {
        exposures.push_back(exposure(i, false));
        masks.push_back(maskImage(i));
    }
    const R32F response = responseImage();
    const auto weights = lumo::kelda::merge::createWeightSet(3);
    lumo::kelda::merge::fillDefaultWeights(weights.get());
    std::vector<float> weightTable;
    for (int i = 0; i < 3; ++i) {
        // Joins the curves end to end, level x of exposure i at i * 65536 + x, which is row i of
        // the 65536 x 3 image that the filter gets.
        weightTable.insert(weightTable.end(), weights->curves[i]->values,
                           weights->curves[i]->values + 65536);
    }

    // The kernel on whole-image tiles.
    Rgb32F expected(kWidth, kHeight);
    {
        std::vector<lbwrap::TilePtr> held;
        // Plain pointers, as the kernel takes them. The tiles belong to held, which has to live
        // until the merge call returns; when held grows, the owners move but the tiles stay put.
        std::vector<lbTile*> e, m;
        for (int i = 0; i < 3; ++i) {
            held.push_back(wholeTile(toImage(exposures[size_t(i)], 64), PfRGB16));
            e.push_back(held.back().get());
            held.push_back(wholeTile(toImage(masks[size_t(i)], 64), PfR32F));
            m.push_back(held.back().get());
        }
        lumo::kelda::hdrResponseCurves* raw = nullptr;
        lbwrap::check(lumo::kelda::hdrResponseCurvesCreate(&raw, 65536));
        // Takes over raw, so the curves are released however the block is left.
        const lumo::kelda::merge::ResponsePtr curves(raw);
        for (int x = 0; x < 65536; ++x) {
            curves->red[x] = curves->green[x] = curves->blue[x] = curves->lum[x] =
                response.at(x, 3, 0);
        }
        // The same factors as exp2 of kEv, written out; a change to kEv has to be made here too.
        const float factors[3] = {0.25f, 1.0f, 4.0f};
        const lbwrap::TilePtr out = lbwrap::createTile(lbwrap::Rect(0, 0, kWidth, kHeight),
                                                       LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
        lbwrap::check(lumo::kelda::hdrMergeExposures(factors, 3, 1, weights.get(), e.data(),
                                                     m.data(), curves.get(), {kWidth, kHeight},
                                                     {kWidth / 2, kHeight / 2}, out.get()));
        // Held while floatAt reads the tile. The samples are copied to expected, which outlives
        // this block and its tiles.
        lumo::kelda::merge::TileLock lock(out, LB_LOCKMODE_READ);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int k = 0; k < 3; ++k) {
                    expected.at(x, y, k) = lumo::kelda::merge::floatAt(*lock, x, y, k);
                }
            }
        }
    }

    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tileSize) {
        lumo::imaging::setPreferredCPUTileSize(tileSize);
        const SharedFilter merge = lumo::kelda::MergeFilter::create(p, true);
        {
            // The inner block gives up the write lock before the filter is evaluated.
            const auto writer = merge->writeLock();
            writer->setParameter(String("responseLength"), 65536.0f);
            for (int i = 0; i < 3; ++i) {
                writer->setParameter(utils::expEvParamName(uint64_t(i)), float(std::exp2(kEv[i])));
            }
        }
        // Inputs are told apart by position: 0 to 2 are the exposures, 3 to 5 the masks, 6 the
        // response, 7 the weight curves and 8 a half-size RGBA image.
        std::vector<ImagePtr> inputs;
        for (int i = 0; i < 3; ++i) {
            inputs.push_back(toImage(exposures[size_t(i)], tileSize.x));
        }
        for (int i = 0; i < 3; ++i) {
            // Masks keep 40-pixel tiles whatever the exposures use; 128 columns make three full
            // tiles and one of 8.
            inputs.push_back(toImage(masks[size_t(i)], 40));
        }
        inputs.push_back(toImage(response, 65536));
        inputs.push_back(utils::computeFilterResult(
            lumo::kelda::DataProviderFilterR32F::create(65536, 3, 65536, 3, weightTable.data()),
            std::vector<ImagePtr>{}));
        inputs.push_back(toImage(Flat<PfRGBA32F>(kWidth / 2, kHeight / 2), 64));
        const Rgb32F merged = toFlat<PfRGB32F>(utils::computeFilterResult(merge, inputs));
        // Exact equality of floats: a seam at a tile border or a dependence on thread order fails
        // here.
        EXPECT_EQ(merged.samples, expected.samples);
    });
    // The preference set in the loop would otherwise stay in force for tests that run afterwards.
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
}

}  // namespace
