/*
 * Checks the blending of an image with its processed version under the control of points, each
 * with a place, a colour and a strength. The set-up filter writes the points as rows of a small
 * float image, and the CPU kernel reads as many rows as its handle count says and mixes the two
 * pictures by the weighted strengths. Kernel results are compared with a separate reference
 * calculation, while the set-up rows are compared value by value. The last tests cover the
 * combined filter, which passes the processed image through while there is nothing to blend, and
 * the switching filter around it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/TileSize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointParameterSetupFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ControlPointReference.h"

namespace lumo {
namespace brisa {
namespace cpref {
namespace blend {

using lumo::filtering::Filter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;

// Neither side is a multiple of the tile sizes 8 and 16 used below, so the last tiles in both
// directions are partial.
constexpr int kW = 37;
constexpr int kH = 23;

// None, inactive, active at 0.5, a NaN activation (active), colour alone, a NaN strength
// (counts as 0), inked (weighted like any other here), strengths at both ends.
std::vector<std::vector<Point>> pointSets() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Point a = pointAt(5, 7, 0.2, kW, kH, 0.6, 0.5, 0.4);
    a.strength = 1.0;
    a.inked = 1.0f;
    Point b = pointAt(30, 15, 0.05, kW, kH, 0.3, 0.8, 0.2);
    b.strength = 0.25;
    b.activated = 0.5f;
    // Sits in the middle of the image at full strength, so it would show clearly if an inactive
    // point were counted.
    Point off = pointAt(18, 11, 0.5, kW, kH, 0.5, 0.5, 0.5);
    off.activated = 0.0f;
    off.strength = 1.0;
    Point colourOnly = pointAt(0, 0, 1.0, kW, kH, 0.9, 0.1, 0.5);
    colourOnly.activated = nan;
    colourOnly.strength = 0.75;
    Point broken = pointAt(20, 3, 0.95, kW, kH, 0.2, 0.2, 0.2);
    broken.strength = nan;
    // In the last set the inactive point stands between active ones, so a reader that stops at the
    // first inactive row, or fails to skip it, gives a different picture.
    return {{}, {off}, {a}, {a, b}, {a, off, b, colourOnly, broken}};
}

template <RawPixelFormat PF>
Flat<PF> processedOf(int w, int h) {
    Flat<PF> flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                // Gives 17 levels from 0 to 1 inclusive, different per channel: at (1, 0) the
                // first channel is 5 / 16 and the second 12 / 16.
                flat.at(x, y, c) = fromUnit<PF>(((x * 5 + y * 3 + c * 7) % 17) / 16.0);
            }
        }
    }
    return flat;
}

// The count tells the kernel how many rows of the parameter image to read, so it must match the
// points written there.
SharedFilter blendKernel(const Vec2i& tile, size_t count, float baseFill) {
    const SharedFilter kernel = withTileSize<ControlPointCpuFilter>(tile, false);
    kernel->writeLock()->setParameter(String("handleCount"), float(count));
    kernel->writeLock()->setParameter(String("baseFill"), baseFill);
    return kernel;
}

// The blend of IN inputs, written as OUT, against the reference within a step of OUT.
template <RawPixelFormat IN, RawPixelFormat OUT>
void expectBlend(const std::vector<Point>& points, float baseFill) {
    const Flat<IN> input = pattern<IN>(kW, kH);
    const Flat<IN> processed = processedOf<IN>(kW, kH);
    // The order is fixed: the image, its processed version, the picture the colours are compared
    // with, and the points. The third stays 16-bit RGB whatever IN is, and the reference is given
    // the same one.
    const std::vector<ImagePtr> sources = {toImage<IN>(input, 13), toImage<IN>(processed, 11),
                                           toImage<PfRGB16>(pattern<PfRGB16>(kW, kH), 16),
                                           sorrel::cptest::parameterImage(points)};
    const auto make = [&](const Vec2i& tile) { return blendKernel(tile, points.size(), baseFill); };
    EXPECT_EQ(make(Vec2i(8, 8))->readLock()->createResultImage(sources)->pixelFormat(), OUT);
    expectResultMatches<OUT>(
        make, sources, Vec2i(kW, kH),
        blendReference(input, processed, pattern<PfRGB16>(kW, kH), points, baseFill),
        {tolerance<OUT>()});
    // The reference allows a small tolerance, but different tilings of the kernel must agree
    // exactly.
    expectSameOverTilings<OUT>(make, sources);
}

TEST(ControlPointCpuFilter, BlendsByTheWeightedStrengthsInTheFormatItWrites) {
    // The base fill is the share of the processed image where no point has weight: 1 shows it
    // fully, 0.3 mixes in 30 percent.
    for (const float baseFill : {1.0f, 0.3f}) {
        for (const std::vector<Point>& points : pointSets()) {
            SCOPED_TRACE(::testing::Message() << points.size() << " points, base " << baseFill);
            expectBlend<PfRGB8, PfRGB8>(points, baseFill);
            expectBlend<PfRGB16, PfRGB16>(points, baseFill);
            // Other formats are read converted and declared as the 16-bit RGB written.
            expectBlend<PfRGBA8, PfRGB16>(points, baseFill);
            expectBlend<PfRGBA16F, PfRGB16>(points, baseFill);
        }
    }
}

TEST(ControlPointCpuFilter, AtAPointOnItsOwnColourTheWeightIsTheOffsets) {
    // Diameter 0.2 at its own colour and centre: S = offset = 5, w = 0.008.
    const Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    // Taking the point's colour from the photo at the point's own pixel makes the colour
    // difference zero there. With no distance either, only the offset is left in S, and 0.008 is 1
    // / (5 * 5 * 5).
    const auto unit = [&](int c) { return unitOf<PfRGB16>(photo.at(10, 10, c)); };
    Point p = pointAt(10, 10, 0.2, kW, kH, unit(0), unit(1), unit(2));
    p.strength = 1.0;
    const double b = 0.3;
    const SharedFilter kernel = blendKernel(Vec2i(16, 16), 1, float(b));
    const Flat<PfRGB16> processed = processedOf<PfRGB16>(kW, kH);
    const Flat<PfRGB16> out =
        toFlat<PfRGB16>(lumo::filtering::computeImage(kernel->readLock()->createResultImage(
            {toImage<PfRGB16>(photo, 16), toImage<PfRGB16>(processed, 16),
             toImage<PfRGB16>(photo, 16), sorrel::cptest::parameterImage({p})})));
    // A weighted mean: the point brings strength 1 with weight 0.008, and the base brings b with
    // weight kBase. The result lies between 0.3 and 1, and is the share of the processed image
    // below.
    const double t = (0.008 + b * kBase) / (0.008 + kBase);
    for (int c = 0; c < 3; ++c) {
        const double expected = unitOf<PfRGB16>(processed.at(10, 10, c)) * t + unit(c) * (1.0 - t);
        EXPECT_NEAR(unitOf<PfRGB16>(out.at(10, 10, c)), expected, 1.0 / 65535.0);
    }
}

// The parameter image of a set-up filter over `denoised` with the given handles.
Flat<PfRGBA32F> setupRows(const SharedFilter& setup, const ImagePtr& denoised) {
    return toFlat<PfRGBA32F>(
        lumo::filtering::computeImage(setup->readLock()->createResultImage({denoised})));
}

TEST(BrisaControlPointParameterSetupFilter, WritesOneRowPerPointAndClearsTheOthers) {
    const Flat<PfRGB16> denoised = pattern<PfRGB16>(kW, kH);
    const ImagePtr image = toImage<PfRGB16>(denoised, 16);
    const SharedFilter setup =
        Filter::makeSharedFilter(new BrisaControlPointParameterSetupFilter(false));
    // Declared outside the block because the handle is needed again for its removal.
    int64_t first = 0;
    {
        // The write lock must end with the block, since setupRows locks the same filter for
        // reading.
        auto locked = setup->writeLock();
        first = locked->addHandle();
        locked->setHandleParameter(first, String("center"), 0.25f, 0.5f);
        locked->setHandleParameter(first, String("strength"), 0.75f);
        const int64_t second = locked->addHandle();
        locked->setHandleParameter(second, String("inking"), 1.0f);
    }
    Flat<PfRGBA32F> rows = setupRows(setup, image);
    // The image has room for 64 points and keeps that size with only two handles. The checks are
    // fatal because the lines below index into it.
    ASSERT_EQ(rows.width, 8);
    ASSERT_EQ(rows.height, 64);
    // Row 0: the strength, the state, the centre rounded in pixels, the default diameter's
    // factor and offset.
    EXPECT_EQ(rows.at(0, 0, 0), 0.75f);
    EXPECT_EQ(rows.at(2, 0, 0), 1.0f);
    EXPECT_EQ(rows.at(2, 0, 1), 0.0f);
    // In pixels, 0.25 * 37 + 0.5 = 9.75 gives 9, and 0.5 * 23 + 0.5 = 12 gives 12.
    EXPECT_EQ(rows.at(3, 0, 0), std::floor(0.25f * kW + 0.5f));
    EXPECT_EQ(rows.at(3, 0, 1), std::floor(0.5f * kH + 0.5f));
    // The default diameter is 0.21 and is measured against the mean of width and height, here 30,
    // so the factor is about 12.4.
    EXPECT_NEAR(rows.at(3, 0, 2), 78.125 / 0.21 / ((kW + kH) * 0.5), 1e-4);
    EXPECT_NEAR(rows.at(3, 0, 3), 5.0, 1e-6);
    // Row 1: a fresh point has strength 0 and is inked here.
    EXPECT_EQ(rows.at(0, 1, 0), 0.0f);
    EXPECT_EQ(rows.at(2, 1, 1), 1.0f);
    // With the first point gone, what was row 1 is row 0 and row 1 is cleared, so a reader that
    // counts two rows sees no stale point.
    setup->writeLock()->removeHandle(first);
    rows = setupRows(setup, image);
    // The inking flag identifies the second point, as the first was written with 0 here.
    EXPECT_EQ(rows.at(2, 0, 1), 1.0f);
    for (int x = 0; x < 8; ++x) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(rows.at(x, 1, c), 0.0f) << x << " " << c;
        }
    }
}

TEST(BrisaControlPointFilterCPU, PassesTheProcessedImageOnlyWhileNothingBlends) {
    const SharedFilter filter = Filter::makeSharedFilter(new BrisaControlPointFilterCPU(false));
    // Returns the index of the source that stands in for the result unchanged: 1 is the processed
    // image and -1 means that a blend is needed.
    const auto reference = [&] {
        return static_cast<lumo::filtering::CombinedFilter&>(*filter->readLock())
            .referenceSourceIndex();
    };
    EXPECT_EQ(reference(), 1);
    const int64_t id = filter->writeLock()->addHandle();
    // The handle alone is enough to end the pass-through, although a new point starts at strength
    // 0.
    EXPECT_EQ(reference(), -1);
    filter->writeLock()->removeHandle(id);
    EXPECT_EQ(reference(), 1);
    filter->writeLock()->setParameter(String("baseFill"), 0.3f);
    // No points are left here, but a base fill below 1 still mixes in the original.
    EXPECT_EQ(reference(), -1);
    filter->writeLock()->setParameter(String("baseFill"), 1.0f);
    EXPECT_EQ(reference(), 1);
}

TEST(BrisaControlPointFilter, BlendsTheRowsOfItsHandlesOnTheCpu) {
    // Through the switch on its CPU side: the handles set how many rows the kernel reads.
    const Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    const Flat<PfRGB16> processed = processedOf<PfRGB16>(kW, kH);
    Point a = pointAt(5, 7, 0.2, kW, kH, 0.6, 0.5, 0.4);
    // A strength of 0 pulls towards the photo, so any row that is read makes the result differ
    // from the processed image.
    a.strength = 0.0;
    // Two rows are supplied throughout, while the filter has no handle at first and one later; the
    // number of handles decides how many count.
    const std::vector<Point> two = {a, a};
    const std::vector<ImagePtr> sources = {
        toImage<PfRGB16>(photo, 16), toImage<PfRGB16>(processed, 16), toImage<PfRGB16>(photo, 16),
        sorrel::cptest::parameterImage(two)};
    const SharedFilter filter = Filter::makeSharedFilter(new BrisaControlPointFilter(false));
    // Selects the CPU side before anything is rendered, so the test needs no graphics device.
    static_cast<lumo::filtering::GPUAutoSwitchFilter&>(*filter->writeLock())
        .switchImplementation(false);
    const auto result = [&] {
        return toFlat<PfRGB16>(
            lumo::filtering::computeImage(filter->readLock()->createResultImage(sources)));
    };
    // With no handles and the base fill at its default, the processed image must come through bit
    // for bit, despite the two rows supplied.
    EXPECT_TRUE(sameBits(result().samples, processed.samples));
    filter->writeLock()->addHandle();
    // The reference gets a single point: reading the second, identical row as well would double
    // the weight and pull the result further towards the photo.
    const std::vector<double> expected = blendReference(photo, processed, photo, {a}, 1.0);
    Flat<PfRGB16> out = result();
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NEAR(unitOf<PfRGB16>(out.samples[i]), expected[i], 1.0 / 65535.0) << i;
    }
}

}  // namespace blend
}  // namespace cpref
}  // namespace brisa
}  // namespace lumo
