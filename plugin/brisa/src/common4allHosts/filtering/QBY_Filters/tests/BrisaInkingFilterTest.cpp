/*
 * Checks the ink mask, an 8-bit grey image computed from a denoised image, a parameter image with
 * the points, and a base fill. The first test runs the CPU kernel directly, setting the handle
 * count by hand, and compares it with a reference over several point sets, source formats and
 * tilings. The second goes through the complete filter, where adding a handle is what brings a row
 * of the parameter image into play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/TileSize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaInkingFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ControlPointReference.h"

namespace lumo {
namespace brisa {
namespace cpref {
namespace ink {

using lumo::filtering::Filter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;

constexpr int kW = 29;
constexpr int kH = 19;

// Inked at full strength, inked at 0, active but not inked (pulls toward the base), inactive
// but inked (no influence).
std::vector<std::vector<Point>> inkSets() {
    // The points differ in position and colour, and each set below combines them so that one kind
    // of influence can be seen with or without the others.
    Point inked = pointAt(6, 5, 0.2, kW, kH, 0.6, 0.5, 0.4);
    inked.inked = 1.0f;
    inked.strength = 1.0;
    Point dark = pointAt(22, 14, 0.1, kW, kH, 0.3, 0.7, 0.2);
    dark.inked = 1.0f;
    dark.strength = 0.0;
    Point plain = pointAt(14, 9, 0.4, kW, kH, 0.5, 0.5, 0.5);
    plain.strength = 1.0;
    Point off = pointAt(3, 15, 0.6, kW, kH, 0.5, 0.4, 0.3);
    off.activated = 0.0f;
    off.inked = 1.0f;
    off.strength = 1.0;
    // The empty set leaves only the base fill. In the last set the one inked point is inactive, so
    // its strength of 1 must not show.
    return {{}, {inked}, {inked, dark, plain}, {off, plain}};
}

TEST(InkingCpuFilter, GivesTheInkedOpacityAsEightBitGreyWhateverTheInput) {
    const Flat<PfRGB16> denoised = pattern<PfRGB16>(kW, kH);
    for (const float baseFill : {1.0f, 0.3f}) {
        for (const std::vector<Point>& points : inkSets()) {
            SCOPED_TRACE(::testing::Message() << points.size() << " points, base " << baseFill);
            // The processed image only sets the size: half float or 16-bit, the mask is 8-bit.
            for (const ImagePtr& processed : {toImage<PfRGBA16F>(pattern<PfRGBA16F>(kW, kH), 8),
                                              toImage<PfRGB16>(pattern<PfRGB16>(kW, kH), 16)}) {
                // The order is fixed: processed image, denoised image, points. The reference below
                // is given only the denoised one, so a kernel that took its colours from the first
                // source would fail.
                const std::vector<ImagePtr> sources = {processed, toImage<PfRGB16>(denoised, 13),
                                                       sorrel::cptest::parameterImage(points)};
                // Builds a fresh kernel for each tile size, so no state carries over between
                // tilings.
                const auto make = [&](const Vec2i& tile) {
                    const SharedFilter kernel = withTileSize<InkingCpuFilter>(tile, false);
                    // The count must match the points written to the parameter image; with the
                    // empty set it is 0.
                    kernel->writeLock()->setParameter(String("handleCount"), float(points.size()));
                    kernel->writeLock()->setParameter(String("baseFill"), baseFill);
                    return kernel;
                };
                EXPECT_EQ(make(Vec2i(8, 8))->readLock()->createResultImage(sources)->pixelFormat(),
                          PfRGB8);
                expectResultMatches<PfRGB8>(make, sources, Vec2i(kW, kH),
                                            inkReference(denoised, points, baseFill),
                                            {tolerance<PfRGB8>()});
                expectSameOverTilings<PfRGB8>(make, sources);
            }
        }
    }
}

TEST(BrisaInkingFilter, IsFlatBaseGreyUntilItsHandlesCountTheRows) {
    const Flat<PfRGB16> denoised = pattern<PfRGB16>(kW, kH);
    // Inked at strength 1 on the colour of its own pixel.
    const auto unit = [&](int c) { return unitOf<PfRGB16>(denoised.at(6, 5, c)); };
    // Taking the colour from the pixel itself leaves no colour difference at the centre, which is
    // why the mask can be expected near white there.
    Point inked = pointAt(6, 5, 0.2, kW, kH, unit(0), unit(1), unit(2));
    inked.inked = 1.0f;
    inked.strength = 1.0;
    const std::vector<Point> points = {inked};
    const std::vector<ImagePtr> sources = {toImage<PfRGB16>(denoised, 16),
                                           toImage<PfRGB16>(denoised, 16),
                                           sorrel::cptest::parameterImage(points)};
    const SharedFilter inking = Filter::makeSharedFilter(new BrisaInkingFilter(false));
    // Puts just this filter on its CPU side, without touching the global switch.
    static_cast<lumo::filtering::GPUAutoSwitchFilter&>(*inking->writeLock())
        .switchImplementation(false);
    inking->writeLock()->setParameter(String("baseFill"), 0.3f);
    // Builds the result anew at each call, so the second call sees the handle added in between.
    const auto mask = [&] {
        return toFlat<PfRGB8>(
            lumo::filtering::computeImage(inking->readLock()->createResultImage(sources)));
    };
    // No handle: no row is read, grey int(0.3 * 255 + 0.5) = 77 everywhere.
    EXPECT_EQ(mask().samples, std::vector<uint8_t>(size_t(kW) * kH * 3, 77));
    // No parameter of the new handle is set: it only raises the count to 1, and the inked values
    // come from the row in the third source.
    inking->writeLock()->addHandle();
    const std::vector<double> expected = inkReference(denoised, points, 0.3);
    const Flat<PfRGB8> one = mask();
    for (size_t i = 0; i < expected.size(); ++i) {
        // Allows one 8-bit step of difference from the reference.
        ASSERT_NEAR(unitOf<PfRGB8>(one.samples[i]), expected[i], 1.0 / 255.0) << i;
    }
    // Near white at the inked point.
    EXPECT_GE(one.at(6, 5, 0), 250);
}

}  // namespace ink
}  // namespace cpref
}  // namespace brisa
}  // namespace lumo
