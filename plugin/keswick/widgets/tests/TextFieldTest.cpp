// The labelled whole-number entry: which typed texts are reported, stepping
// with Up and Down, the form a text takes when editing ends, its size and its
// frame.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/EditText.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/widgets/TextField.h"

namespace text_field_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

// The pointer moving with no button held.
void Pointer(wxWindow* window, wxEventType type, int x, int y) {
    // The event goes straight to the window's handler, so hovering can be tested without a real
    // pointer. Coordinates are relative to the window.
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.m_x = x;
    event.m_y = y;
    window->GetEventHandler()->ProcessEvent(event);
}

// The field starts empty with id 71, and the log listens on its parent, where the field's command
// events arrive by propagation.
struct Bench {
    lumo::guitest::TestFrame frame{wxSize(300, 200)};
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog events{panel, wxEVT_COMMAND_TEXT_UPDATED};
    TextField* field = new TextField(panel, 71, "Amount", "");

    // The editor reports a new text.
    void Type(const wxString& text) {
        // The text is set before the event is sent, since the field judges the editor's text when
        // the event arrives. The event carries the editor's id so that the field takes it as
        // coming from its own editor.
        field->GetEditor()->SetValue(text);
        wxCommandEvent changed(wxEVT_COMMAND_TEXT_UPDATED, TextField::kEditorId);
        field->GetEventHandler()->ProcessEvent(changed);
    }
    void Key(int code, bool shift) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetShiftDown(shift);
        // ProcessEvent is protected in wxWindow but public in wxEvtHandler, hence the cast.
        static_cast<wxEvtHandler*>(field)->ProcessEvent(key);
    }
};

// Zero is accepted only as a bare "0"; leading zeros and a signed zero are not reported. Spaces
// around a number do no harm, so " 12 " is reported.
TEST(TextField, ReportsOnlyWellFormedWholeNumbers) {
    struct Case {
        const char* text;
        bool reported;
    } cases[] = {
        {"7", true},  {"-7", true},  {"+7", true},   {"0", true},  {"07", false}, {"-", false},
        {"+", false}, {"+0", false}, {"-05", false}, {"x", false}, {"1a", false}, {" 12 ", true},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.field->SetName("amount");
        bench.Type(c.text);
        // This must be an ASSERT, because the entries below are indexed and an empty log would be
        // read out of bounds.
        ASSERT_EQ(bench.events.size(), c.reported ? 1u : 0u) << c.text;
        if (c.reported) {
            EXPECT_EQ(bench.events.entries()[0].id, 71);
            // The event's text is the field's name, not the typed number, so a listener has to ask
            // the field for its value.
            EXPECT_EQ(bench.events.entries()[0].text, "amount");
        }
    }
}

// A step is 1, or 10 with Shift: "5" becomes "6" or "15", and "-3" with Shift and Down becomes
// "-13". Text that is no number counts as zero, so "x" steps up to "1".
TEST(TextField, UpAndDownStepFromTheValueOrFromZero) {
    struct Case {
        const char* start;
        int key;
        bool shift;
        const char* result;
    } cases[] = {
        {"5", WXK_UP, false, "6"}, {"5", WXK_UP, true, "15"},     {" - ", WXK_DOWN, false, "-1"},
        {"x", WXK_UP, false, "1"}, {"-3", WXK_DOWN, true, "-13"},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.field->SetValue(c.start);
        bench.Key(c.key, c.shift);
        EXPECT_EQ(bench.field->GetValue(), c.result) << c.start;
        EXPECT_EQ(bench.events.size(), 1u) << c.start;
    }
    Bench bench;
    // Setting the value from code is silent, and so are a letter and Return, which also leave the
    // text alone.
    bench.field->SetValue("5");
    bench.Key('a', false);
    bench.Key(WXK_RETURN, false);
    EXPECT_EQ(bench.field->GetValue(), "5");
    EXPECT_EQ(bench.events.size(), 0u);
}

// The placeholder " - " passes through with its spaces. Other text is rewritten as a plain number,
// so "007" becomes "7", and both "-0" and "abc" become "0".
TEST(TextField, EditingEndsInWholeNumberFormKeepingThePlaceholder) {
    struct Case {
        const char* text;
        const char* formatted;
    } cases[] = {{" - ", " - "}, {"abc", "0"}, {" 42 ", "42"}, {"-0", "0"}, {"007", "7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextField::FormatValue(c.text), c.formatted) << c.text;
    }
    Bench bench;
    bench.field->SetFocusFromKbd();
    EXPECT_TRUE(bench.field->IsFieldFocused());
    bench.field->SetValue("abc");
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    // Losing the focus is the step that turns "abc" into "0", so the event has to follow SetValue.
    static_cast<wxEvtHandler*>(bench.field)->ProcessEvent(lost);
    EXPECT_FALSE(bench.field->IsFieldFocused());
    EXPECT_EQ(bench.field->GetValue(), "0");
}

TEST(TextField, SizesAndFrame) {
    Bench bench;
    TextField* field = bench.field;
    int w = 0;
    int h = 0;
    int descent = 0;
    field->GetTextExtent("Text!", &w, &h, &descent);
    EXPECT_EQ(field->GetBestSize(), wxSize(100, h + descent + 5));
    field->SetSize(0, 0, 120, 20);
    // In a field of 120 by 20, the entry starts at x 85 and takes the remaining 35 pixels, with 5
    // of the height left free below it.
    EXPECT_EQ(field->GetFieldRect(), wxRect(85, 0, 35, 15));
    EXPECT_EQ(field->GetEditor()->GetRect(), wxRect(85, 0, 35, 15));
    // The entry is never counted as lower than 15, so a line of 12 gives a minimum height of 20
    // and a line of 18 gives 23.
    EXPECT_EQ(field->GetMinSize(), wxSize(100, std::max(15, h + descent) + 5));
    EXPECT_TRUE(field->HitTest(wxPoint(90, 5)));
    // Only the entry's rectangle counts as a hit; the label to its left does not.
    EXPECT_FALSE(field->HitTest(wxPoint(10, 5)));

    const wxColour ground(27, 27, 27);
    const wxBitmap idle = RenderToBitmap(120, 20, [&](wxDC& dc) { field->Render(dc); });
    // While idle, the frame's top edge has the colour of the ground; hovering makes it visible,
    // dark at the top and left and light at the bottom and right.
    EXPECT_EQ(PixelAt(idle, 100, 0), ground);
    EXPECT_EQ(PixelAt(idle, 60, 18), ground);
    Pointer(field, wxEVT_MOTION, 90, 5);
    EXPECT_TRUE(field->IsHovered());
    const wxBitmap hovered = RenderToBitmap(120, 20, [&](wxDC& dc) { field->Render(dc); });
    EXPECT_EQ(PixelAt(hovered, 100, 0), *wxBLACK);
    EXPECT_EQ(PixelAt(hovered, 85, 7), *wxBLACK);
    EXPECT_EQ(PixelAt(hovered, 100, 14), wxColour(80, 80, 80));
    EXPECT_EQ(PixelAt(hovered, 119, 7), wxColour(80, 80, 80));
    Pointer(field, wxEVT_LEAVE_WINDOW, 200, 5);
    EXPECT_FALSE(field->IsHovered());
}

TEST(TextField, StandaloneEditorDrawsItsCaretWhileDisabled) {
    Bench bench;
    TextField* field = bench.field;
    field->SetSize(0, 0, 120, 20);
    field->SetValue("5");
    // An editor left with its caret, whose owner is then disabled.
    field->GetEditor()->SetFocus(false);
    field->DynamicControlEnable(false);
    // The switch is static and so shared by all editors. It is set before the first count and put
    // back at the end so that other tests are not affected.
    EditText::SetCaretWhileDisabled(false);
    // Counts pure white pixels inside the entry. The first count of zero shows that the disabled
    // digit adds none, so white found later is the caret.
    const auto whitePixels = [&] {
        const wxBitmap shot = RenderToBitmap(120, 20, [&](wxDC& dc) { field->Render(dc); });
        int count = 0;
        for (int x = 85; x < 120; ++x) {
            for (int y = 0; y < 15; ++y) {
                count += PixelAt(shot, x, y) == *wxWHITE;
            }
        }
        return count;
    };
    EXPECT_EQ(whitePixels(), 0);
    EditText::SetCaretWhileDisabled(true);
    EXPECT_GT(whitePixels(), 0);
    EditText::SetCaretWhileDisabled(false);
}

}  // namespace text_field_test
