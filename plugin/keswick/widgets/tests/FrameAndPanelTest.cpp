// The stand-alone frame, the picture panel, the picture slider, the colour
// ramp and the stand-alone notebook step.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/EditText.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/Notebook.h"
#include "plugin/keswick/widgets/FrameBase.h"
#include "plugin/keswick/widgets/Gradient.h"
#include "plugin/keswick/widgets/ImagePanel.h"
#include "plugin/keswick/widgets/ImageSlider.h"
#include "plugin/keswick/widgets/StandaloneWidgets.h"

namespace frame_panel_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

// The painter draws nothing, so the bitmap keeps the ground colour handed to RenderToBitmap.
wxBitmap Solid(int w, int h, const wxColour& colour) {
    return RenderToBitmap(
        w, h, [](wxDC&) {}, colour);
}

TEST(Gradient, RampsRunFromTheFirstColourToTheLastOnePixelApart) {
    const wxBitmap across = RenderToBitmap(256, 4, [](wxDC& dc) {
        Gradient::DrawGradient(dc, wxRect(0, 0, 256, 4), *wxBLACK, *wxWHITE, false);
    });
    // 256 pixels make 255 steps from 0 to 255, so each column's grey level equals its x.
    for (int x : {0, 1, 127, 128, 254, 255}) {
        EXPECT_EQ(PixelAt(across, x, 2), wxColour(x, x, x)) << x;
    }
    // Truncated, channel by channel, falling as well as rising.
    const wxBitmap down = RenderToBitmap(3, 11, [](wxDC& dc) {
        Gradient::DrawGradient(dc, wxRect(0, 0, 3, 11), wxColour(200, 0, 10), wxColour(0, 100, 10),
                               true);
    });
    // Eleven rows make ten steps: row 3 has red 200 - 200 * 3 / 10 = 140 and green 100 * 3 / 10 =
    // 30, while blue, equal at both ends, stays 10.
    struct Row {
        int y;
        wxColour colour;
    } rows[] = {{0, {200, 0, 10}}, {1, {180, 10, 10}}, {3, {140, 30, 10}}, {10, {0, 100, 10}}};
    for (const Row& row : rows) {
        EXPECT_EQ(PixelAt(down, 1, row.y), row.colour) << row.y;
    }
}

TEST(Gradient, OnePixelRampTakesTheStartColourAndEmptyOnesDrawNothing) {
    const wxColour ground(255, 0, 255);
    const wxBitmap one = RenderToBitmap(3, 3, [](wxDC& dc) {
        // A single pixel leaves no steps to divide the colour range by, so the start colour is
        // expected alone.
        Gradient::DrawGradient(dc, wxRect(1, 0, 1, 3), wxColour(10, 20, 30), *wxWHITE, false);
        // The two empty ramps are black and come after the visible one, so anything they painted
        // over the probed row would show against both the ramp and the ground.
        Gradient::DrawGradient(dc, wxRect(0, 0, 0, 3), *wxBLACK, *wxBLACK, false);
        Gradient::DrawGradient(dc, wxRect(0, 0, 3, -2), *wxBLACK, *wxBLACK, true);
    });
    EXPECT_EQ(PixelAt(one, 1, 1), wxColour(10, 20, 30));
    EXPECT_EQ(PixelAt(one, 0, 1), ground);
    EXPECT_EQ(PixelAt(one, 2, 1), ground);
}

TEST(Gradient, OwnBitmapHoldsTheWholeRampWhereverTheRectangleLies) {
    // The offset (40, 30) must not shift the ramp inside its bitmap: column 2 of 5 is halfway, 200
    // * 2 / 4 = 100.
    const Gradient ramp(*wxBLACK, wxColour(0, 0, 200), wxRect(40, 30, 5, 3));
    ASSERT_TRUE(ramp.GetBitmap()->IsOk());
    EXPECT_EQ(ramp.GetBitmap()->GetSize(), wxSize(5, 3));
    EXPECT_EQ(PixelAt(*ramp.GetBitmap(), 0, 1), wxColour(0, 0, 0));
    EXPECT_EQ(PixelAt(*ramp.GetBitmap(), 2, 1), wxColour(0, 0, 100));
    EXPECT_EQ(PixelAt(*ramp.GetBitmap(), 4, 1), wxColour(0, 0, 200));
    EXPECT_FALSE(Gradient(*wxBLACK, *wxWHITE, wxRect(0, 0, 0, 8)).GetBitmap()->IsOk());
}

// A frame whose client-area painting is recorded.
class PaintedFrame : public FrameBase {
public:
    PaintedFrame() : FrameBase(wxNullBitmap, "Frame", wxPoint(30, 40), wxSize(300, 200), 0) {}
    // Records the rectangle instead of painting, so a test can tell both that the hook ran and
    // which area it was given.
    void DrawClientArea(wxDC&, const wxRect& rect) override { painted.push_back(rect); }
    std::vector<wxRect> painted;
};

TEST(FrameBase, KeepsItsOwnRectangleAndSavesItAsTheDialogsDo) {
    auto* frame = new PaintedFrame;
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(frame->HasFlag(wxCLOSE_BOX));
    EXPECT_EQ(frame->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(frame->GetFont().GetPixelSize().y, 10);
    EXPECT_EQ(frame->GetCachedRect(), frame->GetRect());

    // The cached rectangle is compared with GetRect() and not with these numbers, so the test
    // still holds if the window system adjusts the request.
    frame->SetSize(10, 20, 320, 240);
    const wxRect kept = frame->GetCachedRect();
    EXPECT_EQ(kept, frame->GetRect());
    // A size event of another window passes by.
    wxSizeEvent other(wxSize(5, 5));
    wxWindow* child = new wxWindow(frame, wxID_ANY);
    other.SetEventObject(child);
    // The event is handed straight to the frame but names the child as its source; a frame that
    // ignored the source could take the 5 x 5 size for its own.
    frame->GetEventHandler()->ProcessEvent(other);
    EXPECT_EQ(frame->GetCachedRect(), kept);

    wxStringInputStream in("");
    wxFileConfig config(in);
    // Stored as true beforehand, and read back below with a default of true, so that a false
    // result proves SavePosition wrote the key.
    config.Write("p.DialogState", true);
    frame->SavePosition(&config, "p.");
    EXPECT_EQ(config.ReadLong("p.DialogX", -1), kept.x);
    EXPECT_EQ(config.ReadLong("p.DialogY", -1), kept.y);
    EXPECT_EQ(config.ReadLong("p.DialogWidth", -1), kept.width);
    EXPECT_EQ(config.ReadLong("p.DialogHeight", -1), kept.height);
    EXPECT_EQ(config.ReadLong("p.DisplayWidth", -1), wxGetDisplaySize().x);
    EXPECT_FALSE(config.ReadBool("p.DialogState", true));
    int x = -1, y = -1, w = -1, h = -1;
    // The 100 x 100 size and the 0.5 factors differ from what was saved, so getting the kept
    // rectangle back shows that the stored values win.
    frame->ReadPosition(&config, "p.", wxSize(100, 100), 0.5, 0.5, &x, &y, &w, &h);
    EXPECT_EQ(wxRect(x, y, w, h), kept);
    // Starting from 1 makes a GetBorders that leaves its outputs untouched fail, as the sum would
    // be 4.
    int borders[4] = {1, 1, 1, 1};
    frame->GetBorders(&borders[0], &borders[1], &borders[2], &borders[3]);
    EXPECT_EQ(borders[0] + borders[1] + borders[2] + borders[3], 0);
    frame->Destroy();
}

TEST(FrameBase, PaintsThroughItsHookAndQuitClosesWithoutVeto) {
    auto* frame = new PaintedFrame;
    frame->Show();
    // Painting comes through the event loop, so the test has to wait for it before reading the
    // last rectangle.
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return !frame->painted.empty(); }));
    EXPECT_EQ(frame->painted.back(), wxRect(frame->GetClientAreaOrigin(), frame->GetClientSize()));
    bool canVeto = true;
    bool closed = false;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
        canVeto = e.CanVeto();
        closed = true;
        // Skipping passes the event on to the frame's own close handling; the test therefore does
        // not call Destroy() here.
        e.Skip();
    });
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    frame->GetEventHandler()->ProcessEvent(quit);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(canVeto);
    lumo::guitest::Flush();
}

// Members are built in the order declared: the panel needs the parent, and the parent needs the
// frame. The two pictures differ in size as well as colour, so that a leftover of one cannot pass
// for the other.
struct PanelBench {
    PanelBench() {
        frame.Show();
        parent->SetBackgroundColour(wxColour(0, 128, 0));
    }
    lumo::guitest::TestFrame frame;
    wxPanel* parent = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    ImagePanel* panel =
        new ImagePanel(parent, 42, Solid(10, 6, wxColour(255, 0, 0)),
                       Solid(4, 4, wxColour(0, 0, 255)), wxPoint(0, 0), wxSize(30, 20));
};

TEST(ImagePanel, ShowsTheStatesPictureOnTheBackgroundColour) {
    PanelBench b;
    EXPECT_EQ(b.panel->GetName(), "panel");
    EXPECT_EQ(b.panel->GetMinSize(), wxSize(30, 20));
    EXPECT_FALSE(b.panel->GetSelected());
    // Differs from the parent's (0, 128, 0), so the probes can tell whose background colour fills
    // the area round the picture.
    b.panel->SetBackgroundColour(wxColour(0, 200, 0));
    const auto shot = [&] {
        return RenderToBitmap(30, 20, [&](wxDC& dc) { b.panel->Render(dc); });
    };
    // The red picture covers x 0 to 9 and y 0 to 5, so (9, 5) is its last pixel and (10, 5) and
    // (5, 6) lie just outside. Once selected, the 4 x 4 blue picture leaves (9, 5) to the
    // background.
    struct Probe {
        bool selected;
        int x, y;
        wxColour colour;
    } probes[] = {
        {false, 9, 5, {255, 0, 0}},   {false, 10, 5, {0, 200, 0}}, {false, 5, 6, {0, 200, 0}},
        {false, 28, 18, {0, 200, 0}}, {true, 3, 3, {0, 0, 255}},   {true, 9, 5, {0, 200, 0}},
    };
    for (bool selected : {false, true}) {
        b.panel->SetSelected(selected);
        const wxBitmap picture = shot();
        for (const Probe& p : probes) {
            if (p.selected == selected) {
                EXPECT_EQ(PixelAt(picture, p.x, p.y), p.colour)
                    << selected << " " << p.x << "," << p.y;
            }
        }
    }
}

TEST(ImagePanel, OnlyALeftPressClicksAndEveryMouseEventStopsThere) {
    PanelBench b;
    lumo::guitest::EventLog clicks(b.parent, wxEVT_COMMAND_BUTTON_CLICKED);
    int reachedParent = 0;
    b.parent->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++reachedParent; });
    // A double click is among the events that must not count, as are the release and the presses
    // of other buttons.
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION,
                             wxEVT_LEFT_DCLICK, wxEVT_AUX1_DOWN}) {
        lumo::guitest::SendMouse(b.panel, type, 3, 3);
    }
    EXPECT_EQ(clicks.size(), 0u);
    lumo::guitest::SendMouse(b.panel, wxEVT_LEFT_DOWN, 3, 3);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.entries()[0].id, 42);
    EXPECT_EQ(reachedParent, 0);
}

TEST(ImageSlider, ShaftIsThePictureStretchedOverTheShaftRectangle) {
    lumo::guitest::TestFrame frame;
    frame.Show();
    // A picture with a red left half and a blue right half, 4 x 5.
    wxBitmap picture = RenderToBitmap(
        4, 5,
        [](wxDC& dc) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
            dc.DrawRectangle(2, 0, 2, 5);
        },
        wxColour(255, 0, 0));
    auto* slider = new ImageSlider(frame.frame(), 7, &picture, 50, 0, 100, wxPoint(0, 0),
                                   wxSize(200, 40), "Hue", wxNullBitmap, "", false, 5);
    // The shaft takes its height from the picture's 5 rows; its width of 1 is not the picture's 4,
    // since the picture is stretched to the shaft rectangle.
    EXPECT_EQ(slider->GetShaftSize(), wxSize(1, 5));
    const wxRect s = slider->GetShaftRect();
    // The probes lie one pixel in from either end, and the width keeps them well inside their own
    // halves, away from the colour change.
    ASSERT_GT(s.width, 8);
    EXPECT_EQ(s.height, 5);
    const wxBitmap shot = RenderToBitmap(200, 40, [&](wxDC& dc) { slider->Render(dc); });
    EXPECT_EQ(slider->GetShaftImage().GetSize(), s.GetSize());
    EXPECT_EQ(PixelAt(shot, s.x + 1, s.y + 2), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(shot, s.x + s.width - 2, s.y + 2), wxColour(0, 0, 255));
    // Painting a second time must give the same ends, so whatever the first paint kept has to
    // remain usable.
    const wxBitmap again = RenderToBitmap(200, 40, [&](wxDC& dc) { slider->Render(dc); });
    EXPECT_EQ(PixelAt(again, s.x + 1, s.y + 2), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(again, s.x + s.width - 2, s.y + 2), wxColour(0, 0, 255));

    auto* bare = new ImageSlider(frame.frame(), 8, nullptr, 0, 0, 10, wxPoint(0, 50),
                                 wxSize(200, 40), "None", wxNullBitmap, "", false, 5);
    EXPECT_EQ(bare->GetShaftSize(), wxSize(1, 0));
    // Without a picture the test asks only that painting completes; no pixel is checked.
    RenderToBitmap(200, 40, [&](wxDC& dc) { bare->Render(dc); });
}

// A page that counts its own layouts.
class CountingPage : public wxPanel {
public:
    explicit CountingPage(wxWindow* parent) : wxPanel(parent) { SetMinSize(wxSize(10, 20)); }
    // Counts the call and still does the real layout, so the notebook sees an ordinary page.
    bool Layout() override {
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

TEST(StandaloneWidgets, NotebookLaysOutTheShownPageOnlyInTheStandaloneForm) {
    const auto extraLayouts = [](bool standalone) {
        // The switch is static and would carry over from an earlier run, so each measurement
        // starts from the classic form.
        Notebook::SetLayoutShownPage(false);
        if (standalone) {
            UseStandaloneWidgets();
        }
        lumo::guitest::TestFrame frame;
        frame.Show();
        auto* notebook = new Notebook(frame.frame(), nullptr, 5);
        auto* first = new CountingPage(notebook);
        auto* second = new CountingPage(notebook);
        notebook->AddPage(first, "One", true);
        notebook->AddPage(second, "Two", false);
        notebook->NBISelectPage(1);
        // The first showing is left out of the count, because it may bring layouts of its own;
        // only the return from page 0 to page 1 is measured.
        const int afterFirst = second->layouts;
        notebook->NBISelectPage(0);
        notebook->NBISelectPage(1);
        return second->layouts - afterFirst;
    };
    const int classic = extraLayouts(false);
    const int standalone = extraLayouts(true);
    // Layouts common to both forms cancel out in the comparison, leaving the one that the switch
    // adds for a single showing.
    EXPECT_EQ(standalone, classic + 1);
    EXPECT_FALSE(ComboBoxPopup::GetMotionAnnounces());
    // Back to the classic forms for the tests that follow.
    Notebook::SetLayoutShownPage(false);
    ComboBoxPopup::SetMotionAnnounces(true);
    EditText::SetCaretWhileDisabled(false);
}

}  // namespace frame_panel_test
