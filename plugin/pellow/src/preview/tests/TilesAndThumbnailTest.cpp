// Pellow's display tiles (scaled copies that follow every conversion step, the filtered
// result's pixels) and its thumbnail's full-resolution pre-filter in pieces.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/controls/BitmapHelper.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/control/PreviewTile.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "platform/hostapi/Types.h"
#include "plugin/pellow/src/preview/Thumbnail.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_tiles_and_thumbnail_test {

using lumo::guitest::PixelAt;

// A loaded buffer whose every sample is `value`.
class SolidBuffer : public PreviewBuffer {
public:
    // The body runs once value is set and the object is already a SolidBuffer, so a load started
    // here reaches the DoLoad below. A class derived from this one would not get its own DoLoad
    // called at this point.
    SolidBuffer(const wxRect& rect, unsigned char value)
        : PreviewBuffer(rect, 1, LayoutInterleaved, plugInModeRGBColor), value(value) {
        Update(true);
    }

protected:
    bool DoLoad() override {
        // A repeated load reuses the memory it already has; only the first one allocates. If data
        // is still null afterwards, the load reports failure instead of writing through it.
        if (data == nullptr) {
            allocateBuffer();
        }
        if (data == nullptr) {
            return false;
        }
        // Fills whole rows, rowBytes wide, with one byte value. All channels are therefore equal,
        // and a pixel of value 40 reads back as the grey (40, 40, 40).
        std::memset(data, value, rowBytes * size_t(scaledRect.height));
        return true;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 1; }

private:
    unsigned char value;
};

// The 512 is what splits a 600 by 400 tile into two blocks across, 512 and 88 wide, and one down.
const PreviewTileForm kPellowTiles{512, true};

TEST(PellowTileTest, ScaledCopiesExistFromTheStartAndFollowEveryStep) {
    const wxRect rect(0, 0, 600, 400);
    SolidBuffer original(rect, 40), filtered(rect, 200);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 1, 1, 1.0, &original, &filtered, nullptr, nullptr, &helper,
                     ChannelModeAll, kPellowTiles);
    EXPECT_EQ(tile.GetBlocksAcross(), 2);
    EXPECT_EQ(tile.GetBlocksDown(), 1);
    ASSERT_NE(tile.GetScaledTileBitmap(), nullptr) << "a stand-in before the first step";
    ASSERT_NE(tile.GetScaledFilteredBitmap(), nullptr);
    EXPECT_EQ(tile.GetScaledTileBitmap()->GetSize(), wxSize(600, 400));

    // The scaled copy shows the first converted piece already, before the copy ends.
    const wxBitmap* standIn = tile.GetScaledTileBitmap();
    // The right-hand block is checked first: x = 550 lies beyond 512. The left one, at x = 10, is
    // checked only after the second step.
    ASSERT_TRUE(tile.CopyImgPart());
    ASSERT_NE(tile.GetScaledTileBitmap(), standIn);
    EXPECT_EQ(PixelAt(*tile.GetScaledTileBitmap(), 550, 10), wxColour(40, 40, 40));
    ASSERT_TRUE(tile.CopyImgPart());
    EXPECT_EQ(PixelAt(*tile.GetScaledTileBitmap(), 10, 10), wxColour(40, 40, 40));
    // The filtered copy is whole at every step, and so is its scaled copy.
    ASSERT_TRUE(tile.CopyImgPart());
    EXPECT_EQ(PixelAt(*tile.GetScaledFilteredBitmap(), 10, 10), wxColour(200, 200, 200));
    // Two steps for the original's blocks and one for the filtered copy make three; the fourth
    // call finds nothing left and answers false.
    EXPECT_FALSE(tile.CopyImgPart());
    EXPECT_EQ(tile.GetScaledFilteredBitmap()->GetSize(), wxSize(600, 400));
}

TEST(PellowTileTest, FilteredPixelsComeFromTheFilteredBuffer) {
    const wxRect rect(0, 0, 20, 20);
    SolidBuffer original(rect, 10), filtered(rect, 77);
    BitmapHelper helper;
    PreviewTile both(nullptr, rect, 1, 1, 1.0, &original, &filtered, nullptr, nullptr, &helper,
                     ChannelModeAll, kPellowTiles);
    // Starting from ones shows that the call writes the fourth value too: an RGB pixel has three
    // channels, and values[3] is expected to come back as 0.
    unsigned short values[4] = {1, 1, 1, 1};
    ASSERT_TRUE(both.GetPixelFiltered(wxPoint(7, 9), values));
    EXPECT_EQ(values[0], 77);
    EXPECT_EQ(values[2], 77);
    EXPECT_EQ(values[3], 0);
    PreviewTile unfiltered(nullptr, rect, 1, 1, 1.0, &original, nullptr, nullptr, nullptr, &helper,
                           ChannelModeAll, kPellowTiles);
    EXPECT_FALSE(unfiltered.GetPixelFiltered(wxPoint(7, 9), values));
}

TEST(PellowTileTest, ThePreviewAnswersOnlyInsideItsViewAndWithAFilteredResult) {
    lumo::guitest::TestFrame frame{wxSize(900, 700)};
    FakeHost host;
    preview_testing::MakeDocument(host, 2000, 1000);
    pellow_preview_testing::Options o;
    o.mode = ::Preview::MODE_ORIGINAL;
    auto preview = pellow_preview_testing::MakePreview(frame.frame(), host, o);
    // With no tiles at all, the refusals below would prove nothing.
    ASSERT_FALSE(preview->GetTiles().IsEmpty());
    const wxRect view = preview->GetVisibleRect();
    unsigned short values[4] = {};
    // Without a filter the tiles hold no filtered result.
    EXPECT_FALSE(preview->GetPixelFiltered(view.GetTopLeft() + wxPoint(5, 5), values));
    // GetBottomRight is the last pixel inside a wxRect, so one step further each way is the
    // nearest diagonal point outside the view.
    EXPECT_FALSE(preview->GetPixelFiltered(view.GetBottomRight() + wxPoint(1, 1), values));
    EXPECT_FALSE(preview->GetPixelFiltered(wxPoint(-1, 0), values));
}

// The invert filter asking for full-resolution pieces of the whole image, recording them.
class PieceRecorder : public InvertFilterPrev {
public:
    using InvertFilterPrev::InvertFilterPrev;
    // The array comes from new[] and this class keeps no pointer to it, so it belongs to the
    // caller from here on. The count must match its length.
    bool GetPreFilterRects(int, bool, wxRect** rects, int* scale, int* count,
                           bool* whole) override {
        *rects = new wxRect[1]{wxRect(wxPoint(0, 0), GetImageSize())};
        *scale = 1;
        *count = 1;
        *whole = true;
        return false;
    }
    // Only counts calls: the thumbnail test expects this to stay 0, since the whole-image route
    // must not be taken.
    int PreFilter(PreviewBuffer**, int, FilterData*, bool) override {
        ++oneBuffer;
        return 0;
    }
    int PreFilterTile(PreviewBuffer* buffer, FilterData*, int total, int index, bool*) override {
        pieces.push_back(buffer->GetRect());
        totals.push_back(total);
        indices.push_back(index);
        return 0;
    }
    int oneBuffer = 0;
    std::vector<wxRect> pieces;
    std::vector<int> totals, indices;
};

// The 600 by 400 image is cut at x = 512, leaving 600 - 512 = 88 for the second piece, while the
// height of 400 fits in one row. Each piece is told the total of 2 and its own index, counted from
// 0. The records are read straight after Prefilter returns, so all pieces must be done by then.
TEST(PellowThumbnailTest, FullResolutionPrefilterGoesInPiecesWhateverTheSize) {
    FakeHost host;
    preview_testing::MakeDocument(host, 600, 400);
    DynamicParametersCommon store;
    PieceRecorder filter(&store, wxSize(600, 400), wxRect(0, 0, 600, 400), plugInModeRGBColor);
    pellow::Thumbnail thumbnail(host.Record(), nullptr, &filter, 4, nullptr, false);
    thumbnail.Prefilter();
    EXPECT_EQ(filter.pieces,
              (std::vector<wxRect>{wxRect(0, 0, 512, 400), wxRect(512, 0, 88, 400)}));
    EXPECT_EQ(filter.totals, (std::vector<int>{2, 2}));
    EXPECT_EQ(filter.indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(filter.oneBuffer, 0);
    EXPECT_EQ(host.Violations(), 0);
}

}  // namespace pellow_tiles_and_thumbnail_test
