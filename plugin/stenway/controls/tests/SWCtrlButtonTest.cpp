// The palette's control button and the frame round its filter buttons: fixed size, the pieces
// and label colour of each visual mode, the click, and the sunken frame's pixels.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/testing/GuiTesting.h"
#include "plugin/stenway/controls/FilterBtnPanel.h"
#include "plugin/stenway/controls/SWCtrlButton.h"

namespace stenway_button_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

/* XPM */
const char* const kIcon[] = {"6 9 2 1", ". c #0000ff", "x c #404040", "......", ".xxxx.", ".xxxx.",
                             ".xxxx.",  ".xxxx.",      ".xxxx.",      ".xxxx.", ".xxxx.", "......"};

// Lets a test put the button in a visual mode directly.
class Probe : public SWCtrlButton {
public:
    using SWCtrlButton::SWCtrlButton;
    // Only sets the field and asks for no repaint; the look changes when Render is next called.
    void Mode(int mode) { _visualMode = mode; }
};

struct Bench {
    Bench() { frame.Show(); }
    lumo::guitest::TestFrame frame{wxSize(400, 300)};
    wxPanel* panel = new wxPanel(frame.frame());
};

// Draws at the button's own size, so pixel positions in the bitmap are the button's own
// coordinates. The mode stays set afterwards.
wxBitmap Shot(Probe* button, int mode) {
    button->Mode(mode);
    const wxSize size = button->GetSize();
    return RenderToBitmap(size.x, size.y, [&](wxDC& dc) { button->Render(dc); });
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
    // Different sizes count as different pictures; it also keeps the loops, which use the first
    // bitmap's size, inside the second.
    if (a.GetSize() != b.GetSize()) {
        return false;
    }
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(SWCtrlButton, KeepsItsSizeWhateverTheLayoutOffers) {
    Bench b;
    // The empty label checks the lower limit: no text width, so 15 + 6 = 21 pixels remain.
    for (const wxString label : {"Settings", ""}) {
        SCOPED_TRACE(label);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* button = new SWCtrlButton(b.panel, 7, label, kIcon);
        // Proportion 1 and wxEXPAND offer the button the whole panel, so a control that gave in to
        // the layout would grow in both directions.
        sizer->Add(button, 1, wxEXPAND);
        b.panel->SetSizer(sizer);
        b.panel->SetSize(wxSize(380, 200));
        b.panel->Layout();
        // The 6 is the width of the test icon. A label 45 pixels wide would give 66 by 13.
        const wxSize fixed(button->GetTextExtent(label).x + 15 + 6, 13);
        EXPECT_EQ(button->GetSize(), fixed);
        button->SetLabel("A much longer label than before");
        b.panel->Layout();
        EXPECT_EQ(button->GetSize(), fixed) << "the size stays that of construction";
        // Setting no sizer deletes the present one, so it does not outlive the button and the next
        // round starts with an empty panel.
        b.panel->SetSizer(nullptr);
        button->Destroy();
    }
}

TEST(SWCtrlButton, EachModeDrawsItsLookWithTheLabelColour) {
    Bench b;
    auto* button = new Probe(b.panel, 7, "Settings", kIcon);
    const int w = button->GetSize().x;
    const wxColour white(255, 255, 255), grey(190, 190, 189), light(237, 237, 235);
    struct Case {
        int mode;
        wxColour body, topLeft, top, left, right, labelColour;
    };
    const wxColour dark(80, 80, 80), black(0, 0, 0);
    // Modes 0 and 1 have white edges at the top and left and a grey one at the right; modes 2 and
    // 3 turn this round. Only mode 0 has the softer label colour.
    const Case cases[] = {
        {0, wxColour(237, 237, 235), white, white, white, grey, dark},
        {1, wxColour(254, 254, 254), white, white, white, grey, black},
        {2, wxColour(233, 233, 230), grey, grey, grey, white, black},
        {3, wxColour(233, 233, 230), grey, grey, grey, white, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        const wxBitmap shot = Shot(button, c.mode);
        EXPECT_EQ(PixelAt(shot, 0, 0), c.topLeft);
        EXPECT_EQ(PixelAt(shot, w / 2 + 20, 0), c.top);
        EXPECT_EQ(PixelAt(shot, 0, 6), c.left);
        EXPECT_EQ(PixelAt(shot, w - 1, 6), c.right);
        // Two columns in from the right edge line, so neither that line nor the label is hit.
        EXPECT_EQ(PixelAt(shot, w - 3, 6), c.body);
        EXPECT_EQ(PixelAt(shot, 2, 12), c.body) << "no bottom edge";
        EXPECT_EQ(PixelAt(shot, 4, 6), c.body) << "left of the icon";
        // The icon starts at column 5, so column 4 is still the body and column 7 is the icon's
        // third column, which has no transparent pixels.
        EXPECT_NE(PixelAt(shot, 7, 6), c.body) << "the icon, 5 pixels in";
        EXPECT_EQ(SWCtrlButton::LabelColour(c.mode), c.labelColour);
    }
}

TEST(SWCtrlButton, DisabledAndFocusModesLookAsTheirPlainModes) {
    Bench b;
    auto* button = new Probe(b.panel, 7, "Settings", kIcon);
    // Pairs each further mode with the plain one it must match: 4, 5 and 9 look like 0, and 6, 7
    // and 8 like 1, 2 and 3.
    const std::pair<int, int> same[] = {{4, 0}, {5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 0}};
    for (const auto& [mode, plain] : same) {
        // Both pictures come from the same button, so only the mode can make them differ.
        EXPECT_TRUE(SamePixels(Shot(button, mode), Shot(button, plain)))
            << "mode " << mode << " against " << plain;
    }
}

TEST(SWCtrlButton, AClickReachesTheParentWithTheButtonsId) {
    Bench b;
    auto* button = new SWCtrlButton(b.panel, 7, "Settings", kIcon, wxPoint(10, 10));
    // The log is on the parent, so the event is seen only if it travels up from the button.
    EventLog clicks(b.panel, wxEVT_COMMAND_BUTTON_CLICKED);
    // The pointer enters before the press, the order in which a real click arrives. The positions
    // are relative to the button, not to the panel.
    SendMouse(button, wxEVT_ENTER_WINDOW, 4, 4);
    SendMouse(button, wxEVT_LEFT_DOWN, 4, 4);
    SendMouse(button, wxEVT_LEFT_UP, 4, 4);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.entries()[0].id, 7);
}

TEST(FilterBtnPanel, PaintsASunkenFrameWithCornersInTheSurroundingColour) {
    struct Case {
        const char* what;
        bool explicitGround;
    };
    // The corners take the colour of the surroundings when an ancestor has one set, and otherwise
    // the frame's own background; each case tests one of these.
    for (const Case& c : {Case{"ancestor colour", true}, Case{"own colour", false}}) {
        SCOPED_TRACE(c.what);
        Bench b;
        if (c.explicitGround) {
            b.panel->SetBackgroundColour(wxColour(20, 120, 60));
        }
        auto* frame = new FilterBtnPanel(b.panel, wxID_ANY);
        frame->SetSize(wxSize(40, 30));
        frame->SetSize(wxSize(60, 50));  // grown: the old edges are interior now
        const wxColour ground =
            c.explicitGround ? wxColour(20, 120, 60) : frame->GetBackgroundColour();
        const wxBitmap shot = RenderToBitmap(60, 50, [&](wxDC& dc) { frame->Render(dc); });
        const wxColour magenta(255, 0, 255), dark(190, 190, 189), white(255, 255, 255);
        // The dark line covers the top row and left column up to 58 and 48, the white one the
        // right column and bottom row from 1 on. The two corners where they would meet belong to
        // neither and show the ground. Column 39 and row 29 were the edges at the earlier size of
        // 40 by 30.
        const std::pair<wxPoint, wxColour> pixels[] = {
            {wxPoint(0, 0), dark},      {wxPoint(58, 0), dark},    {wxPoint(0, 48), dark},
            {wxPoint(59, 1), white},    {wxPoint(59, 49), white},  {wxPoint(1, 49), white},
            {wxPoint(59, 0), ground},   {wxPoint(0, 49), ground},  {wxPoint(39, 10), magenta},
            {wxPoint(10, 29), magenta}, {wxPoint(30, 25), magenta}};
        for (const auto& [at, colour] : pixels) {
            EXPECT_EQ(PixelAt(shot, at.x, at.y), colour) << at.x << "," << at.y;
        }
    }
}

}  // namespace stenway_button_test
