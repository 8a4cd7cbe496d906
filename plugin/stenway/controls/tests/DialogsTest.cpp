// The palette's dialogs in a real window: its logo in the painted frame, the notice box and
// the keys of its message dialog.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <functional>

#include "classic/controls/TextCtrl.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/stenway/controls/DialogBase.h"
#include "plugin/stenway/controls/MessageDialog.h"
#include "plugin/stenway/controls/MessageDialogSW.h"

namespace stenway_dialogs_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::TestFrame;

// Passes the given bitmap to the base dialog as its logo and fixes everything else, so two windows
// built from it differ in the logo alone and can be compared pixel by pixel.
class PaletteFrame : public stenway::DialogBase {
public:
    PaletteFrame(wxWindow* parent, const wxBitmap& logo)
        : stenway::DialogBase(parent, wxID_ANY, logo, "", TypePaletteBare, wxPoint(100, 100),
                              wxSize(300, 200)) {}
};

// Delivers the event straight to the window's handler, without moving a real pointer. ProcessEvent
// runs the handlers before it returns, so a check on the next line already sees their effect.
void Mouse(wxWindow* window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// The logo starts 7 pixels from the left and is 85 wide, so it covers columns 7 to 91. A second
// dialog without a logo gives the pixels expected wherever the logo must not show.
TEST(PaletteDialogBase, ShowsItsOwnLogoAfterTheCornerAndAsksForTheAboutBoxOnIt) {
    TestFrame frame;
    const wxBitmap logo = stenway::DialogBase::LogoSmall();
    EXPECT_EQ(logo.GetSize(), wxSize(85, 16));
    PaletteFrame withLogo(frame.frame(), logo);
    PaletteFrame bare(frame.frame(), wxNullBitmap);
    const wxBitmap a = RenderToBitmap(300, 20, [&](wxDC& dc) { withLogo.PaintFrame(dc); });
    const wxBitmap b = RenderToBitmap(300, 20, [&](wxDC& dc) { bare.PaintFrame(dc); });
    // The logo's diamond: 6 pixels into the logo, row 7, in its middle grey.
    EXPECT_EQ(PixelAt(a, 7 + 6, 7), wxColour(0xb4, 0xb4, 0xb4));
    // Column 7, row 0 is the logo's own top left corner, so equal pixels there mean that the frame
    // shows through it.
    EXPECT_EQ(PixelAt(a, 7, 0), PixelAt(b, 7, 0)) << "the logo's ground is transparent";
    EXPECT_EQ(PixelAt(a, 7 + 90, 7), PixelAt(b, 7 + 90, 7)) << "nothing beyond 85 pixels";

    withLogo.Show();
    lumo::guitest::WaitFor([&] { return withLogo.IsShownOnScreen(); });
    lumo::guitest::EventLog about(&withLogo, wxEVT_BUTTON);
    // Column 47 is inside the logo's 7 to 91, and row 8 is inside its 16 rows. Press and release
    // at the same place must give one button event.
    Mouse(&withLogo, wxEVT_LEFT_DOWN, 7 + 40, 8);
    Mouse(&withLogo, wxEVT_LEFT_UP, 7 + 40, 8);
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about.entries()[0].id, 5014);
    // Without this the event of the first click would be counted again below.
    about.clear();
    Mouse(&withLogo, wxEVT_LEFT_DOWN, 7 + 40, 8);
    // Column 127 is well past the logo's last column, 91. The move comes before the release, as
    // with a real pointer, so the dialog could also have begun a drag here.
    Mouse(&withLogo, wxEVT_MOTION, 7 + 120, 8);
    Mouse(&withLogo, wxEVT_LEFT_UP, 7 + 120, 8);
    EXPECT_EQ(about.size(), 0u) << "a press on the logo that ends beside it";
    EXPECT_FALSE(withLogo.IsDragging());
    // wxWidgets asserts when a window without the capture releases it, and also when one that
    // still holds it is destroyed, so the capture is given back only if it is held.
    if (withLogo.HasCapture()) {
        withLogo.ReleaseMouse();
    }
    withLogo.Destroy();
    bare.Destroy();
}

TEST(MessageDialogSW, PlacesTheMessageBesideTheSignAndEndsWithOK) {
    TestFrame frame;
    auto* box = new stenway::MessageDialogSW(frame.frame(), "The filter could not run.", 0);
    auto* text = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", box));
    // The cast gives null both for a missing child and for one of another type; stopping here
    // keeps the position check from dereferencing it.
    ASSERT_NE(text, nullptr);
    int top = 0, bottom = 0, left = 0, right = 0;
    box->GetBorders(&top, &bottom, &left, &right);
    // The message's place is counted from the inside of the dialog's borders, so it holds whatever
    // thickness GetBorders reports.
    EXPECT_EQ(text->GetPosition(), wxPoint(left + 72, top + 22));
    wxWindow* ok = wxWindow::FindWindowByName("TxtBtn", box);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetId(), wxID_OK);

    const wxSize size = box->GetSize();
    // The shot has the size of the whole dialog, borders included, which is why every probe below
    // adds the left and top border.
    const wxBitmap shot = RenderToBitmap(size.x, size.y, [&](wxDC& dc) { box->PaintFrame(dc); });
    const wxColour ground(237, 237, 235), line(128, 128, 128);
    const int cx = left, cy = top, cw = size.x - left - right, ch = size.y - top - bottom;
    EXPECT_EQ(PixelAt(shot, cx + cw / 2, cy), line);
    EXPECT_EQ(PixelAt(shot, cx, cy + ch / 2), line);
    EXPECT_EQ(PixelAt(shot, cx + cw - 1, cy + ch / 2), line);
    EXPECT_EQ(PixelAt(shot, cx + 1, cy + 1), ground);
    // The outline has a left line that reaches the last row, but no visible bottom line: the
    // middle of that row has the ground colour, while its first pixel, checked next, has the line
    // colour.
    EXPECT_EQ(PixelAt(shot, cx + cw / 2, cy + ch - 1), ground) << "the inside covers the bottom";
    EXPECT_EQ(PixelAt(shot, cx, cy + ch - 1), line);
    EXPECT_NE(PixelAt(shot, cx + 19 + 19, cy + 21 + 19), ground) << "the sign";

    // ShowModal blocks, so the click is queued first and runs inside the modal loop. The captured
    // references stay valid because this function is still waiting in ShowModal then.
    box->CallAfter([&] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(box->ShowModal(), wxID_OK);
    box->Destroy();
}

TEST(MessageDialogSW, WrapsLongMessagesAndKeepsTheSignsPlaceForAnEmptyOne) {
    TestFrame frame;
    auto* empty = new stenway::MessageDialogSW(frame.frame(), "", 0);
    auto* oneLine = new stenway::MessageDialogSW(frame.frame(), "Short.", 7);
    wxString words;
    for (int i = 0; i < 60; ++i) {
        // Sixty words of six characters make 360, enough to need more than two lines; the height
        // check below relies on that.
        words += "brush ";
    }
    auto* wrapped = new stenway::MessageDialogSW(frame.frame(), words, 0);
    const auto textOf = [](wxWindow* box) { return wxWindow::FindWindowByName("staticText", box); };
    EXPECT_EQ(empty->GetSize().y, oneLine->GetSize().y) << "the sign's place sets the height";
    // The least height is 22 pixels above the sign's place, 38 for the place itself and 30 below
    // it, 90 in all, even without a message.
    EXPECT_GE(empty->GetClientSize().y, 22 + 38 + 30);
    EXPECT_GT(textOf(wrapped)->GetSize().y, 2 * textOf(oneLine)->GetSize().y);
    EXPECT_LE(wrapped->GetSize().x, 1280);
    for (wxWindow* box : {empty, oneLine, wrapped}) {
        box->Destroy();
    }
}

// Runs a palette message dialog of a kind, sending `keys` to it inside its loop.
int RunWithKeys(int kind, std::function<void(stenway::MessageDialog*)> prepare,
                std::vector<int> keys) {
    TestFrame frame;
    auto* dialog = new stenway::MessageDialog(frame.frame(), "Title", "A message", kind);
    // Captures by value, because it runs from deferred calls after the lambda that queued it may
    // be gone; the keys and the dialog pointer must travel with it.
    const auto send = [=] {
        for (int key : keys) {
            wxKeyEvent event(wxEVT_CHAR_HOOK);
            event.m_keyCode = key;
            event.SetEventObject(dialog);
            // A key the dialog takes ends it; the ones it lets go on leave it running.
            if (dialog->GetEventHandler()->ProcessEvent(event)) {
                return;
            }
        }
    };
    // The keys come after the events that the preparation caused (a focus change).
    dialog->CallAfter([=] {
        // Most kinds need no preparation and pass null, and calling an empty std::function would
        // throw.
        if (prepare) {
            prepare(dialog);
        }
        dialog->CallAfter([=] { dialog->CallAfter(send); });
    });
    // Only a key ends the loop here, so each list of keys must contain one that the dialog takes;
    // otherwise this call would not return.
    const int result = dialog->ShowModal();
    dialog->Destroy();
    return result;
}

// Return gives OK for kinds 0 and 2 but Yes for 4 and 5, while Escape gives Cancel in each kind
// tried. The last row sends three keys that must pass through: had the keypad's Enter counted as
// Return, the result would be OK and not Cancel.
TEST(PaletteMessageDialog, ReturnAndEscapeEndEachKind) {
    struct Case {
        int kind;
        std::vector<int> keys;
        int result;
    };
    const Case cases[] = {
        {0, {WXK_RETURN}, wxID_OK},
        {0, {WXK_ESCAPE}, wxID_CANCEL},
        {2, {WXK_RETURN}, wxID_OK},
        {4, {WXK_RETURN}, wxID_YES},
        {4, {WXK_ESCAPE}, wxID_CANCEL},
        {5, {WXK_RETURN}, wxID_YES},
        {5, {WXK_ESCAPE}, wxID_CANCEL},
        {6, {WXK_ESCAPE}, wxID_CANCEL},
        {0, {'a', WXK_LEFT, WXK_NUMPAD_ENTER, WXK_ESCAPE}, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWithKeys(c.kind, nullptr, c.keys), c.result)
            << "kind " << c.kind << " first key " << c.keys.front();
    }
}

TEST(PaletteMessageDialog, ReturnInThePromptsFieldIsTheFieldsOwn) {
    // The prompt starts with the focus in its field: Return goes on to it (with the focus
    // elsewhere it would end the prompt with Yes) and Escape still ends it.
    const int result =
        RunWithKeys(6, [](stenway::MessageDialog* d) { d->GetEditField()->SetFocus(); },
                    {WXK_RETURN, 'x', WXK_ESCAPE});
    // Had the dialog taken the Return, the loop would have ended with Yes before Escape was sent.
    EXPECT_EQ(result, wxID_CANCEL);
}

}  // namespace stenway_dialogs_test
