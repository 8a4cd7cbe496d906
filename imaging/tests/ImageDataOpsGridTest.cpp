/*
 * Runs a table of tile-grid operations at three tile sizes and hands the expected pixels to
 * checkReduction. The expected image is computed once for each case from an untiled source,
 * because the result must not depend on how the images are cut into tiles. The address of an
 * operation is both the function to run and the key that picks its reference.
 */
#include <gtest/gtest.h>

#include "imaging/ImageDataOps.h"
#include "imaging/tests/ScalingTestSupport.h"

// The float RGBA operations over tile grids, between rectangles inside tiled source and
// destination grids, against the plain reference, bit for bit, for several tile sizes.
namespace lumo {
namespace imaging {
namespace scalingtest {
namespace {

using Grid = TileGridRGBA32F;
using Operation = void (*)(const Grid&, const Recti&, Grid&, const Recti&);
using Flat4 = Flat<float, 4>;

struct Case {
    const char* name;
    Operation operation;
    int srcW, srcH, dstW, dstH;
};

Flat4 expectedOf(const Case& c) {
    const Flat4 source = sourceOf<float, 4>(c.srcW, c.srcH);
    if (c.operation == &halve) {
        return reference::halve(source, true, true);
    }
    if (c.operation == &halveWidth) {
        return reference::halve(source, true, false);
    }
    if (c.operation == &halveHeight) {
        return reference::halve(source, false, true);
    }
    if (c.operation == &downscale) {
        return reference::reduce(source, c.dstW, c.dstH);
    }
    // Whatever matched no address above is taken for resample, so a new operation needs a branch
    // of its own.
    return reference::interpolate(source, c.dstW, c.dstH);
}

TEST(ImageDataOpsTileGrids, MatchTheReferenceForEveryTileSize) {
    const Case cases[] = {
        {"halve", &halve, 20, 14, 10, 7},
        {"halve odd", &halve, 21, 15, 10, 7},
        {"halveWidth", &halveWidth, 21, 9, 10, 9},
        {"halveHeight", &halveHeight, 9, 21, 9, 10},
        {"downscale by halvings", &downscale, 37, 23, 9, 5},
        {"downscale with a last step", &downscale, 50, 40, 30, 17},
        {"downscale one axis", &downscale, 40, 12, 9, 11},
        {"resample enlarging", &resample, 7, 5, 12, 9},
        {"resample reducing", &resample, 37, 23, 20, 13},
        {"resample mixed", &resample, 10, 20, 25, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Flat4 expected = expectedOf(c);
        // The halving references ignore dstW and dstH and round down, 21 x 15 giving 10 x 7; this
        // stops a table entry with another size.
        ASSERT_EQ(expected.width, c.dstW);
        ASSERT_EQ(expected.height, c.dstH);
        // The largest source is 50 x 40, so the sizes go from many tiles across an image to a tile
        // larger than the image.
        for (int tile : {4, 16, 64}) {
            checkReduction<float, 4>(expected, c.srcW, c.srcH, tile, c.operation);
        }
    }
}

}  // namespace
}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
