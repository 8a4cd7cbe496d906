#include <gtest/gtest.h>

#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/control/PreviewGrid.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_buffers_and_tiles_test {

using pellow_preview_testing::MakePreview;
using pellow_preview_testing::Options;
using preview_testing::MakeDocument;

TEST(PellowTileGridTest, BordersAlignToTheDenominatorFromTwoUp) {
    struct Case {
        int index, size, den, last, max;
        int begin, end;
    };
    const Case cases[] = {
        {3, 256, 1, 9, 4000, 768, 1023},
        {3, 256, 0, 9, 4000, 768, 1023},
        {1, 256, 3, 9, 4000, 255, 509},
        {0, 256, 3, 9, 4000, 0, 254},
        // The last tile ends at the area's last coordinate, before or after its aligned end.
        {2, 256, 3, 2, 600, 510, 600},
        {2, 256, 3, 2, 900, 510, 900},
        // No other tile ends beyond it.
        {1, 512, 1, 5, 700, 512, 700},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewGrid::GetBegin(c.index, c.size, c.den), c.begin)
            << c.index << " " << c.size << " " << c.den;
        EXPECT_EQ(PreviewGrid::GetEnd(c.index, c.size, c.den, c.last, c.max), c.end)
            << c.index << " " << c.size << " " << c.den;
    }

    // One tile's rectangle is found by GetTile; a part of it by GetBaseTile; a rectangle
    // over two tiles by neither.
    const wxRect area(0, 0, 2000, 1000);
    PreviewGrid::Ranges ranges;
    ASSERT_TRUE(PreviewGrid::VisibleRanges(area, area, wxSize(512, 512), &ranges));
    for (int den : {0, 1}) {
        EXPECT_EQ(
            PreviewGrid::GetTile(wxRect(512, 0, 512, 512), wxSize(512, 512), den, ranges, area),
            wxPoint(1, 0));
        EXPECT_EQ(PreviewGrid::GetBaseTile(wxRect(600, 10, 100, 100), wxSize(512, 512), den, ranges,
                                           area),
                  wxPoint(1, 0));
        EXPECT_EQ(PreviewGrid::GetBaseTile(wxRect(500, 10, 100, 100), wxSize(512, 512), den, ranges,
                                           area),
                  wxPoint(-1, -1));
    }
}

class PellowMaskBufferTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(900, 700)};
    FakeHost host;
};

// Without a mask filter a selection is read at full resolution and reduced here: the mask
// request asks the host for its full resolution whatever the display scale.
TEST_F(PellowMaskBufferTest, SelectionMasksLoadUnscaled) {
    for (int den : {1, 4}) {
        MakeDocument(host, 2000, 1000);
        host.Record()->haveMask = true;
        Options o;
        o.den = den;
        auto preview = MakePreview(frame.frame(), host, o);
        ASSERT_TRUE(preview->HasAlpha());
        ASSERT_FALSE(preview->GetAlphaBuffers().IsEmpty());
        host.Record()->maskRate = 0;
        preview->GetAlphaBuffers().GetFirst()->GetData()->Load();
        EXPECT_EQ(host.Record()->maskRate, 0x10000) << den;
    }
}

}  // namespace pellow_buffers_and_tiles_test
