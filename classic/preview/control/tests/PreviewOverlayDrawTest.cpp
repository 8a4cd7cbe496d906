#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewChildRect.h"

namespace preview_overlay_draw_test {

using Rgb = std::tuple<int, int, int>;

// The colours drawn on the rectangle's top side, corner squares excluded.
std::set<Rgb> TopSideColours(PreviewChildRect& rect) {
    td_PreviewInfo info;
    info.filterRect = info.visibleRect = wxRect(0, 0, 100, 100);
    const wxImage image =
        lumo::guitest::RenderToBitmap(
            100, 100,
            [&](wxDC& dc) { rect.Draw(dc, wxRect(0, 0, 100, 100), &info, false, false, false); },
            *wxBLACK)
            .ConvertToImage();
    std::set<Rgb> colours;
    for (int x = 14; x < 46; ++x) {
        colours.insert({image.GetRed(x, 10), image.GetGreen(x, 10), image.GetBlue(x, 10)});
    }
    return colours;
}

// The dots may be blended with the frame below them, so only their hue is
// compared.
bool HasLight(const std::set<Rgb>& colours, bool grey) {
    for (const auto& [r, g, b] : colours) {
        if (r > 150 && (grey ? g == r && b == r : g < 50 && b < 50)) {
            return true;
        }
    }
    return false;
}

TEST(PreviewOverlayDrawTest, TheDottedPassUsesTheOverlayColourOrElseTheFill) {
    PreviewChildObjectList list(0, "rects");
    // Selection columns 10 to 59 on row 10.
    auto* plain =
        new PreviewChildRect(&list, wxRect(0, 0, 100, 100), wxFont(), wxRect(10, 10, 50, 30));
    EXPECT_TRUE(HasLight(TopSideColours(*plain), true)) << "white dots";
    auto* red = new PreviewChildRect(&list, wxRect(0, 0, 100, 100), wxFont(),
                                     wxRect(10, 10, 50, 30), wxColour(200, 0, 0));
    EXPECT_TRUE(HasLight(TopSideColours(*red), false)) << "red dots";
    list.Clear();
}

}  // namespace preview_overlay_draw_test
