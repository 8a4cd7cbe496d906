/*
 * Runs ResampleFilter on synthetic exposures and compares whole results sample by sample. The
 * helper resampled() builds a filter from a transform and an output rectangle, feeds it the source
 * cut into tiles of a chosen size, and flattens the computed image. The tests use it to show when
 * pixels are copied unchanged, and that the source tiling leaves no trace in the result.
 */
#include <gtest/gtest.h>

#include "FgraphTestImages.h"
#include "filtering/ComputeImage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ResampleFilter.h"

using namespace kelda_test;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::kelda::ResampleFilter;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

Rgb16 resampled(const Rgb16& source, const RigidTransform& t, const Recti& rect, int tile) {
    const lumo::filtering::SharedFilter filter = ResampleFilter::create(t, rect);
    const auto image = lumo::filtering::computeImage(
        filter->unsafeGet()->createResultImage({toImage(source, tile)}));
    return toFlat<lumo::imaging::PfRGB16>(image);
}

}  // namespace

TEST(ResampleFilterTest, NearIdentityCopiesTheRectangleAndOtherShiftsInterpolate) {
    const Rgb16 source = rgbExposure(Scene(2, 300, 300), 300, 300, 0, RigidTransform(), 3);
    // The corners are (10, 20) and (110, 220), so the result is 100 x 200 and its pixel (0, 0) is
    // source pixel (10, 20).
    const Recti rect(Vec2i(10, 20), Vec2i(110, 220));
    for (double shift : {0.0, 0.0005}) {
        const Rgb16 out = resampled(source, RigidTransform::make(shift, 0, 0, 0, 0), rect, 128);
        ASSERT_EQ(out.width, 100);
        ASSERT_EQ(out.height, 200);
        bool same = true;
        for (int y = 0; y < out.height && same; ++y) {
            for (int x = 0; x < out.width && same; ++x) {
                for (int k = 0; k < 3; ++k) {
                    same = same && out.at(x, y, k) == source.at(x + 10, y + 20, k);
                }
            }
        }
        EXPECT_TRUE(same) << shift;
    }
    // A shift of 0.002 must change samples while 0.0005 must not, so the limit for plain copying
    // has to stay between the two.
    const Rgb16 moved = resampled(source, RigidTransform::make(0.002, 0, 0, 0, 0), rect, 128);
    EXPECT_NE(moved.samples, resampled(source, RigidTransform(), rect, 128).samples);
}

TEST(ResampleFilterTest, ResultDoesNotDependOnTilingAndEdgesStayInside) {
    const Rgb16 source = rgbExposure(Scene(5, 200, 160), 200, 160, 1, RigidTransform(), 4);
    const RigidTransform t = RigidTransform::aboutImageCentre({0, 0, 200, 160}, 3.3, -2.7, 0.01);
    // The rectangle reaches past the source: taps near the border are clipped to it.
    const Recti rect(Vec2i(-5, -5), Vec2i(205, 165));
    // Tiles of 64 cut the 200 x 160 source into 4 x 3 pieces, while tiles of 200 leave it whole.
    // Equality therefore covers taps that cross tile borders.
    const Rgb16 a = resampled(source, t, rect, 64);
    const Rgb16 b = resampled(source, t, rect, 200);
    EXPECT_EQ(a.samples, b.samples);
}
