/*
 * Checks the CPU blend graph from outside, through its parameter lists and its rendered 16-bit
 * pictures. Both tests build the graph with the same helper, which takes the HDR image at
 * creation, while the remaining images are passed in at each rendering. The second test renders
 * once without control points and uses that picture three times: as the reference for other
 * tilings, to choose where to put a point, and to measure what the point changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

// Original width and height are set to the test image's own size, so the graph works on an image
// that counts as unscaled.
SharedFilter graph(const GraphInputs& in) {
    const SharedFilter g = BlendFilterCPU::create(toImage(in.hdr, 64));
    setValue(g, "crossScaleOriginalWidth", float(kGW));
    setValue(g, "crossScaleOriginalHeight", float(kGH));
    return g;
}

TEST(BlendFilterCPU, ParametersAndHandleParametersInTheTwinsOrder) {
    const GraphInputs in;
    const SharedFilter g = graph(in);
    // Names are compared by index, so one inserted in the middle makes every later entry fail too.
    // The order is not alphabetical: crossScaleSelector sits between D and E.
    const char* const parameters[] = {"strength",
                                      "strengthModifierDark",
                                      "strengthModifierBright",
                                      "surreal",
                                      "structureStrength",
                                      "ulfInfluence",
                                      "weightReflum",
                                      "ec",
                                      "gndRotation",
                                      "gndBlend",
                                      "gndVerticalShift",
                                      "gndAlpha0",
                                      "gndAlpha1",
                                      "gndActive",
                                      "showPureHDR",
                                      "contrast",
                                      "saturation",
                                      "satModifier",
                                      "blackPoint",
                                      "whitePoint",
                                      "blacks",
                                      "whites",
                                      "temperature",
                                      "tint",
                                      "showClippedShadows",
                                      "showClippedHighlights",
                                      "debug",
                                      "crossScaleA",
                                      "crossScaleB",
                                      "crossScaleC",
                                      "crossScaleD",
                                      "crossScaleSelector",
                                      "crossScaleE",
                                      "crossScaleF",
                                      "crossScaleG",
                                      "crossScaleH",
                                      "crossScaleI",
                                      "crossScaleJ",
                                      "crossScaleStrength",
                                      "crossScaleOriginalWidth",
                                      "crossScaleOriginalHeight",
                                      "disableAllControlPoints",
                                      "globalInking",
                                      "cpGlobalStrength",
                                      "cpDistanceStrength",
                                      "cpLumStrength",
                                      "cpChromaStrength"};
    const char* const handles[] = {
        "center",      "diameter",   "activated",      "inking",       "ec",
        "contrast",    "saturation", "structure",      "blacks",       "whites",
        "temperature", "tint",       "detailStrength", "dramaStrength"};
    const auto f = g->writeLock();
    // A fatal check, because the loop below indexes both lists up to this count.
    ASSERT_EQ(f->parameterCount(), 47);
    for (int i = 0; i < 47; ++i) {
        EXPECT_EQ(f->parameterName(i), String(parameters[i])) << i;
    }
    ASSERT_EQ(f->handleParameterCount(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(f->handleParameterName(i), String(handles[i])) << i;
    }
    EXPECT_EQ(f->maxHandleCount(), 64u);
}

TEST(BlendFilterCPU, AControlPointChangesItsNeighbourhoodOnly) {
    const GraphInputs in;
    const SharedFilter g = graph(in);
    const std::vector<uint16_t> plain = toFlat<PfRGB16>(resultOf(g, in.sources(64))).samples;
    // Invariant under the input tiling and the thread count.
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        // Only the width of the tile is handed on, and the HDR image inside the graph keeps its
        // tiles of 64. The samples must match exactly, without tolerance.
        EXPECT_EQ(toFlat<PfRGB16>(resultOf(g, in.sources(tile.x))).samples, plain);
    });

    // A small point in the mid-tones (where the plain result is nearest mid grey on the middle
    // row) that brightens and saturates.
    int px = 0;
    // Looks along row 45 for the pixel whose first channel is closest to 32768, the middle of the
    // 16-bit range. A pixel near black or white could be clipped and hide the effect of the point.
    for (int x = 0; x < kGW; ++x) {
        const auto at = [&](int c) {
            return std::abs(int(plain[size_t((45 * kGW + c) * 3)]) - 32768);
        };
        // The strict comparison keeps the leftmost pixel on a tie.
        px = at(x) < at(px) ? x : px;
    }
    {
        // The block releases the write lock before the graph is rendered again.
        auto f = g->writeLock();
        const int64_t id = f->addHandle();
        // The centre is given as a fraction of the image; adding 0.5 aims at the middle of the
        // pixel, so px = 10 becomes 10.5 / kGW.
        f->setHandleParameter(id, String("center"), (float(px) + 0.5f) / float(kGW), 0.5f);
        f->setHandleParameter(id, String("diameter"), 0.05f);
        f->setHandleParameter(id, String("ec"), 1.0f);
        f->setHandleParameter(id, String("saturation"), 1.0f);
    }
    const Flat<PfRGB16> pointed = toFlat<PfRGB16>(resultOf(g, in.sources(64)));
    double near = 0.0, far = 0.0;
    for (int y = 0; y < kGH; ++y) {
        for (int x = 0; x < kGW; ++x) {
            // Pixels from 3 to 60 away from the point are not judged, as the effect fades out
            // somewhere in between.
            const double d = std::hypot(x - double(px), y - 45.0);
            for (int c = 0; c < 3; ++c) {
                // Samples are interleaved by row, so pixel (2, 0), channel 2 is at index 8.
                const double diff =
                    std::fabs(double(pointed.at(x, y, c)) - plain[size_t((y * kGW + x) * 3 + c)]);
                if (d < 3.0) {
                    near = std::max(near, diff);
                } else if (d > 60.0) {
                    far = std::max(far, diff);
                }
            }
        }
    }
    // At least one sample close by must move by more than 2000 levels, about 3 percent of the
    // range.
    EXPECT_GT(near, 2000.0) << px << " " << pointed.at(px, 45, 0) << " "
                            << plain[size_t(45 * kGW + px) * 3];
    // Far away a small change is tolerated: 1 percent of 65535 is about 655 levels.
    EXPECT_LT(far, 0.01 * 65535.0) << near;
}

}  // namespace
