// The fold panel frame: where the framed window sits, what each appearance
// paints, which strips a resize repaints and who takes the focus.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/FoldPanelArea.h"

namespace fold_panel_area_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

// A window that never takes the focus.
class Unfocusable : public wxPanel {
public:
    explicit Unfocusable(wxWindow* parent) : wxPanel(parent) {}
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// Shows the frame once and builds areas of a fixed 100x40, the size that the pixel and rectangle
// numbers in the tests rely on.
struct Bench {
    Bench() { frame.Show(); }
    FoldPanelArea* Area(FoldPanelType type, wxWindow* content = nullptr) {
        if (!content) {
            content = new wxPanel(frame.frame());
        }
        // The four numbers are the insets: 16 above, 8 at each side and 4 below. At 100x40 that
        // leaves the framed window 100 - 16 = 84 by 40 - 20 = 20, at (8, 16).
        auto* area = new FoldPanelArea(frame.frame(), content, 16, 8, 8, 4, type);
        area->SetSize(100, 40);
        // Laid out explicitly, so the framed window's rectangle is settled when Area returns.
        area->Layout();
        return area;
    }
    lumo::guitest::TestFrame frame;
};

TEST(FoldPanelArea, DarkFrameInsetsTheWindowAndPaintsAroundIt) {
    Bench b;
    auto* content = new wxPanel(b.frame.frame());
    FoldPanelArea* area = b.Area(FoldPanelDark, content);
    // The window was created on the frame; the area takes it over as its own child.
    EXPECT_EQ(content->GetParent(), area);
    EXPECT_EQ(area->GetContentWin(), content);
    EXPECT_EQ(content->GetRect(), wxRect(8, 16, 84, 20));
    // Calls Render directly on a bitmap, so the result does not depend on when the system sends
    // paint events.
    wxBitmap picture = RenderToBitmap(100, 40, [&](wxDC& dc) { area->Render(dc); });
    struct Probe {
        int x, y;
        wxColour colour;
    };
    // Each side is probed at its outer line and again a few pixels further in. The corner (0, 0)
    // has the colour of the top line, 26, and not the left line's 29. The point (50, 20) lies
    // under the framed window and shows the area's own fill, since Render does not draw the child.
    const Probe probes[] = {
        {50, 0, wxColour(26, 26, 26)},  {50, 4, wxColour(40, 40, 40)},
        {0, 20, wxColour(29, 29, 29)},  {3, 20, wxColour(40, 40, 40)},
        {99, 20, wxColour(62, 62, 62)}, {95, 20, wxColour(41, 41, 41)},
        {50, 39, wxColour(40, 40, 40)}, {50, 20, wxColour(41, 41, 41)},
        {0, 0, wxColour(26, 26, 26)},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(PixelAt(picture, p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST(FoldPanelArea, LightAndPaletteLooks) {
    Bench b;
    FoldPanelArea* light = b.Area(FoldPanelLight);
    wxBitmap picture = RenderToBitmap(100, 40, [&](wxDC& dc) { light->Render(dc); });
    EXPECT_EQ(PixelAt(picture, 50, 0), wxColour(164, 158, 158));
    EXPECT_EQ(PixelAt(picture, 0, 20), wxColour(166, 162, 161));
    EXPECT_EQ(PixelAt(picture, 99, 20), wxColour(174, 168, 168));
    EXPECT_EQ(PixelAt(picture, 50, 39), wxColour(197, 189, 189));
    EXPECT_EQ(PixelAt(picture, 50, 20), wxColour(219, 211, 211));

    FoldPanelArea* palette = b.Area(FoldPanelPalette);
    picture = RenderToBitmap(100, 40, [&](wxDC& dc) { palette->Render(dc); });
    // Two opposite corners and the middle share one colour: this look has no edge lines, which is
    // why a resize has no strips to repaint.
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(99, 39), wxPoint(50, 20)}) {
        EXPECT_EQ(PixelAt(picture, p.x, p.y), wxColour(237, 237, 235));
    }
    EXPECT_TRUE(palette->MovedStrips(wxSize(100, 40), wxSize(120, 60)).empty());
}

TEST(FoldPanelArea, ResizeRepaintsOnlyTheStripsThatMoved) {
    Bench b;
    FoldPanelArea* dark = b.Area(FoldPanelDark);
    using Rects = std::vector<wxRect>;
    // The strips are placed by the smaller of the old and new sizes. Growing from 100 to 110 wide,
    // the old right edge at 100 - 5 = 95 has to be painted over.
    EXPECT_EQ(dark->MovedStrips(wxSize(100, 40), wxSize(110, 40)), (Rects{wxRect(95, 0, 5, 40)}));
    // Shrinking to 90x30 puts the right strip at 90 - 5 = 85 and the bottom row at 30 - 1 = 29,
    // both cut to the new size.
    EXPECT_EQ(dark->MovedStrips(wxSize(100, 40), wxSize(90, 30)),
              (Rects{wxRect(85, 0, 5, 30), wxRect(0, 29, 90, 1)}));
    EXPECT_EQ(dark->MovedStrips(wxSize(100, 40), wxSize(100, 50)), (Rects{wxRect(0, 39, 100, 1)}));
    // An empty new size must give no strips at all, not ones with negative coordinates.
    EXPECT_TRUE(dark->MovedStrips(wxSize(100, 40), wxSize(0, 0)).empty());
}

TEST(FoldPanelArea, FocusFollowsTheFramedWindow) {
    Bench b;
    // The area passes the question on to the window it frames, so one that refuses the focus makes
    // the area refuse as well.
    FoldPanelArea* refusing = b.Area(FoldPanelDark, new Unfocusable(b.frame.frame()));
    EXPECT_FALSE(refusing->AcceptsFocus());
    EXPECT_FALSE(refusing->AcceptsFocusFromKeyboard());
    // An area made with the default constructor frames no window and must still be able to answer.
    FoldPanelArea empty;
    EXPECT_FALSE(empty.AcceptsFocus());
    // Creates the class by its name through wxWidgets' run-time class information. The object has
    // no native window yet, so a plain delete is enough.
    wxObject* made = wxCreateDynamicObject("FoldPanelArea");
    EXPECT_NE(dynamic_cast<FoldPanelArea*>(made), nullptr);
    delete made;
}

}  // namespace fold_panel_area_test
