/*
 * Checks what the preview hands out as pixels and when it regards its buffers as outdated. Two
 * free functions for placing tiles and copying alpha are tested on plain numbers; the rest builds
 * a preview and runs ConvertAll before pixels are read. Expected colours come from SampleAt, which
 * gives the document's value for a position and channel. Later tests change a parameter, filter,
 * mask or host record and look at which buffers stay, turn stale or disappear.
 */
#include "classic/preview/control/PreviewImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/control/tests/PreviewTesting.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"

namespace preview_image_test {

using preview_testing::ConvertAll;
using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;
using preview_testing::SampleAt;

TEST(PreviewImageTest, TilePositionsRoundDownLeftOfTheView) {
    const wxRect visible(100, 40, 300, 300);
    // The distance from the view is scaled and rounded down, then the display offset is
    // subtracted: -1 / 2 gives -1, less 1 is -2. Rounding toward zero would give 0 and put this
    // tile at -1, the same place as the tile starting at 100. At 3:1 the distance 85 gives 255 - 2
    // = 253.
    EXPECT_EQ(previewTilePosition(wxRect(99, 40, 10, 10), visible, wxPoint(1, 0), 1, 2),
              wxPoint(-2, 0));
    EXPECT_EQ(previewTilePosition(wxRect(100, 40, 10, 10), visible, wxPoint(1, 0), 1, 2),
              wxPoint(-1, 0));
    EXPECT_EQ(previewTilePosition(wxRect(185, 125, 10, 10), visible, wxPoint(2, 1), 3, 1),
              wxPoint(253, 254));
    EXPECT_EQ(previewTilePosition(wxRect(90, 30, 10, 10), visible, wxPoint(0, 0), 1, 4),
              wxPoint(-3, -3));
}

TEST(PreviewImageTest, AlphaPlanesAreClippedToTheImage) {
    struct Case {
        wxRect tile;  // at scale 1 in a view starting at (0, 0)
        int inside;   // pixels copied
    };
    // The tile at (-2, -1) has 2 of its 4 columns and 2 of its 3 rows inside, so 4 pixels are
    // copied. The last two cases only touch the image's edge and must copy nothing.
    const Case cases[] = {
        {wxRect(2, 2, 4, 3), 12}, {wxRect(-2, -1, 4, 3), 4}, {wxRect(8, 6, 4, 3), 4},
        {wxRect(10, 0, 4, 3), 0}, {wxRect(-4, 0, 4, 3), 0},
    };
    for (const Case& c : cases) {
        wxImage image(10, 8, true);
        image.SetAlpha();
        // The 10 x 8 image has 80 alpha bytes. They start at 0 so that the value 9 can only come
        // from the copied plane.
        std::memset(image.GetAlpha(), 0, 80);
        std::vector<unsigned char> plane(size_t(c.tile.width) * c.tile.height, 9);
        copyAlpha(&image, wxRect(0, 0, 10, 8), wxPoint(0, 0), 1, 1, plane.data(), c.tile.GetSize(),
                  c.tile);
        int copied = 0;
        for (int i = 0; i < 80; ++i) {
            copied += image.GetAlpha()[i] == 9;
        }
        EXPECT_EQ(copied, c.inside) << c.tile.x << "," << c.tile.y;
    }
}

// Gives the tests a parent window and a host that outlive the previews they create as locals.
class PreviewImageAccessTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(500, 400)};
    FakeHost host;
};

TEST_F(PreviewImageAccessTest, ImagesAndPixelsComeFromTheTilesOfTheView) {
    MakeDocument(host, 600, 300);
    Options o;
    o.size = wxSize(200, 150);
    auto preview = MakePreview(frame.frame(), host, o);
    ConvertAll(*preview);
    const wxRect visible = preview->GetVisibleRect();
    ASSERT_EQ(visible, wxRect(0, 0, 200, 150));
    EXPECT_EQ(preview->GetPixel(wxPoint(17, 33)),
              wxColour(SampleAt(17, 33, 0), SampleAt(17, 33, 1), SampleAt(17, 33, 2)));
    // A pixel outside the view has no tile to read from. GetPixel answers with black, which a
    // caller cannot tell from a black pixel; GetPixelNative returns false instead.
    EXPECT_EQ(preview->GetPixel(wxPoint(450, 33)), wxColour(0, 0, 0)) << "outside the view";
    unsigned short values[4] = {};
    ASSERT_TRUE(preview->GetPixelNative(wxPoint(5, 6), values));
    EXPECT_EQ(values[1], SampleAt(5, 6, 1));
    EXPECT_FALSE(preview->GetPixelNative(wxPoint(201, 6), values));

    // GetImage returns a new image that the caller has to delete.
    std::unique_ptr<wxImage> image(preview->GetImage(false));
    ASSERT_TRUE(image->IsOk());
    EXPECT_EQ(image->GetSize(), wxSize(200, 150));
    EXPECT_FALSE(image->HasAlpha()) << "no tile has alpha";
    EXPECT_EQ(image->GetRed(120, 140), SampleAt(120, 140, 0));
}

TEST_F(PreviewImageAccessTest, AParameterChangeOutdatesTheFilteredBuffers) {
    MakeDocument(host, 300, 200);
    // The store and the filter are declared before the preview, so they are destroyed after it and
    // its pointer to the filter stays valid throughout.
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(300, 200), wxRect(0, 0, 300, 200), plugInModeRGBColor);
    Options o;
    o.mode = Preview::MODE_FILTERED;
    o.filter = &filter;
    auto preview = MakePreview(frame.frame(), host, o);
    ConvertAll(*preview);
    ASSERT_FALSE(preview->GetFilteredBuffers().IsEmpty());
    EXPECT_EQ(preview->GetFilteredBuffers().GetCount(), preview->GetOrigBuffers().GetCount());
    std::unique_ptr<wxImage> filtered(preview->GetImage(true));
    // With the slider at 255 the inversion is complete, so the expected value is simply 255 minus
    // the sample.
    EXPECT_EQ(filtered->GetGreen(40, 50), 255 - SampleAt(40, 50, 1));
    for (PreviewBuffer* buffer : preview->GetFilteredBuffers()) {
        EXPECT_TRUE(buffer->IsCurrent());
    }
    const size_t buffers = preview->GetFilteredBuffers().GetCount();
    // The change marks the buffers as not current but keeps them in the list. Refiltering is a
    // separate step that this call does not do.
    preview->ParamChange(false);
    EXPECT_EQ(preview->GetFilteredBuffers().GetCount(), buffers) << "nothing made or dropped";
    for (PreviewBuffer* buffer : preview->GetFilteredBuffers()) {
        EXPECT_FALSE(buffer->IsCurrent());
    }
}

// The invert filter, remembering the filter data it made.
class TrackedInvert : public InvertFilterPrev {
public:
    using InvertFilterPrev::InvertFilterPrev;
    FilterData* CreateFilterData(int scale) override {
        made.push_back(InvertFilterPrev::CreateFilterData(scale));
        return made.back();
    }
    // Holds plain pointers for comparison and does not own them; deleting them here would
    // interfere with the code that asked for the data.
    std::vector<FilterData*> made;
};

TEST_F(PreviewImageAccessTest, ANewFilterFiltersWithItsOwnData) {
    MakeDocument(host, 300, 200);
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    TrackedInvert first(&store, wxSize(300, 200), wxRect(0, 0, 300, 200), plugInModeRGBColor);
    TrackedInvert second(&store, wxSize(300, 200), wxRect(0, 0, 300, 200), plugInModeRGBColor);
    Options o;
    o.mode = Preview::MODE_FILTERED;
    o.filter = &first;
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_EQ(first.made.size(), 1u);
    preview->SetFilter(&second, nullptr);
    // The new filter must be asked for its own data, once. Data made by the first filter may not
    // fit the second one.
    ASSERT_EQ(second.made.size(), 1u);
    ASSERT_FALSE(preview->GetFilteredBuffers().IsEmpty());
    for (PreviewBuffer* buffer : preview->GetFilteredBuffers()) {
        // The list holds the base type, and the filter and its data can be read from the filtered
        // type only.
        auto* filtered = dynamic_cast<PreviewBufferFiltered*>(buffer);
        ASSERT_NE(filtered, nullptr);
        EXPECT_EQ(filtered->GetFilterObject(), &second);
        // Checking the filter alone would miss a buffer that pairs the new filter with the data of
        // the old one.
        EXPECT_EQ(filtered->GetFilterData(), second.made[0]);
    }
}

// An alpha filter that gives a constant mask for the top left base tile only.
class CornerMask : public FilterObjectPreview {
public:
    CornerMask() : FilterObjectPreview(nullptr, wxSize(600, 300), wxRect(0, 0, 600, 300), 1) {}
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    int ApplyFilter(PreviewBufferFiltered*, FilterData*) override { return 0; }
    int EstimateUpdateTime(FilterData*) override { return 1; }
    PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int, const wxRect&,
                                      PreviewBuffer*, FilterData*, ColourConverter*) override {
        // Returning null tells the preview that this tile has no mask. A real buffer passes to the
        // caller, and nothing here keeps a pointer to it.
        return rect.GetTopLeft() == wxPoint(0, 0) ? new Mask(rect, scale) : nullptr;
    }

private:
    class Mask : public PreviewBuffer {
    public:
        Mask(const wxRect& rect, int scale)
            : PreviewBuffer(rect, scale, LayoutInterleaved, plugInModeGrayScale) {}

    protected:
        bool DoLoad() override {
            // The memory is allocated on the first load and reused by later ones. If the
            // allocation fails, data stays null and the load reports failure.
            if (data == nullptr) {
                allocateBuffer();
            }
            if (data != nullptr) {
                // Using rowBytes instead of the width fills any padding at the row ends too. The
                // value 200 differs from both 0 and 255, so a mask pixel cannot be mistaken for a
                // cleared or an opaque one.
                std::memset(data, 200, rowBytes * size_t(scaledRect.height));
            }
            return data != nullptr;
        }
        void DoParams() override {}
        void EstimateUpdateTime() override { updateTime = 1; }
    };
};

TEST_F(PreviewImageAccessTest, TheImageIsTransparentOutsideTheTilesWithAMask) {
    MakeDocument(host, 600, 300);
    CornerMask mask;
    // The constructor is called directly to pass the mask as alpha filter while both ordinary
    // filters stay null.
    auto preview = std::make_unique<Preview>(
        frame.frame(), wxID_ANY, 1, 1, Preview::MODE_ORIGINAL, host.Record(), nullptr, nullptr,
        &mask, nullptr, nullptr, nullptr, 0, wxPoint(0, 0), wxSize(400, 300), false,
        Preview::ZOOM_FIXED, false, Preview::APPEARANCE_DARK, nullptr, "", "");
    ConvertAll(*preview);
    EXPECT_TRUE(preview->HasAlpha());
    // Tiles for which the filter returned null leave no entry in the list.
    ASSERT_EQ(preview->GetAlphaBuffers().GetCount(), 1u);
    std::unique_ptr<wxImage> image(preview->GetImage(false));
    ASSERT_TRUE(image->HasAlpha());
    EXPECT_EQ(image->GetAlpha(10, 10), 200);
    // The masked base tile is 256 pixels wide and high: (255, 255) is its last pixel, and column
    // 256 and row 290 lie in other tiles.
    EXPECT_EQ(image->GetAlpha(255, 255), 200);
    EXPECT_EQ(image->GetAlpha(256, 10), 0) << "the next tile has no mask";
    EXPECT_EQ(image->GetAlpha(10, 290), 0);
    EXPECT_EQ(image->GetRed(300, 10), SampleAt(300, 10, 0)) << "tiles without a mask are opaque";

    for (PreviewBuffer* buffer : preview->GetAlphaBuffers()) {
        EXPECT_TRUE(buffer->IsCurrent());
    }
    // As with a parameter change, the mask buffers are kept and only lose their current state.
    preview->MaskChange();
    for (PreviewBuffer* buffer : preview->GetAlphaBuffers()) {
        EXPECT_FALSE(buffer->IsCurrent());
    }
}

TEST_F(PreviewImageAccessTest, TheHostRecordIsTakenUpOnceAndDroppedWhole) {
    MakeDocument(host, 0, 0);
    Options o;
    o.mode = Preview::MODE_DOUBLE_AUTO;
    o.zoom = Preview::ZOOM_FIT;
    // 0/0 asks for the fit scale, which cannot be worked out until an image exists.
    o.num = o.den = 0;
    auto preview = MakePreview(frame.frame(), host, o);
    EXPECT_FALSE(preview->IsImageValid());
    preview->RereadFilterRecord();
    EXPECT_FALSE(preview->IsImageValid()) << "the host still has no image";

    // This changes the host only. The preview keeps its old state until it is told to read the
    // record again.
    MakeDocument(host, 900, 300);
    preview->RereadFilterRecord();
    ASSERT_TRUE(preview->IsImageValid());
    EXPECT_EQ(preview->GetFilterRect(), wxRect(0, 0, 900, 300));
    // The automatic mode is decided anew from the new shape, and 900 x 300 is landscape, so the
    // images are stacked.
    EXPECT_EQ(preview->GetAutoDoubleMode(), Preview::MODE_DOUBLE_VERT);
    EXPECT_FALSE(preview->GetTiles().IsEmpty());
    int den = 0;
    preview->GetScaleFactor(nullptr, &den);
    EXPECT_EQ(den, 3) << "refitted: 900 into 400";
    PreviewTile* first = preview->GetTiles().GetFirst()->GetData();
    preview->RereadFilterRecord();
    // The same tile object shows that the list was not rebuilt. Once a record is valid, reading it
    // again has no effect until it has been invalidated.
    EXPECT_EQ(preview->GetTiles().GetFirst()->GetData(), first) << "a second call does nothing";

    // Tiles, buffers and the visible rectangle go together, since they all derive from the record.
    // The next read builds them again from the unchanged host.
    preview->InvalidateFilterRecord();
    EXPECT_FALSE(preview->IsImageValid());
    EXPECT_TRUE(preview->GetTiles().IsEmpty());
    EXPECT_TRUE(preview->GetOrigBuffers().IsEmpty());
    EXPECT_TRUE(preview->GetVisibleRect().IsEmpty());
    preview->RereadFilterRecord();
    EXPECT_TRUE(preview->IsImageValid());
    EXPECT_FALSE(preview->GetTiles().IsEmpty());
}

}  // namespace preview_image_test
