/*
 * Checks that an image comes out the same however its rendering is divided. The first tests cover
 * the arithmetic that splits a tile into parts; the others render one noisy image through
 * Rinmoor2Filter in tiles of several sizes, one after another or side by side, and compare the
 * bytes. For each tile the filter first names the input rectangle it needs, and ApplyFilter then
 * gets that rectangle with the output rectangle and data prepared once by CalculateFilterData.
 * Further tests cover the plain copy when there is nothing to do, and the reporting of failures.
 */
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <wx/init.h>

#include "classic/params/DynamicParametersExt.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"
#include "plugin/rinmoor/filter/TileSplit.h"
#include "plugin/rinmoor/filter/tests/NoisyImage.h"

namespace tilerender_test {

TEST(TileSplitTest, PartsOfAtMostThePartSide) {
    struct Case {
        int width, height, columns, rows;
    };
    // The counts are the sides divided by 160 and rounded up: 768 / 160 = 4.8 gives 5, 161 gives
    // 2, and 5000 / 160 = 31.25 gives 32.
    const Case cases[] = {
        {768, 768, 5, 5}, {160, 160, 1, 1}, {161, 100, 2, 1}, {1, 1, 1, 1}, {5000, 100, 32, 1},
    };
    for (const Case& c : cases) {
        const TileSplit split = ChooseTileSplit(c.width, c.height);
        EXPECT_EQ(split.columns, c.columns) << c.width << "x" << c.height;
        EXPECT_EQ(split.rows, c.rows) << c.width << "x" << c.height;
    }
}

TEST(TileSplitTest, PartsCoverTheTileExactly) {
    // The sides do not divide evenly (1001 by 3 leaves 2, 333 by 4 leaves 1) and the corner is not
    // at 0, so lost remainders or a forgotten offset would show as pixels covered no times or
    // twice.
    const lbRect rect{10, 20, 1001, 333};
    const std::vector<lbRect> parts = SplitParts(rect, TileSplit{3, 4});
    ASSERT_EQ(parts.size(), 12u);
    std::vector<int> covered(size_t(rect.width) * rect.height, 0);
    for (const lbRect& p : parts) {
        for (int y = p.y; y < p.y + p.height; ++y) {
            for (int x = p.x; x < p.x + p.width; ++x) {
                ++covered[size_t(y - rect.y) * rect.width + (x - rect.x)];
            }
        }
    }
    for (int count : covered) {
        ASSERT_EQ(count, 1);
    }
    // 1000 / 3 gives 333 with 1 left over, and the last part takes it: 333 + 333 + 334.
    EXPECT_EQ(SplitParts(lbRect{0, 0, 300, 1000}, TileSplit{1, 3})[2].height, 334);
}

// A noisy RGB image, a profile measured on it, and the filter over a store.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 700, kHeight = 560;

    // Revision 1 goes with the profile; without that parameter the filter has nothing to do, as
    // NothingToDoCopiesExactly shows. The measured profile is a temporary, so the pointer handed
    // to the store is valid only until the end of that statement.
    void SetUp() override {
        ASSERT_EQ(rinmoor2_openLibrary(), 0);
        image = rinmoor_noisy_image::NoisyImage(kWidth, kHeight, 3);
        store.SetProfileParam(
            "profile", rinmoor_noisy_image::MeasuredProfile(image, kWidth, kHeight).get(), false);
        store.SetIntParam("profile_rev", 1, false);
        store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.method", 0, false);
        store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.global.NoiseCntr", 100, false);
        store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.global.NoiseCol", 100, false);
    }

    // Renders the image in tiles of the given size, as the host's render does.
    std::vector<unsigned char> Render(Rinmoor2Filter& filter, int tile, int* answer) {
        std::unique_ptr<FilterData> data(filter.CreateFilterData(1));
        // Must come before the tiles, which share this data.
        filter.CalculateFilterData(data.get());
        std::vector<unsigned char> out(image.size(), 0);
        *answer = 0;
        for (int y = 0; y < kHeight; y += tile) {
            for (int x = 0; x < kWidth; x += tile) {
                // Tiles at the right and lower edge are cut to the image. A tile of 1000 is
                // therefore the whole image in one call.
                const wxRect outRect =
                    wxRect(x, y, tile, tile).Intersect(wxRect(0, 0, kWidth, kHeight));
                const wxRect in = filter.GetRequiredInputRect(outRect, 1);
                // Both pointers address the first pixel of their rectangle inside the full
                // buffers, at (y * 700 + x) * 3, while the row step stays that of the whole image,
                // 2100 bytes. The first code other than 0 is kept as the answer.
                const int code = filter.ApplyFilter(
                    1, in, 3, kWidth * 3, 1, &image[(size_t(in.y) * kWidth + in.x) * 3], outRect, 3,
                    kWidth * 3, 1, &out[(size_t(outRect.y) * kWidth + outRect.x) * 3], data.get());
                *answer = *answer ? *answer : code;
            }
        }
        return out;
    }

    // Declared before the store, so the toolkit is up before the store is built and goes down only
    // after it is destroyed.
    wxInitializer toolkit;
    std::vector<unsigned char> image;
    DynamicParametersExt store;
};

TEST_F(RenderFixture, SameImageForEveryTiling) {
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    int answer = -1;
    // One tile of 700 x 560 runs in 20 parts; 128 in one part each.
    const std::vector<unsigned char> whole = Render(filter, 1000, &answer);
    ASSERT_EQ(answer, 0);
    // Shows that the filter changed something; otherwise the comparisons below would hold for a
    // mere copy too.
    EXPECT_NE(whole, image);
    // Tiles of 333 are split into 3 x 3 parts, and the last column is only 700 - 666 = 34 pixels
    // wide.
    for (int tile : {128, 333}) {
        EXPECT_EQ(Render(filter, tile, &answer), whole) << tile;
        EXPECT_EQ(answer, 0);
    }
}

TEST_F(RenderFixture, TilesSideBySideGiveTheSameImage) {
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    int answer = -1;
    const std::vector<unsigned char> oneByOne = Render(filter, 200, &answer);
    ASSERT_EQ(answer, 0);
    std::unique_ptr<FilterData> data(filter.CreateFilterData(1));
    filter.CalculateFilterData(data.get());
    std::vector<unsigned char> out(image.size(), 0);
    // The 12 tiles (4 across, 3 down) hold pointers into image and out, so neither vector may be
    // resized before the calls are over.
    std::vector<HostTile> tiles;
    for (int y = 0; y < kHeight; y += 200) {
        for (int x = 0; x < kWidth; x += 200) {
            const wxRect o = wxRect(x, y, 200, 200).Intersect(wxRect(0, 0, kWidth, kHeight));
            const wxRect in = filter.GetRequiredInputRect(o, 1);
            tiles.push_back(HostTile{in, &image[(size_t(in.y) * kWidth + in.x) * 3], o,
                                     &out[(size_t(o.y) * kWidth + o.x) * 3]});
        }
    }
    // Counts the reports for each tile, so that a tile left out and one reported twice both show.
    // The callback returns true to go on.
    std::vector<int> ended(tiles.size(), 0);
    filter.ApplyFilterSideBySide(tiles, 3, kWidth * 3, 1, 3, kWidth * 3, 1, data.get(),
                                 [&](int tile, int code) {
                                     ++ended[size_t(tile)];
                                     EXPECT_EQ(code, 0) << tile;
                                     return true;
                                 });
    EXPECT_EQ(ended, std::vector<int>(tiles.size(), 1));
    EXPECT_EQ(out, oneByOne);

    // A stop after the first tile to end reports no other.
    int reported = 0;
    // The first report raises the count to 1, and 1 < 1 is false, which asks for the stop.
    filter.ApplyFilterSideBySide(tiles, 3, kWidth * 3, 1, 3, kWidth * 3, 1, data.get(),
                                 [&](int, int) { return ++reported < 1; });
    EXPECT_EQ(reported, 1);
}

TEST_F(RenderFixture, NothingToDoCopiesExactly) {
    store.Delete("profile_rev");
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    int answer = -1;
    // Render starts with an output of zeros, so equality shows that the pixels were really copied
    // and not just left alone.
    EXPECT_EQ(Render(filter, 300, &answer), image);
    EXPECT_EQ(answer, 0);
}

TEST_F(RenderFixture, FailedPartIsReported) {
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    std::unique_ptr<FilterData> data(filter.CreateFilterData(1));
    // Comes before the mode is changed below, so that no later calculation can replace the unknown
    // value.
    filter.CalculateFilterData(data.get());
    // A removal method the engine does not know leaves no mask to blend with.
    static_cast<Rinmoor2FilterData*>(data.get())->removalSettings.mode = 7;
    std::vector<unsigned char> out(image.size(), 0);
    // Both widths run in several parts: 200 x 560 in 2 x 4 and 700 x 560 in 5 x 4. The failure of
    // a part must reach the caller in either case.
    for (int tile : {200, 700}) {
        const wxRect outRect(0, 0, tile, 560);
        const wxRect in = filter.GetRequiredInputRect(outRect, 1);
        EXPECT_NE(filter.ApplyFilter(1, in, 3, kWidth * 3, 1, image.data(), outRect, 3, kWidth * 3,
                                     1, out.data(), data.get()),
                  0)
            << tile;
    }
    // An input that does not reach the margins is refused, not read beyond.
    const wxRect outRect(100, 100, 50, 50);
    EXPECT_NE(filter.ApplyFilter(1, outRect, 3, kWidth * 3, 1, image.data(), outRect, 3, kWidth * 3,
                                 1, out.data(), data.get()),
              0);
}

}  // namespace tilerender_test
