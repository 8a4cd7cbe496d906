// Separator looks and thickness, the sizer marker's repaints, the progress bar's fill.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/ProgressBar.h"
#include "classic/controls/Separator.h"
#include "classic/controls/SizerPosition.h"
#include "classic/controls/testing/GuiTesting.h"

namespace separator_progress_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

TEST(Separator, EtchedLinesKeepTheirThicknessInASizer) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* line = new Separator(panel, wxID_ANY, wxHORIZONTAL, Separator::StyleDark);
    // The sizer is told to stretch the line in both directions and has 80 pixels of height to give
    // away. The 2 pixels expected below can only come from limits that the separator sets itself.
    sizer->Add(line, 1, wxEXPAND);
    panel->SetSizer(sizer);
    panel->SetSize(120, 80);
    panel->Layout();
    EXPECT_EQ(line->GetSize(), wxSize(120, 2));
    const wxBitmap drawn = RenderToBitmap(120, 2, [&](wxDC& dc) { line->Render(dc); });
    EXPECT_EQ(PixelAt(drawn, 60, 0), wxColour(10, 10, 10));
    EXPECT_EQ(PixelAt(drawn, 60, 1), wxColour(71, 71, 71));
}

TEST(Separator, DottedTakesTheNearestExplicitBackgroundAndImagesGiveStripes) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(wxColour(1, 2, 3));
    // This window sets no background of its own, so the separator has to look past it to the
    // panel.
    wxWindow* plain = new wxWindow(panel, wxID_ANY);
    auto* dotted = new Separator(plain, wxID_ANY, wxHORIZONTAL, Separator::StyleDotted);
    EXPECT_EQ(dotted->GetBGCol(), wxColour(1, 2, 3));

    wxImage stripes(6, 1);
    for (int x = 0; x < 6; ++x) {
        // Red grows by 40 with each column, so a drawn pixel tells which column of the image it
        // came from: 120 is column 3.
        stripes.SetRGB(x, 0, x * 40, 0, 0);
    }
    // This constructor takes the style before the orientation, the reverse of the one used for the
    // lines above.
    auto* image = new Separator(panel, wxID_ANY, Separator::StyleDark, wxVERTICAL,
                                wxDefaultPosition, wxSize(-1, 30), wxNullColour, stripes);
    // The image's width fixes the separator's thickness as both minimum and maximum, while the
    // length stays free.
    EXPECT_EQ(image->GetMinSize().x, 6);
    EXPECT_EQ(image->GetMaxSize().x, 6);
    image->SetSize(6, 30);
    const wxBitmap drawn = RenderToBitmap(6, 30, [&](wxDC& dc) { image->Render(dc); });
    // The image has a single row, so finding its colour at row 25 shows that it is repeated along
    // the length.
    EXPECT_EQ(PixelAt(drawn, 3, 25), wxColour(120, 0, 0));
}

// A parent that notes the rectangles it is asked to repaint.
class RecordingPanel : public wxPanel {
public:
    explicit RecordingPanel(wxWindow* parent) : wxPanel(parent) {}
    // A null rectangle means the whole window and is not noted. The call always goes on to
    // wxPanel, so the panel still repaints as usual.
    void Refresh(bool erase, const wxRect* rect) override {
        if (rect != nullptr) {
            rects.push_back(*rect);
        }
        wxPanel::Refresh(erase, rect);
    }
    std::vector<wxRect> rects;
};

TEST(SizerPosition, RepaintsTheAreaLeftAndTheAreaReached) {
    lumo::guitest::TestFrame frame;
    auto* panel = new RecordingPanel(frame.frame());
    auto* marker = new SizerPosition(panel, wxSize(30, 12), true);
    // The marker's own window has no width; the 30 pixels asked for only count in the area that
    // the parent repaints.
    EXPECT_EQ(marker->GetSize(), wxSize(0, 12));
    marker->Move(40, 5);
    // Drops whatever the creation and the first move caused, so that only the next move is judged.
    panel->rects.clear();
    marker->Move(100, 5);
    ASSERT_FALSE(panel->rects.empty());
    // One rectangle covers both places: from the old left edge at 40 to the new right edge at 100
    // + 30 = 130, which is 90 wide.
    EXPECT_EQ(panel->rects.back(), wxRect(40, 5, 90, 12));
    marker->Move(40, 5);
    // Moving back gives the same rectangle, so the result must not depend on the direction.
    EXPECT_EQ(panel->rects.back(), wxRect(40, 5, 90, 12));
}

TEST(ProgressBar, FillCapAndTrackAtATableOfFractions) {
    lumo::guitest::TestFrame frame;
    auto* bar = new ProgressBar(frame.frame(), wxID_ANY);
    EXPECT_EQ(bar->GetMinSize().y, 19);
    EXPECT_EQ(bar->GetBestSize(), wxSize(50, 19));
    bar->SetSize(200, 19);
    const wxColour track(34, 34, 34);
    const wxColour fill(0x4c, 0x4c, 0x4c);  // last profile row
    struct Case {
        double progress;
        int column;
        bool filled;
    };
    // The bar is 200 wide, so 0.5 fills 100 columns: 99 is the last filled one and 107 is already
    // beyond the end cap. Fractions below 0 or above 1 act like an empty or a full bar.
    const Case cases[] = {{0.0, 0, false},   {-1.0, 5, false}, {0.5, 99, true},
                          {0.5, 107, false}, {1.5, 199, true}, {0.99, 195, true}};
    for (const Case& c : cases) {
        bar->SetProgress(c.progress);
        const wxBitmap drawn = RenderToBitmap(200, 19, [&](wxDC& dc) { bar->Render(dc); });
        // The top row is a dark edge that stays the same whether the column is filled or not.
        EXPECT_EQ(PixelAt(drawn, c.column, 0), wxColour(10, 10, 10));
        EXPECT_EQ(PixelAt(drawn, c.column, 18), c.filled ? fill : track)
            << c.progress << " at " << c.column;
    }
    bar->SetProgress(0.5);
    const wxBitmap capped = RenderToBitmap(200, 19, [&](wxDC& dc) { bar->Render(dc); });
    // Column 104 lies past the 100 filled columns, so the cap is drawn after the fill and not as
    // part of it.
    EXPECT_NE(PixelAt(capped, 104, 10), track);  // the end cap's dark edge
    bar->SetProgress(3, 4);
    EXPECT_DOUBLE_EQ(bar->GetProgress(), 0.75);
    // A total of 0 gives an empty bar instead of a division by zero.
    bar->SetProgress(1, 0);
    EXPECT_DOUBLE_EQ(bar->GetProgress(), 0.0);
}

}  // namespace separator_progress_test
