// Resampling views and copies, and the tile reset.
#include <gtest/gtest.h>

#include "TestTiles.h"
#include "classic/wavelet/lwave_resample.h"

using namespace wavelet_test;

namespace {

TEST(Resample, ViewsKeepEveryNthRowAndColumn) {
    TestTile source({2, 3, 5, 5}, LB_SAMPLE_FLOAT32);
    source.fill<float>([](int x, int y, int) { return 10 * y + x; });
    lbTile view{};
    ASSERT_EQ(lwave_resampleTileNoCopy(source.get(), 0, 0, &view), LB_ERROR_NONE);
    // Amount 0 yields the same tile record byte for byte, including the data pointer, so the view
    // shares the source's samples.
    EXPECT_EQ(std::memcmp(&view, source.get(), sizeof view), 0);
    // Amount -1 keeps every second row and column, and five of them round up to three. The view
    // keeps its origin (2, 3) and counts on in steps of one: view (4, 5) is two steps in each
    // direction, which is source (2 + 4, 3 + 4) = (6, 7).
    ASSERT_EQ(lwave_resampleTileNoCopy(source.get(), -1, -1, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.rect.width, 3);
    EXPECT_EQ(view.rect.height, 3);
    EXPECT_EQ(view.rowStride, 2 * source->rowStride);
    EXPECT_EQ(*reinterpret_cast<float*>(lbGetPixelAddress(&view, 4, 5)), 10 * 7 + 6);
    lbTile untouched{};
    // A view can leave samples out but not add any, so a positive amount is refused and the record
    // stays as it was.
    EXPECT_EQ(lwave_resampleTileNoCopy(source.get(), 1, 0, &untouched), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(untouched.data, nullptr);
}

TEST(Resample, CopiesReadOrWriteEveryNthRow) {
    TestTile source({0, 0, 3, 4}, LB_SAMPLE_UINT8);
    source.fill<uint8_t>([](int x, int y, int) { return 10 * y + x; });
    TestTile destination({0, 0, 3, 5}, LB_SAMPLE_FLOAT32);
    destination.fill<float>([](int, int, int) { return kSentinel; });
    // The sign works the other way round from the view: 1 reads every second source row. Rows 0
    // and 2 land in rows 0 and 1, and the rest of the destination is not touched.
    ASSERT_EQ(lwave_resampleTileWithCopy(source.get(), 1, 0, destination.get()), LB_ERROR_NONE);
    EXPECT_EQ(destination.at<float>(1, 0), 1.0f);  // one channel: no normalisation
    EXPECT_EQ(destination.at<float>(1, 1), 21.0f);
    EXPECT_EQ(destination.at<float>(1, 2), kSentinel);

    TestTile rows({0, 0, 3, 5}, LB_SAMPLE_UINT8);
    rows.fill<uint8_t>([](int, int, int) { return 99; });
    // With -1 every second destination row is written: source rows 0, 1 and 2 go to rows 0, 2 and
    // 4. Source row 3 would go to row 6, outside the tile.
    ASSERT_EQ(lwave_resampleTileWithCopy(source.get(), -1, 0, rows.get()), LB_ERROR_NONE);
    const uint8_t expected[5] = {2, 99, 12, 99, 22};
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(rows.at<uint8_t>(2, y), expected[y]) << y;
    }
}

TEST(Resample, ResetClearsTheColourSamplesOfEveryWidth) {
    TestTile floats({0, 0, 4, 3}, LB_SAMPLE_FLOAT32);
    floats.fill<float>(noise);
    lwave_resetTile(floats.get());
    EXPECT_EQ(floats.at<float>(3, 2), 0.0f);
    // Narrow samples get stores of their own width: nothing past the tile changes.
    TestTile bytes({0, 0, 4, 3}, LB_SAMPLE_UINT8, 4, Layout::Interleaved);
    bytes.fill<uint8_t>([](int, int, int) { return 7; });
    lwave_resetTile(bytes.get());
    // The first three channels count as colour; the fourth keeps its 7.
    EXPECT_EQ(bytes.at<uint8_t>(3, 2, 2), 0);
    EXPECT_EQ(bytes.at<uint8_t>(3, 2, 3), 7);
    lwave_resetTile(nullptr);
}

TEST(Resample, BoundedTileIsTheBoundedCopy) {
    TestTile source({0, 0, 2, 2}, LB_SAMPLE_FLOAT32);
    source.fill<float>([](int x, int y, int) { return 1 + x + 2 * y; });
    lbTile* tile = nullptr;
    ASSERT_EQ(lwave_createBoundedTile(source.get(), 1, 1, 1, 1, lwave_BorderReflect, &tile),
              LB_ERROR_NONE);
    // Reflection repeats the edge sample: (-1, -1) shows (0, 0), which is 1. Mirroring about the
    // edge sample itself would show (1, 1), which is 4.
    EXPECT_EQ(*reinterpret_cast<float*>(lbGetPixelAddress(tile, -1, -1)), 1.0f);
    EXPECT_EQ(*reinterpret_cast<float*>(lbGetPixelAddress(tile, 2, 2)), 4.0f);
    lbDestroyTile(tile);
}

}  // namespace
