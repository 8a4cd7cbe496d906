// The slider's values, thumb, keys, typing, binding, layout and mouse.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/slider.h>

#include "classic/controls/EditText.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"

namespace slider_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;

// Holds one slider with id 77 in a visible frame, along with the update events it sends. Members
// are built in declaration order, so the panel has its frame and the log has its panel before the
// constructor body creates the slider. The log is therefore already listening during creation, and
// an event sent while the range is set up would be recorded.
struct Bench {
    explicit Bench(int min, int value, int max, int factor = 1,
                   Slider::Style style = Slider::StyleTwoRows, bool plus = false) {
        frame.Show();
        // The slider takes its numbers as min, value, max, the order used by Bench itself. The
        // width of 200 is what the column numbers in the thumb and mouse tests are worked out
        // from.
        slider = new Slider(panel, 77, min, value, max, wxDefaultPosition, wxSize(200, 40), "Lb",
                            "%", style, plus, 7, factor);
    }
    // Hands the command straight to the slider's event handler, so neither keyboard focus nor an
    // accelerator table is involved. ProcessEvent is synchronous, so the value and the log can be
    // checked as soon as this returns.
    void Key(int id) {
        wxCommandEvent key(wxEVT_MENU, id);
        slider->GetEventHandler()->ProcessEvent(key);
    }
    // Enters text as a user would after tabbing into the slider. The typed text replaces the old
    // value: "3" typed over 50 is expected to show "3", not "503".
    void Type(const wxString& text) {
        slider->SetFocusFromKbd();
        // Empty text has no character to input, so the editor is cleared and the change event is
        // raised by hand.
        if (text.empty()) {
            slider->GetEditor()->SetValue("");
            slider->GetEditor()->SendTextChangeEvent();
        } else {
            slider->GetEditor()->Input(text);
        }
    }
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    Slider* slider = nullptr;
    EventLog updates{panel, wxEVT_COMMAND_SLIDER_UPDATED};
};

// A range given backwards, 100 to 0, is swapped, and a value of 150 above the maximum becomes 100.
TEST(Slider, CreationOrdersTheRangeAndClampsTheValue) {
    Bench swapped(100, 50, 0);
    EXPECT_EQ(swapped.slider->GetMin(), 0);
    EXPECT_EQ(swapped.slider->GetMax(), 100);
    EXPECT_EQ(swapped.slider->GetValue(), 50);
    Bench high(0, 150, 100);
    EXPECT_EQ(high.slider->GetValue(), 100);
    // The clamp from 150 to 100 must not count as a change made by the user.
    EXPECT_TRUE(high.updates.entries().empty());
}

TEST(Slider, ThumbFollowsTheValueOverATableOfRanges) {
    struct Case {
        int min, max, value;
        int middleColumn;  // thumb x + t - 1
    };
    // Client width 200, thumb 7: the shaft runs from 6, 188 wide.
    const Case cases[] = {{0, 100, 0, 6},
                          {0, 100, 100, 193},
                          {0, 100, 50, 6 + 93},
                          {-50, 50, 0, 99},
                          {0, 3, 1, 6 + 62},
                          {10, 10, 10, 6},
                          {INT_MIN, INT_MAX, INT_MAX, 193}};
    for (const Case& c : cases) {
        Bench b(c.min, c.value, c.max);
        // The y is taken from the slider itself, so this pins only the left edge, the width and
        // the height of the shaft.
        EXPECT_EQ(b.slider->GetShaftRect(), wxRect(6, b.slider->GetShaftRect().y, 188, 2));
        EXPECT_EQ(b.slider->GetThumbRect().x + 6, c.middleColumn) << c.min << ".." << c.max;
        EXPECT_EQ(b.slider->GetThumbRect().y, b.slider->GetShaftRect().y + 2);
    }
}

TEST(Slider, KeysStepClampAndResetOverATableOfRanges) {
    struct Case {
        int min, value, max;
        Slider::ZeroMode zero;
        int key;
        int expected;
        size_t events;
    };
    // Key 1246 moves by a tenth of the range: 10 for 0..100, nothing for 0..5, and INT_MAX / 5 for
    // the full int range. Key 1249 goes to the zero point. ZeroAtZero does nothing when 0 lies
    // outside the range, and ZeroAtCentre rounds towards zero, giving 2 for 0..5 and -2 for -5..0.
    // Keys 1247 and 1248 go to the two ends.
    const Case cases[] = {
        {0, 50, 100, Slider::ZeroNone, 1235, 51, 1},
        {0, 50, 100, Slider::ZeroNone, 1238, 49, 1},
        {0, 3, 5, Slider::ZeroNone, 1239, 5, 1},
        {0, 3, 5, Slider::ZeroNone, 1246, 3, 0},
        {0, 3, 5, Slider::ZeroNone, 1245, 3, 0},
        {0, 50, 100, Slider::ZeroNone, 1246, 60, 1},
        {0, 50, 100, Slider::ZeroNone, 1247, 100, 1},
        {0, 50, 100, Slider::ZeroNone, 1248, 0, 1},
        {0, 0, 100, Slider::ZeroNone, 1236, 0, 0},
        {10, 15, 20, Slider::ZeroAtZero, 1249, 15, 0},
        {-50, 9, 50, Slider::ZeroAtZero, 1249, 0, 1},
        {0, 4, 5, Slider::ZeroAtCentre, 1249, 2, 1},
        {-5, 0, 0, Slider::ZeroAtCentre, 1249, -2, 1},
        {0, 4, 5, Slider::ZeroNone, 1249, 4, 0},
        {INT_MIN, 0, INT_MAX, Slider::ZeroNone, 1246, INT_MAX / 5, 1},
        {INT_MIN, 0, INT_MAX, Slider::ZeroAtCentre, 1249, 0, 0},
    };
    for (const Case& c : cases) {
        Bench b(c.min, c.value, c.max);
        b.slider->SetZeroMode(c.zero);
        b.Key(c.key);
        EXPECT_EQ(b.slider->GetValue(), c.expected) << c.min << ".." << c.max << " key " << c.key;
        // A key that leaves the value where it was sends no event. The assertion also guards the
        // access to entry 0 below.
        ASSERT_EQ(b.updates.size(), c.events) << c.key;
        if (c.events > 0) {
            EXPECT_EQ(b.updates.entries()[0].extra, Slider::MoveLeftFinal);
            EXPECT_EQ(b.updates.entries()[0].integer, c.expected);
        }
    }
}

// The check box starts unchecked, so the slider counts as inactive and the value must stay at 5
// whichever key arrives.
TEST(Slider, UncheckedCheckBoxSliderIgnoresAllKeysButTab) {
    Bench b(0, 5, 10, 1, Slider::StyleCheckBox);
    int navigations = 0;
    b.panel->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent&) { ++navigations; });
    // Runs through all 15 key commands. Two of them are expected to navigate and the others to
    // have no effect.
    for (int id = 1235; id <= 1249; ++id) {
        b.Key(id);
    }
    EXPECT_EQ(b.slider->GetValue(), 5);
    EXPECT_TRUE(b.updates.entries().empty());
    EXPECT_EQ(navigations, 2);
}

TEST(Slider, TypedValuesScaleClampAndNeverOverflow) {
    struct Case {
        int min, max, factor;
        const char* typed;
        int value;
        const char* shown;
        size_t events;
    };
    // The typed number is multiplied by the factor and then clamped: "3" x10 gives 30, and "250"
    // becomes 100 with the editor rewritten to match. Empty text counts as 0 and is clamped too,
    // which gives 10 for 10..100. Text that is not a whole number, such as "2.5", "+" or "12a",
    // stays in the editor while the value remains 50. In the last two rows the product, 9000000000
    // in size, exceeds a 32-bit int and must end at the limit instead of wrapping.
    const Case cases[] = {
        {0, 100, 10, "3", 30, "3", 1},
        {0, 100, 1, "250", 100, "100", 1},
        {0, 100, 1, "", 0, "0", 1},
        {10, 100, 1, "", 10, "10", 1},
        {0, 100, 1, "2.5", 50, "2.5", 0},
        {0, 100, 1, "+", 50, "+", 0},
        {0, 100, 1, "12a", 50, "12a", 0},
        {-100, 100, 1, "-7", -7, "-7", 1},
        {0, 2000000000, 1000000000, "9", 2000000000, "2", 1},
        {-2000000000, 0, 1000000000, "-9", -2000000000, "-2", 1},
    };
    for (const Case& c : cases) {
        // Each row starts from 50, except that the range -2000000000..0 clamps the start to 0.
        Bench b(c.min, 50, c.max, c.factor);
        b.Type(c.typed);
        EXPECT_EQ(b.slider->GetValue(), c.value) << c.typed << " x" << c.factor;
        EXPECT_EQ(b.slider->GetEditor()->GetText(), c.shown) << c.typed;
        // One event is expected even where the editor's text was corrected, so the rewriting must
        // not report a second change.
        EXPECT_EQ(b.updates.size(), c.events) << c.typed;
    }
    Bench tenths(0, 25, 100, 10);
    EXPECT_EQ(tenths.slider->FormatValue(), "2.5");
    // With factor 10 the typed "3" means 30. It is rewritten as "3.0" when the focus is lost, so
    // the format does not change under the user's hands while typing.
    tenths.Type("3");
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    tenths.slider->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(tenths.slider->GetEditor()->GetText(), "3.0");
}

TEST(Slider, FactorsAndFormats) {
    // Each temporary Bench lives until the end of its statement, so the slider is still there when
    // its text is read. Factors 12 and 0 show the plain value, without division.
    EXPECT_EQ(Bench(0, 25, 100, 12).slider->FormatValue(), "25");
    EXPECT_EQ(Bench(0, 25, 100, 0).slider->FormatValue(), "25");
    // One decimal is shown whatever the factor: 1234 / 100 appears as "12.3".
    EXPECT_EQ(Bench(0, 1234, 5000, 100).slider->FormatValue(), "12.3");
    // The whole part of -0.7 is 0 and has no sign of its own, so the minus must be kept
    // separately.
    EXPECT_EQ(Bench(-10, -7, 0, 10).slider->FormatValue(), "-0.7");
    // The plus sign is put before positive values, but not before 0. With factor 10 it is left
    // out, as the "7.0" below shows.
    Bench plus(-10, 7, 10, 1, Slider::StyleTwoRows, true);
    EXPECT_EQ(plus.slider->FormatValue(), "+7");
    EXPECT_EQ(plus.slider->FormatValue(0), "0");
    EXPECT_EQ(plus.slider->FormatValue(-3), "-3");
    Bench plusTenths(0, 70, 100, 10, Slider::StyleTwoRows, true);
    EXPECT_EQ(plusTenths.slider->FormatValue(), "7.0");
}

TEST(Slider, BindingAndSilentSetters) {
    Bench b(0, 10, 100);
    // Setting the value it already has sends nothing, whatever the two flags say.
    b.slider->SetValue(10, true, true);
    EXPECT_TRUE(b.updates.entries().empty());
    const long pushed = 40;
    // A changed value pushed through the binding does send an event. The value travels as a long
    // behind the pointer, and is read back into a long below.
    b.slider->SetDynamicValue("p", ParamTypeInt, &pushed);
    ASSERT_EQ(b.updates.size(), 1u);
    EXPECT_EQ(b.updates.entries()[0].integer, 40);
    EXPECT_FALSE(b.updates.entries()[0].commandFlag);
    long read = 0;
    EXPECT_TRUE(b.slider->GetDynamicValue("p", ParamTypeInt, &read));
    EXPECT_EQ(read, 40);
    const bool on = true;
    // A bool sets the check state even on a slider without the check box style, but cannot be read
    // back through the binding.
    b.slider->SetDynamicValue("p", ParamTypeBool, &on);
    EXPECT_TRUE(b.slider->IsChecked());
    bool state = false;
    EXPECT_FALSE(b.slider->GetDynamicValue("p", ParamTypeBool, &state));
    double radio = 0;
    EXPECT_FALSE(b.slider->GetDynamicValue("p", ParamTypeDouble, &radio));
    // A default outside 0..100 or one that is not a number is refused, and 50 is accepted.
    EXPECT_FALSE(b.slider->SetDefaultValue("200"));
    EXPECT_FALSE(b.slider->SetDefaultValue("x"));
    EXPECT_TRUE(b.slider->SetDefaultValue("50"));
    // An invalid slider shows "-" and puts its thumb at the default of 50, column 99. Its own
    // value of 40 would give column 80.
    b.slider->SetValid(false);
    EXPECT_EQ(b.slider->GetEditor()->GetText(), "-");
    EXPECT_EQ(b.slider->GetThumbRect().x + 6, 6 + 93);  // dimmed at the default
}

TEST(Slider, LayoutOfOneRowRadioAndColourStyles) {
    Bench oneRow(0, 0, 100, 1, Slider::StyleOneRow);
    int left = 0;
    int right = 0;
    oneRow.slider->GetSpaces(&left, &right);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);

    Bench radio(0, 0, 100, 1, Slider::StyleRadioRow);
    wxString a = "A";
    wxString c = "B";
    radio.slider->SetRadioButtonLabels(a, c);
    EXPECT_EQ(radio.slider->GetValueRect().y, radio.slider->GetRadioRect(1).y);

    Bench plain(0, 0, 100);
    // Measured before the interval is set, so that the shift can be checked. The interval makes
    // the shaft 4 high instead of 2, which pushes the thumb down by the same 2 pixels.
    const int y = plain.slider->GetThumbRect().y;
    plain.slider->SetProposedInterval(true, 20, 40);
    plain.slider->CalcGeometry();
    EXPECT_EQ(plain.slider->GetShaftRect().height, 4);
    EXPECT_EQ(plain.slider->GetThumbRect().y, y + 2);
    // Painting an empty-range slider with an interval divides by nothing.
    Bench empty(5, 5, 5);
    empty.slider->SetProposedInterval(true, 5, 5);
    empty.slider->CalcGeometry();
    // Nothing is read from the bitmap. The painting only has to come back without a crash.
    lumo::guitest::RenderToBitmap(200, 40, [&](wxDC& dc) { empty.slider->Render(dc); });
}

TEST(Slider, ThumbPaintsAtItsColumn) {
    Bench b(0, 100, 100);
    const wxBitmap drawn =
        lumo::guitest::RenderToBitmap(200, 40, [&](wxDC& dc) { b.slider->Render(dc); });
    // At the maximum the thumb stands at the right end, with its middle at column 193. The two
    // pixels are taken relative to its rectangle: one on its body, one on its middle column.
    const wxRect t = b.slider->GetThumbRect();
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, t.x + 3, t.y + 6), wxColour(154, 154, 154));
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, t.x + 6, t.y + 4), wxColour(29, 29, 29));
    // The rectangle is not read again, so the same pixel is compared in both states and only its
    // colour may differ.
    b.slider->Enable(false);
    const wxBitmap dim =
        lumo::guitest::RenderToBitmap(200, 40, [&](wxDC& dc) { b.slider->Render(dc); });
    EXPECT_EQ(lumo::guitest::PixelAt(dim, t.x + 3, t.y + 6), wxColour(75, 75, 75));
}

TEST(Slider, MouseClicksDragsAndCaptureLoss) {
    Bench b(0, 0, 100);
    const wxRect shaft = b.slider->GetShaftRect();
    // A click on the shaft: one final event at the press and one at the release.
    SendMouse(b.slider, wxEVT_LEFT_DOWN, 100, shaft.y);
    SendMouse(b.slider, wxEVT_LEFT_UP, 100, shaft.y);
    ASSERT_EQ(b.updates.size(), 2u);
    EXPECT_EQ(b.updates.entries()[0].extra, 0);
    EXPECT_EQ(b.updates.entries()[0].integer, 50);  // (100 - 6) / 187 rounded
    // The capture taken at the press must be given back at the release, or later mouse input would
    // keep going to the slider.
    EXPECT_FALSE(b.slider->HasCapture());

    // A right drag: 2 at the press, 3 per motion, 2 at the release; the command
    // key shows in the flag.
    b.updates.clear();
    SendMouse(b.slider, wxEVT_RIGHT_DOWN, 10, shaft.y, true, false);
    SendMouse(b.slider, wxEVT_MOTION, 30, shaft.y, true, false);
    SendMouse(b.slider, wxEVT_LEFT_DOWN, 30, shaft.y);  // ignored during the drag
    SendMouse(b.slider, wxEVT_LEFT_UP, 30, shaft.y);    // does not end it
    SendMouse(b.slider, wxEVT_MOTION, 40, shaft.y, true, false);
    SendMouse(b.slider, wxEVT_RIGHT_UP, 40, shaft.y, true, false);
    std::vector<long> codes;
    // The left press and release inside the right drag were sent without the command key. Had they
    // produced events, both the flag check and the list of codes would fail.
    for (const auto& e : b.updates.entries()) {
        codes.push_back(e.extra);
        EXPECT_TRUE(e.commandFlag);
    }
    EXPECT_EQ(codes, (std::vector<long>{2, 3, 3, 2}));

    // Losing the capture ends a drag without a final event.
    b.updates.clear();
    // Read again here because the right drag has moved the thumb.
    const wxRect thumb = b.slider->GetThumbRect();
    SendMouse(b.slider, wxEVT_LEFT_DOWN, thumb.x + 6, thumb.y + 3);
    EXPECT_TRUE(b.updates.entries().empty());  // a press on the thumb sends nothing
    SendMouse(b.slider, wxEVT_MOTION, thumb.x + 16, thumb.y + 3);
    // The capture is dropped before the event is sent, so the handler runs as in a real loss, when
    // the window no longer holds the mouse.
    b.slider->ReleaseMouse();
    wxMouseCaptureLostEvent lost;
    b.slider->GetEventHandler()->ProcessEvent(lost);
    SendMouse(b.slider, wxEVT_LEFT_UP, thumb.x + 16, thumb.y + 3);
    // The single entry is the motion, with code 1. The release that comes after the loss must add
    // nothing.
    ASSERT_EQ(b.updates.size(), 1u);
    EXPECT_EQ(b.updates.entries()[0].extra, 1);
}

TEST(Slider, DoubleClickOnTheThumbReturnsToTheDefault) {
    Bench b(0, 10, 100);
    const wxRect thumb = b.slider->GetThumbRect();
    const wxPoint p(thumb.x + 6, thumb.y + 3);
    // The full sequence of press, release and double click is sent because presses on the thumb
    // must stay silent as well.
    SendMouse(b.slider, wxEVT_LEFT_DOWN, p.x, p.y);
    SendMouse(b.slider, wxEVT_LEFT_UP, p.x, p.y);
    SendMouse(b.slider, wxEVT_LEFT_DCLICK, p.x, p.y);
    EXPECT_EQ(b.slider->GetValue(), 10);  // no default yet
    EXPECT_TRUE(b.updates.entries().empty());
    b.slider->SetDefaultValue("50");
    // The value is still 10, so the thumb is still under the point measured at the start.
    SendMouse(b.slider, wxEVT_LEFT_DOWN, p.x, p.y);
    SendMouse(b.slider, wxEVT_LEFT_UP, p.x, p.y);
    SendMouse(b.slider, wxEVT_LEFT_DCLICK, p.x, p.y);
    EXPECT_EQ(b.slider->GetValue(), 50);
    // The jump to the default sends one update for the whole sequence.
    ASSERT_EQ(b.updates.size(), 1u);
}

TEST(Slider, EditingStartedByAClickEndsWhenTheFocusLeaves) {
    Bench b(0, 40, 100, 1, Slider::StyleTwoRows, true);
    const wxRect value = b.slider->GetValueRect();
    // A click on the value text opens the editor, which shows the value with its plus sign.
    SendMouse(b.slider, wxEVT_LEFT_DOWN, value.x + 3, value.y + 3);
    SendMouse(b.slider, wxEVT_LEFT_UP, value.x + 3, value.y + 3);
    EXPECT_TRUE(b.slider->GetEditor()->IsActive());
    // Opening by a click is not relied on to select the old text, so it is cleared before typing.
    b.slider->GetEditor()->SetValue("");
    b.slider->GetEditor()->Input("7");
    // The typed value applies at once, before the focus leaves.
    EXPECT_EQ(b.slider->GetValue(), 7);
    // Losing the focus closes the editor and formats the value again, which brings back the plus
    // sign.
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    b.slider->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(b.slider->GetEditor()->IsActive());
    EXPECT_EQ(b.slider->GetEditor()->GetText(), "+7");
}

TEST(Slider, CheckBoxPressTogglesEvenWhenInactive) {
    Bench b(0, 5, 10, 1, Slider::StyleCheckBox);
    EventLog checks(b.panel, wxEVT_COMMAND_CHECKBOX_CLICKED);
    const wxRect shaft = b.slider->GetShaftRect();
    // While the box is unchecked, a click on the shaft must not move the value.
    SendMouse(b.slider, wxEVT_LEFT_DOWN, shaft.x + 50, shaft.y);
    SendMouse(b.slider, wxEVT_LEFT_UP, shaft.x + 50, shaft.y);
    EXPECT_EQ(b.slider->GetValue(), 5);
    const wxRect box = b.slider->GetCheckBoxRect();
    // The box itself still reacts. Press and release together send one check event, whose integer
    // is the new state.
    SendMouse(b.slider, wxEVT_LEFT_DOWN, box.x + 3, box.y + 3);
    SendMouse(b.slider, wxEVT_LEFT_UP, box.x + 3, box.y + 3);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks.entries()[0].integer, 1);
    EXPECT_TRUE(b.slider->IsChecked());
}

}  // namespace slider_test
