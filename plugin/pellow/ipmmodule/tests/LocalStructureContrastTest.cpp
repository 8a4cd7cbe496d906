/*
 * Checks the local contrast stage, from its tile grid to the plane it delivers. A pass over the
 * whole image in bands has to come first: it collects histograms, and its last band turns them
 * into one transfer table per tile and drops the histograms. Only then does lsc have what it needs
 * to build the plane for a rectangle, which it keeps for later calls. ResetFilter takes the tables
 * away again, so the pass would have to be repeated.
 */
#include <set>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using tolvar_test::TolvarTest;

TEST(PellowLSCTileInfo, GridsOfKnownImages) {
    struct Case {
        int W, H, S;
        int tilesX, tileWidth, marginLeft, marginRight, tilesY, tileHeight, marginTop, marginBottom;
    };
    // Margins and tiles add up to the image size: 5 + 22 * 46 + 6 = 1023, where the odd one of the
    // 11 spare pixels goes to the right, and 1 + 17 * 45 + 1 = 767.
    const Case cases[] = {
        {6000, 4000, 250, 24, 250, 0, 0, 16, 250, 0, 0},
        {1023, 767, 44, 22, 46, 5, 6, 17, 45, 1, 1},
        {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const LSCTileInfo g(c.W, c.H, c.S);
        EXPECT_EQ(g.tilesX, c.tilesX) << c.W;
        EXPECT_EQ(g.tileWidth, c.tileWidth) << c.W;
        EXPECT_EQ(g.marginLeft, c.marginLeft) << c.W;
        EXPECT_EQ(g.marginRight, c.marginRight) << c.W;
        EXPECT_EQ(g.tilesY, c.tilesY) << c.W;
        EXPECT_EQ(g.tileHeight, c.tileHeight) << c.W;
        EXPECT_EQ(g.marginTop, c.marginTop) << c.W;
        EXPECT_EQ(g.marginBottom, c.marginBottom) << c.W;
        EXPECT_EQ(g.marginLeft + g.tilesX * g.tileWidth + g.marginRight, c.W);
    }
    const LSCTileInfo g(1023, 767, 44);
    int column, row;
    // Margins belong to the tiles at the edge: column 0 covers 0..50, which is 5 + 46 pixels, and
    // column 1 starts at 51. The last column starts at 5 + 21 * 46 = 971 and runs to 1022.
    for (auto [x, want] : {std::pair{0, 0}, {50, 0}, {51, 1}, {96, 1}, {971, 21}, {1022, 21}}) {
        g.TileFromCoordinate(x, 0, column, row);
        EXPECT_EQ(column, want) << x;
    }
    int c0, c1, r0, r1;
    g.CoordinatesFromTile(21, 16, c0, c1, r0, r1);
    EXPECT_EQ(c0, 971);
    EXPECT_EQ(c1, 1022);
    EXPECT_EQ(r0, 721);
    EXPECT_EQ(r1, 766);
}

class LocalStructureContrastTest : public TolvarTest {
protected:
    // The whole-image pass over `image` in bands of `band` rows.
    void prepass(const ImagePtr& image, int band) {
        prefilterType(image->size.width, image->size.height);
        for (int y = 0; y < image->size.height; y += band) {
            lumoRect r{0, y, image->size.width, std::min(band, image->size.height - y)};
            ZUZ_CALL_PREFILTER pass{};
            pass.image = image.get();
            pass.scale = 1;
            pass.rect = &r;
            // A band that covers the whole image is first and last at once. With 767 rows in bands
            // of 100, the last band starts at 700 and has 67 rows.
            pass.flags =
                (y == 0 ? zuzPassFirst : 0) | (y + band >= image->size.height ? zuzPassLast : 0);
            EXPECT_EQ(filter->PreFilter(&pass), 0);
            // Kept after the call because PreFilter writes to the flags: this helper never sets
            // zuzPassWholeImageDone itself.
            lastFlags = pass.flags;
        }
    }
    int32_t lastFlags = 0;
};

TEST_F(LocalStructureContrastTest, WholeImagePassBuildsTheGridTablesAndFalloff) {
    auto image = MakeImage(1023, 767, lumoColorModeRGB, 24, 0x40);
    EXPECT_FALSE(filter->lscReady);
    prepass(image, 100);
    EXPECT_TRUE(filter->lscReady);
    EXPECT_NE(lastFlags & zuzPassWholeImageDone, 0);
    EXPECT_TRUE(filter->lscHistograms.empty());
    EXPECT_EQ(filter->lscReachX, 149);
    EXPECT_EQ(filter->lscReachY, 137);
    ASSERT_EQ(filter->lscFalloff.size(), 149u);
    // The values follow a bell curve: a distance of 25 keeps 0.703 of 2047, and twice that
    // distance keeps 0.703^4 = 0.244. They reach 0 at 117, before the table ends at 149.
    for (auto [j, want] : {std::pair{0, 2047},
                           {1, 2045},
                           {2, 2042},
                           {25, 1439},
                           {50, 500},
                           {100, 7},
                           {116, 1},
                           {117, 0}}) {
        EXPECT_EQ(filter->lscFalloff[j], want) << j;
    }
    // The centres include two border columns on each side of the 22 tiles. Index 2 is the first
    // tile, 0..50, with centre 25, and index 23 is the last, 971..1022, with centre 996.
    const std::vector<int32_t> centres = {-69, -23, 25, 73};
    for (size_t i = 0; i < centres.size(); ++i) {
        EXPECT_EQ(filter->lscCenterX[i], centres[i]) << i;
    }
    EXPECT_EQ(filter->lscCenterX[22], 947);
    EXPECT_EQ(filter->lscCenterX[23], 996);
    EXPECT_EQ(filter->lscCenterX[24], 1045);
    EXPECT_EQ(filter->lscCenterX[25], 1091);
    // Every tile saw the same grey: border tiles copy their neighbours.
    const size_t tile = 256;
    // Each tile has 256 entries and each row 26 tiles, so this compares the border tile in the
    // corner with the first tile of the image, at row 2 and column 2.
    EXPECT_EQ(filter->lscTransfer[0 * tile + 0x40],
              filter->lscTransfer[(2 * 26 + 2) * tile + 0x40]);
    filter->ResetFilter();
    EXPECT_FALSE(filter->lscReady);
    EXPECT_TRUE(filter->lscTransfer.empty());
}

TEST_F(LocalStructureContrastTest, PlaneOfAFlatImageIsFlatAndCached) {
    for (int bits : {24, 48}) {
        SetUp();
        auto image = MakeImage(200, 150, lumoColorModeRGB, bits, 0x80);
        prepass(image, 64);
        ZUZ_CALL_FILTER call{image.get(), image.get(), {40, 30, 50, 40}, 1, zuzModePreview, 0, 1};
        lumoRect conv, first, second, out;
        filter->BuildPreprocessRects(&call, &conv, &first, &second, &out);
        _lumoImage* plane = nullptr;
        EXPECT_EQ((filter->lsc<lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>>(
                      &call, plane, &out, &second)),
                  0);
        ASSERT_NE(plane, nullptr);
        // One grey everywhere: every pixel maps through equal functions to one level.
        lumoPixel<nvImplementationANSIC, unsigned short, 1, 16>::ReadCursor read(plane, &out);
        std::set<int32_t> levels;
        for (int32_t y = out.y; y < out.y + out.height; ++y) {
            read.SetPosition(out.x, y);
            for (int32_t x = 0; x < out.width; ++x) {
                levels.insert(read.Get(0));
                read.Advance();
            }
        }
        EXPECT_EQ(levels.size(), 1u) << bits;
        // Plane samples are levels times 32, and 0x80 on the 0..2047 scale is 128 * 2047 / 255 =
        // 1027.5.
        EXPECT_NEAR(*levels.begin() / 32.0, 0x80 * 2047 / 255.0, 24) << bits;
        _lumoImage* again = nullptr;
        // The portable variant gets the same rectangles and must return the plane that the SSE2
        // call made, so the cache does not depend on which variant asks.
        filter->lsc<lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>>(&call, again, &out,
                                                                             &second);
        EXPECT_EQ(again, plane);
        EXPECT_EQ(host.liveImages(), 1);
    }
}

}  // namespace
