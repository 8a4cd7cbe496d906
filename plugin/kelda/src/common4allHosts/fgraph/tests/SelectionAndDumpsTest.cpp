/*
 * Covers the choice of exposures by how many pixels are well exposed, the assembly of a thumbnail
 * from separately scaled tiles, and the text files written for diagnosis. Selection tests use
 * one-row images whose pixels can be counted by hand. The dump test compares files character by
 * character, so any change of format shows up there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filters/testing/Samples.h"
#include "lbase/lbFill.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/fgraph/DiagnosticDumps.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ExposureSelection.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB16;
namespace utils = lumo::kelda::KeldaFilteringUtils;
namespace lbwrap = lumo::lbwrap;

// An exposure of 4 x 1 pixels whose pixel i is grey at levels[i].
lumo::util::SharedPtr<lumo::imaging::Image> exposure(std::vector<uint16_t> levels) {
    // The width follows the list, so {0} makes a 1 x 1 image.
    Flat<PfRGB16> f(int(levels.size()), 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            f.at(int(i), 0, k) = levels[i];
        }
    }
    return toImage(f, 16);
}

TEST(ExposureSelection, TheReferenceHasTheFewestClippedPixels) {
    Flat<PfRGB16> both(1, 1);
    both.at(0, 0, 1) = 65535;
    both.at(0, 0, 2) = 30000;
    // A pixel (0, 65535, 30000) is dark and bright: it counts twice.
    EXPECT_EQ(utils::chooseReferenceExposure({toImage(both, 1), exposure({0})}, 1000, 64000), 1);
    // Each exposure has one clipped pixel, the first a dark one and the second a bright one. On a
    // tie the lower index wins.
    EXPECT_EQ(utils::chooseReferenceExposure({exposure({0, 30000}), exposure({30000, 65535})}, 1000,
                                             64000),
              0);
    // An empty stack also gives 0, so a caller cannot take the result as proof that an exposure
    // exists.
    EXPECT_EQ(utils::chooseReferenceExposure({}, 1000, 64000), 0);
}

TEST(ExposureSelection, ChoosesTheExposuresThatCoverTheMostNewPixels) {
    const std::vector<lumo::util::SharedPtr<lumo::imaging::Image>> stack = {
        exposure({30000, 0, 0, 0}), exposure({0, 30000, 30000, 0}), exposure({30000, 0, 0, 0}),
        exposure({0, 0, 0, 30000}), exposure({1000, 30000, 0, 0})};
    std::vector<int32_t> chosen;
    // Reference 0 already covers pixel 0. Exposure 2 covers that pixel again and adds nothing.
    utils::chooseBestExposures(stack, 0, 1000, 64000, 3, chosen);
    // 1 adds two pixels, then 3 one; 4's smallest sample equals the low limit: not well exposed.
    EXPECT_EQ(chosen, (std::vector<int32_t>{0, 1, 3}));
    // Once nothing new can be covered, the remaining places are filled in index order: 2, then 4.
    // The list is replaced on each call, not extended.
    utils::chooseBestExposures(stack, 0, 1000, 64000, 5, chosen);
    EXPECT_EQ(chosen, (std::vector<int32_t>{0, 1, 3, 2, 4}));
    // Valid references are 0..4, so 5 yields an empty list and also drops the earlier result.
    utils::chooseBestExposures(stack, 5, 1000, 64000, 3, chosen);
    EXPECT_TRUE(chosen.empty());
}

TEST(ExposureSelection, ThumbnailsScaleEachTile) {
    Flat<PfRGB16> image(100, 60);
    const auto full = toImage(image, 32);
    // 100 x 60 in tiles of 32 gives columns of 32, 32, 32 and 4 and rows of 32 and 28. Each tile
    // is scaled and cut to whole pixels by itself: 28 * 0.25999 = 7.28 becomes 7.
    lumo::imaging::TileArray tiles(4, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            tiles(uint64_t(c), uint64_t(r)) = full->getTile(c, r, false);
        }
    }
    const lbwrap::TilePtr thumb =
        utils::createThumbnailTile(tiles, full->tileLayout(), 25, PfRGB16);
    // s = 25.999 / 100: tiles of 32 become 8, the last column of 4 pixels 1; rows 8 and 7.
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->rect.width, 8 + 8 + 8 + 1);
    EXPECT_EQ(thumb->rect.height, 8 + 7);
}

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    // A file that cannot be opened yields an empty string, so the comparison fails instead of the
    // read.
    text << in.rdbuf();
    return text.str();
}

TEST(DiagnosticDumps, WritesTilesAndPlots) {
    const std::string dir = ::testing::TempDir();
    const lbwrap::TilePtr tile =
        lbwrap::createTile(lbwrap::Rect(0, 0, 2, 2), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    lbFillTileFloat32(tile.get(), 0.5f);
    utils::dumpTileAsText(tile.get(), dir + "tile.txt");
    // The dump starts with the path as it was passed, then has one line per row with values 12
    // characters wide, and no newline at the end.
    EXPECT_EQ(read(dir + "tile.txt"),
              dir + "tile.txt\n    0.500000    0.500000\n    0.500000    0.500000");

    const float a[3] = {-0.25f, 0.5f, 1.0f}, b[3] = {0, 0, 0};
    // Three samples over 0..1 fall at x = 0, 0.5 and 1. The y range spans the data of both curves,
    // -0.25 to 1. The script names its data files without the directory, so it has to be run from
    // there.
    utils::plotCurves({a, b}, 3, {"a", "b"}, "T", dir + "w", 0, 1, 2, 2);
    EXPECT_EQ(read(dir + "w0.dat"),
              "0               -0.25\n0.5             0.5\n1               1\n");
    EXPECT_EQ(read(dir + "w.gnu"),
              "clear\nreset\nset title\"T\"\nset terminal postscript eps color enhanced\n"
              "set output \"w.eps\"\nset xrange [0:1]\nset yrange [-0.25:1]\n"
              "set xlabel \"x-values\"\nset ylabel \"y-values\"\n"
              "plot 'w0.dat' title 'a' linewidth 2 with lines,\\\n"
              "   'w1.dat' title 'b' linewidth 2 with lines");
    // Equal x limits (5, 5) leave no range to spread the samples over, so the sample index 0, 1, 2
    // becomes x.
    utils::plotCurves({a}, 3, {"a"}, "T", dir + "v", 5, 5, 0, 1);
    EXPECT_EQ(read(dir + "v0.dat"),
              "0               -0.25\n1               0.5\n2               1\n");
    for (const char* name : {"tile.txt", "w0.dat", "w1.dat", "w.gnu", "v0.dat", "v.gnu"}) {
        std::remove((dir + name).c_str());
    }
}

}  // namespace
