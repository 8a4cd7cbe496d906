/*
 * Checks that rectangles, points and sizes pass correctly between wx types and the host record's
 * 16-bit fields or its 32-bit big-document fields. The record stores vertical before horizontal,
 * so {30, 40} reads as wxSize(40, 30).
 */
#include "classic/host/PSDim.h"

#include <gtest/gtest.h>

#include "classic/host/testing/FakeHost.h"

namespace {

TEST(PSDimTest, WithoutBigDocumentRecordRequestsAreCutTo16Bits) {
    FakeHost host;
    host.DropBigDocument();
    FilterRecord* record = host.Record();
    // Setting the flag has no effect here, since the big-document record was dropped.
    PSDimMarkUseBigDocumentStruct(record, true);
    PSDimSetInRect(record, wxRect(70000, 2, 10, 20));
    // 70000 - 65536 leaves 4464; the right edge wraps alike, so the width read back is still 10.
    EXPECT_EQ(record->inRect.left, static_cast<int16>(70000 & 0xffff));
    EXPECT_EQ(record->inRect.top, 2);
    EXPECT_EQ(record->inRect.bottom, 22);
    EXPECT_EQ(PSDimGetInRect(record), wxRect(70000 & 0xffff, 2, 10, 20));
    record->imageSize = {30, 40};
    EXPECT_EQ(PSDimGetImageSize(record), wxSize(40, 30));
}

TEST(PSDimTest, BigDocumentRecordServesSizesAndFlaggedRequests) {
    FakeHost host;
    FilterRecord* record = host.Record();
    BigDocumentStruct* big = record->bigDocumentData;
    big->imageSize32 = {50000, 60000};
    big->filterRect32 = {1, 2, 40001, 50002};
    big->floatCoord32 = {7, 8};
    big->wholeSize32 = {9, 10};
    // Sizes come from the 32-bit fields even before the flag is set.
    EXPECT_EQ(PSDimGetImageSize(record), wxSize(60000, 50000));
    EXPECT_EQ(PSDimGetFilterRect(record), wxRect(2, 1, 50000, 40000));
    EXPECT_EQ(PSDimGetFloatCoord(record), wxPoint(8, 7));
    EXPECT_EQ(PSDimGetWholeSize(record), wxSize(10, 9));

    // The flag is clear: requests go to the 16-bit fields.
    PSDimSetOutRect(record, wxRect(3, 4, 5, 6));
    EXPECT_EQ(record->outRect.right, 8);
    EXPECT_EQ(big->outRect32.right, 0);

    PSDimMarkUseBigDocumentStruct(record, true);
    EXPECT_EQ(big->PluginUsing32BitCoordinates, 1);
    // The right edge 40000 + 20000 = 60000 exceeds 32767, so a signed 16-bit field could not hold
    // it.
    const wxRect wide(40000, 100, 20000, 7);
    PSDimSetInRect(record, wide);
    PSDimSetOutRect(record, wide);
    PSDimSetMaskRect(record, wide);
    EXPECT_EQ(big->inRect32.right, 60000);
    EXPECT_EQ(PSDimGetInRect(record), wide);
    EXPECT_EQ(PSDimGetOutRect(record), wide);
    EXPECT_EQ(PSDimGetMaskRect(record), wide);
    EXPECT_EQ(record->maskRect.right, 0);
}

}  // namespace
