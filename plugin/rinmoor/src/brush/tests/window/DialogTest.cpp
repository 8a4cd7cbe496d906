// The painted dialog frame and the message box of the brush filters in a real window.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogBase.h"
#include "classic/panels/DialogButtonPanel.h"
#include "plugin/rinmoor/src/brush/DialogBase.h"
#include "plugin/rinmoor/src/brush/MessageDialog.h"

namespace brush_dialog_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::TestFrame;

// Differs from the frame colours checked below, so a pixel of this colour can only come from
// DrawClientArea.
const wxColour kClient(200, 30, 40);

// A dialog whose client area is one colour, counting how often it is painted.
class PaintedDialog : public brush::DialogBase {
public:
    // The fixed size of 300 x 200 is what the tests later expect as the size before iconizing.
    PaintedDialog(wxWindow* parent, DialogType type, const wxBitmap& logo = wxNullBitmap,
                  const wxString& title = "")
        : brush::DialogBase(parent, wxID_ANY, logo, title, type, wxPoint(100, 100),
                            wxSize(300, 200)) {}
    void DrawClientArea(wxDC& dc, const wxRect& rect) override {
        ++clientPaints;
        // Without a pen the rectangle is filled to its edges, with no outline in another colour.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kClient));
        dc.DrawRectangle(rect);
    }
    // Tests set this to zero right before a render, since earlier paints may already have counted.
    int clientPaints = 0;
};

// The config is parsed from the string while it is constructed, so the local stream may go away
// afterwards. No file is attached, which keeps each test's settings in memory and apart from the
// user's own.
std::unique_ptr<wxFileConfig> Config(const char* text = "") {
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

TEST(BrushDialogBase, ShapeCutsTheRoundedTopCornersAndTheBottomCorners) {
    TestFrame frame;
    struct Case {
        brush::DialogBase::DialogType type;
        int x, y;  // from the left or right edge (negative: -1 is the last column or row)
        bool inside;
    };
    const Case cases[] = {
        // 11 x 11 masks: rows 0 to 10 have 0, 2, 4, 6, 7, 8, 8, 9, 9, 10, 10 inside pixels.
        {brush::DialogBase::TypeFlat, 0, 0, false},
        {brush::DialogBase::TypeFlat, 10, 0, false},
        {brush::DialogBase::TypeFlat, 11, 0, true},
        {brush::DialogBase::TypeFlat, 8, 1, false},
        {brush::DialogBase::TypeFlat, 9, 1, true},
        {brush::DialogBase::TypeFlat, 0, 10, false},
        {brush::DialogBase::TypeFlat, 1, 10, true},
        {brush::DialogBase::TypeFlat, 0, 11, true},
        {brush::DialogBase::TypeFlat, -1, 11, true},
        {brush::DialogBase::TypeFlat, -10, 0, false},
        {brush::DialogBase::TypeFlat, -10, 1, true},
        // Bottom corners: a 2 x 2 square off, its inner pixel kept.
        {brush::DialogBase::TypeFlat, 0, -1, false},
        {brush::DialogBase::TypeFlat, 1, -1, false},
        {brush::DialogBase::TypeFlat, 0, -2, false},
        {brush::DialogBase::TypeFlat, 1, -2, true},
        {brush::DialogBase::TypeFlat, -2, -2, true},
        {brush::DialogBase::TypeFlat, -1, -2, false},
        {brush::DialogBase::TypeFlat, 2, -1, true},
        // 6 x 6 masks: rows 0 to 5 have 2, 4, 5, 5, 6, 6; one bottom pixel off each side.
        {brush::DialogBase::TypePalette, 3, 0, false},
        {brush::DialogBase::TypePalette, 4, 0, true},
        {brush::DialogBase::TypePalette, 0, 4, true},
        {brush::DialogBase::TypePalette, 0, 3, false},
        {brush::DialogBase::TypePalette, 0, -1, false},
        {brush::DialogBase::TypePalette, 1, -1, true},
        {brush::DialogBase::TypePalette, 0, -2, true},
        {brush::DialogBase::TypePalette, -1, -1, false},
    };
    // Large enough that the corner masks, 11 pixels at most, do not meet.
    const int w = 120, h = 80;
    for (const Case& c : cases) {
        PaintedDialog dialog(frame.frame(), c.type);
        const wxRegion shape = dialog.ShapeOf(w, h);
        // Negative coordinates count back from the far edge: -10 becomes 120 - 10 = 110, which
        // mirrors column 9 on the left. Row 1 of the large mask has 2 inside pixels, columns 9 and
        // 10, so that point is inside there but outside in row 0.
        const int x = c.x < 0 ? w + c.x : c.x;
        const int y = c.y < 0 ? h + c.y : c.y;
        // Contains returns an enumeration value, so it is reduced to a bool before it is compared
        // with the expected answer.
        EXPECT_EQ(shape.Contains(x, y) == wxInRegion, c.inside)
            << "type " << c.type << " at " << x << "," << y;
        dialog.Destroy();
    }
}

TEST(BrushDialogBase, PaintsClientFrameAndTitleAndOnlyTheTitleWhenIconized) {
    TestFrame frame;
    PaintedDialog flat(frame.frame(), brush::DialogBase::TypeFlat, wxNullBitmap, "Warning");
    // No border can be -1, so a value that GetBorders fails to set shows up in the checks.
    int top = -1, bottom = -1, left = -1, right = -1;
    flat.GetBorders(&top, &bottom, &left, &right);
    EXPECT_EQ(top, 26);
    EXPECT_EQ(bottom, 3);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
    const wxSize size = flat.GetSize();
    // PaintFrame draws into a bitmap, which lets the pixels be read without the dialog being
    // visible on screen.
    const wxBitmap shown = RenderToBitmap(size.x, size.y, [&](wxDC& dc) { flat.PaintFrame(dc); });
    EXPECT_EQ(PixelAt(shown, size.x / 2, size.y / 2), kClient);
    // The outline grey is the outermost line of every edge.
    EXPECT_EQ(PixelAt(shown, size.x / 2, 0), wxColour(0xBD, 0xBD, 0xBD));
    EXPECT_EQ(PixelAt(shown, 0, size.y / 2), wxColour(0xBD, 0xBD, 0xBD));
    EXPECT_EQ(PixelAt(shown, size.x - 1, size.y / 2), wxColour(0xBD, 0xBD, 0xBD));
    EXPECT_EQ(PixelAt(shown, size.x / 2, size.y - 1), wxColour(0xBD, 0xBD, 0xBD));
    EXPECT_EQ(PixelAt(shown, 1, size.y / 2), wxColour(0xDF, 0xDF, 0xDF));
    // The title text is drawn from (21, 8), dark on the light bar.
    bool ink = false;
    // Glyph shapes vary with the installed font, so one dark pixel anywhere in the title area is
    // enough. The limit of 150 lies below the outline grey, whose red is 189, so the frame lines
    // cannot pass for text.
    for (int x = 21; x < 80 && !ink; ++x) {
        for (int y = 8; y < 22 && !ink; ++y) {
            ink = PixelAt(shown, x, y).Red() < 150;
        }
    }
    EXPECT_TRUE(ink) << "no title text";
    flat.Destroy();

    PaintedDialog palette(frame.frame(), brush::DialogBase::TypePalette,
                          brush::DialogBase::LogoSmall());
    // The argument is the width of the shrunken strip. Its height is the 16-pixel bar plus 6 rows,
    // and PaintFrame leaves those rows alone, so row 20 keeps the bitmap's background colour.
    palette.Iconize(200);
    ASSERT_TRUE(palette.IsIconized());
    EXPECT_EQ(palette.GetSize(), wxSize(200, 16 + 6));
    EXPECT_EQ(palette.GetSizeBeforeIconize(), wxSize(300, 200));
    palette.clientPaints = 0;
    const wxBitmap bar = RenderToBitmap(200, 22, [&](wxDC& dc) { palette.PaintFrame(dc); });
    EXPECT_EQ(palette.clientPaints, 0);
    EXPECT_EQ(PixelAt(bar, 100, 20), wxColour(255, 0, 255)) << "the band below the bar is left";
    EXPECT_EQ(PixelAt(bar, 0, 8), wxColour(0xBD, 0xBD, 0xBD));
    // The logo sits in the title bar after the top-left corner.
    EXPECT_EQ(PixelAt(bar, 7, 0), wxColour(0x40, 0x40, 0x40));
    // An ordinary resize is enough to end the iconized state; no separate restore call is made.
    palette.SetSize(300, 200);
    EXPECT_FALSE(palette.IsIconized());
    palette.Destroy();
}

TEST(BrushDialogBase, ResizingRebuildsTheShapeAndRecordsTheRectangle) {
    TestFrame frame;
    PaintedDialog dialog(frame.frame(), brush::DialogBase::TypeFlat);
    dialog.SetSize(-1, -1, 400, 200, 0);
    // With flags 0 a -1 keeps the current value, so this call changes the height alone and the
    // width of 400 must survive from the call before.
    dialog.SetSize(-1, -1, -1, 300, 0);
    EXPECT_EQ(dialog.GetSize(), wxSize(400, 300));
    EXPECT_EQ(dialog.GetLastRect().GetSize(), wxSize(400, 300));
    dialog.Move(40, 50);
    EXPECT_EQ(dialog.GetLastRect().GetPosition(), wxPoint(40, 50));
    dialog.Destroy();
}

TEST(BrushDialogBase, ATopAboveTheTitleBarLineComesBackOnRelease) {
    struct Case {
        int top;
        wxRect displays;
        int expected;
    };
    // Where the displays start at 0, tops of 5 and -300 move to 22 while 22 and 30 stay. Where
    // they reach up to -800, a top of -40 is a valid place on the upper part and stays, 5 still
    // moves to 22, and 10 is kept.
    const Case cases[] = {
        {5, wxRect(0, 0, 1280, 800), 22},        {-300, wxRect(0, 0, 1280, 800), 22},
        {22, wxRect(0, 0, 1280, 800), 22},       {30, wxRect(0, 0, 1280, 800), 30},
        {-40, wxRect(0, -800, 1280, 1600), -40}, {5, wxRect(0, -800, 1280, 1600), 22},
        {10, wxRect(0, -800, 1280, 1600), 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brush::DialogBase::ReachableTop(c.top, c.displays), c.expected)
            << "top " << c.top << " displays at " << c.displays.y;
    }
}

TEST(BrushDialogBase, AClickOnTheLogoAsksForTheAboutBoxAndADragDoesNot) {
    TestFrame frame;
    PaintedDialog dialog(frame.frame(), brush::DialogBase::TypeStandard,
                         brush::DialogBase::LogoSmall());
    dialog.Show();
    // Show can return before the window is really on screen, so the mouse events wait until it is.
    lumo::guitest::WaitFor([&] { return dialog.IsShownOnScreen(); });
    lumo::guitest::EventLog about(&dialog, wxEVT_BUTTON);
    // ProcessEvent runs the handlers before it returns, so the drag state can be checked straight
    // after each call. The real pointer is not moved.
    const auto mouse = [&](wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    // The logo: right of the 13-pixel top-left corner, as high as the 30-pixel title bar.
    mouse(wxEVT_LEFT_DOWN, 20, 10);
    // A press on the logo starts a drag like any other press; whether it was a click is decided at
    // the release.
    EXPECT_TRUE(dialog.IsDragging());
    mouse(wxEVT_LEFT_UP, 20, 10);
    EXPECT_FALSE(dialog.IsDragging());
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about.entries()[0].id, wxID_ABOUT);

    about.clear();
    mouse(wxEVT_LEFT_DOWN, 20, 10);
    // The pointer travels 180 pixels right and 140 down before the release, so this press on the
    // same logo point counts as a drag.
    mouse(wxEVT_MOTION, 200, 150);
    mouse(wxEVT_LEFT_UP, 200, 150);
    EXPECT_EQ(about.size(), 0u);
    // A lost capture ends a drag without a release.
    mouse(wxEVT_LEFT_DOWN, 150, 100);
    wxMouseCaptureLostEvent lost(dialog.GetId());
    dialog.GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(dialog.IsDragging());
    // The lost event was only simulated, so the window may still hold the real capture. wxWidgets
    // requires it to be released before the window is destroyed.
    if (dialog.HasCapture()) {
        dialog.ReleaseMouse();
    }
    dialog.Destroy();
}

TEST(BrushDialogBase, SavesItsRectangleAndTheSizeToRestoreWhenIconized) {
    TestFrame frame;
    PaintedDialog palette(frame.frame(), brush::DialogBase::TypePalette);
    palette.SetSize(60, 70, 300, 200);
    auto fresh = Config();
    palette.SavePosition(fresh.get(), "P");
    EXPECT_EQ(fresh->GetNumberOfEntries(), 6u);
    // The name passed to SavePosition is put in front of each key. The defaults in these reads
    // differ from the expected values, so a missing entry fails the check.
    EXPECT_EQ(fresh->ReadLong("PDialogX", 0), 60);
    EXPECT_EQ(fresh->ReadLong("PDialogHeight", 0), 200);

    palette.Iconize(180);
    auto shrunk = Config();
    palette.SavePosition(shrunk.get(), "P");
    EXPECT_TRUE(shrunk->ReadBool("PDialogState", false));
    // While iconized, the plain width is that of the strip, and the entries with an O carry the
    // size to return to.
    EXPECT_EQ(shrunk->ReadLong("PDialogWidth", 0), 180);
    EXPECT_EQ(shrunk->ReadLong("PDialogOWidth", 0), 300);
    EXPECT_EQ(shrunk->ReadLong("PDialogOHeight", 0), 200);
    // Read back, the dialog opens at the size it had before it shrank.
    const ::DialogBase::Displays display{wxSize(1280, 800), {wxRect(0, 0, 1280, 800)}};
    // The size of 50 x 20 passed in and the strip's width of 180 both differ from the expected 300
    // x 200, so the result has to come from the O entries.
    const wxRect restored =
        ::DialogBase::PlaceRect(shrunk.get(), "P", wxSize(50, 20), 0.5, 0.5, display, true);
    EXPECT_EQ(restored.GetSize(), wxSize(300, 200));

    palette.SetSize(300, 200);
    // Saving into the same config must overwrite the earlier true state.
    palette.SavePosition(shrunk.get(), "P");
    EXPECT_FALSE(shrunk->ReadBool("PDialogState", true));
    palette.Destroy();
}

// The shared message box in the flat frame: the answers of its kinds, and the outline of its
// content panel.
TEST(BrushMessageDialog, AnswersAndPaintsItsPanel) {
    TestFrame frame;
    struct Case {
        int kind;
        bool tick;
        int command;  // a button id clicked, or -1 for Escape
        int result;
    };
    // The tick changes the answer of OK in kind 1, but No in kind 5 still returns plain wxID_NO.
    // Escape gives Cancel for kind 0 and No for kind 6.
    const Case cases[] = {
        {1, true, wxID_OK, DialogButtonPanel::kNotAgainResult},
        {1, false, wxID_OK, wxID_OK},
        {0, false, -1, wxID_CANCEL},
        {5, true, wxID_NO, wxID_NO},
        {6, false, -1, wxID_NO},
    };
    for (const Case& c : cases) {
        auto* dialog = new brush::MessageDialog(frame.frame(), "Warning", "A message", c.kind);
        if (c.tick) {
            auto* box = dynamic_cast<CheckBox*>(wxWindow::FindWindowByName("checkBox", dialog));
            ASSERT_NE(box, nullptr);
            box->SetValue(true);
        }
        // ShowModal blocks, so the answer is queued first and runs inside the modal loop. The
        // captured references stay valid because ShowModal does not return until the dialog has
        // been answered.
        dialog->CallAfter([&] {
            if (c.command < 0) {
                // Escape is delivered as a menu command with id 0, sent straight to the dialog
                // instead of as a key press.
                wxCommandEvent escape(wxEVT_MENU, 0);
                dialog->GetEventHandler()->ProcessEvent(escape);
                return;
            }
            wxWindow* button = wxWindow::FindWindowById(c.command, dialog);
            ASSERT_NE(button, nullptr) << c.command;
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        });
        EXPECT_EQ(dialog->ShowModal(), c.result) << "kind " << c.kind;
        dialog->Destroy();
    }

    auto* dialog = new brush::MessageDialog(frame.frame(), "Warning", "A message", 0);
    const wxSize size = dialog->GetSize();
    const wxBitmap shown =
        RenderToBitmap(size.x, size.y, [&](wxDC& dc) { dialog->PaintFrame(dc); });
    // The client area starts below the 26-pixel title bar, inside the 3-pixel borders.
    EXPECT_EQ(PixelAt(shown, 3, 60), wxColour(53, 53, 53));
    EXPECT_EQ(PixelAt(shown, size.x / 2, 26), wxColour(53, 53, 53));
    EXPECT_EQ(PixelAt(shown, size.x - 4, 60), wxColour(53, 53, 53));
    EXPECT_EQ(PixelAt(shown, 4, 60), wxColour(233, 233, 233));
    dialog->Destroy();
}

}  // namespace brush_dialog_test
