// The application's slider: keys taken as characters, Tab kept by a field being edited,
// the value field sized on one limit and kept when the plus sign comes on, and the
// parents' enabled state.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/EditText.h"
#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

class SliderBuild : public PellowForms {
protected:
    void SetUp() override {
        PellowForms::SetUp();
        frame.Show();
    }
    // Takes the minimum, value and maximum in the constructor's order. The slider belongs to the
    // panel, so a test may leave it there; the loops destroy theirs to start each case with one
    // fresh slider.
    Slider* Make(int min, int value, int max, Slider::Style style = Slider::StyleTwoRows,
                 bool plus = false) {
        return new Slider(panel, 77, min, value, max, wxDefaultPosition, wxSize(200, 40), "Lb", "",
                          style, plus, 7, 1);
    }
    // A character event as the toolkit hands it to the slider; true when it went on.
    static bool Char(Slider* slider, int code, bool shift = false) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetShiftDown(shift);
        key.SetEventObject(slider);
        // ProcessEvent answers true when a handler kept the event, so the result is turned round.
        return !slider->GetEventHandler()->ProcessEvent(key);
    }

    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

TEST_F(SliderBuild, KeysArriveAsCharactersOverATableOfRanges) {
    struct Case {
        int min, value, max;
        Slider::ZeroMode zero;
        int code;
        bool shift;
        int expected;  // -999: passed on, value unchanged
    };
    // The marker lies outside every range in the table and cannot be mistaken for a real value.
    const int on = -999;
    // An arrow moves by 1, with Shift by 10, and the result stops at the limit: 95 + 10 gives 100.
    // The key '0' goes to zero or to the centre, (10 + 50) / 2 = 30, depending on the mode; with
    // zero outside 10..50 the key is passed on.
    const Case cases[] = {
        {0, 95, 100, Slider::ZeroNone, WXK_RIGHT, true, 100},
        {0, 50, 100, Slider::ZeroNone, WXK_LEFT, false, 49},
        {0, 50, 100, Slider::ZeroNone, WXK_DOWN, true, 40},
        {0, 50, 100, Slider::ZeroNone, WXK_UP, false, 51},
        {-50, 0, 50, Slider::ZeroNone, WXK_PAGEUP, false, 10},
        {-50, 0, 50, Slider::ZeroNone, WXK_PAGEDOWN, false, -10},
        {-50, 0, 50, Slider::ZeroNone, WXK_END, false, 50},
        {-50, 0, 50, Slider::ZeroNone, WXK_HOME, false, -50},
        {-50, 20, 50, Slider::ZeroAtZero, '0', false, 0},
        {10, 20, 50, Slider::ZeroAtZero, '0', false, on},
        {10, 20, 50, Slider::ZeroAtCentre, '0', false, 30},
        {10, 20, 50, Slider::ZeroNone, 'a', false, on},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " key " << c.code);
        Slider* slider = Make(c.min, c.value, c.max);
        slider->SetZeroMode(c.zero);
        const bool passed = Char(slider, c.code, c.shift);
        EXPECT_EQ(passed, c.expected == on);
        // A key that is passed on must also leave the starting value alone.
        EXPECT_EQ(slider->GetValue(), c.expected == on ? c.value : c.expected);
        slider->Destroy();
    }
    // With no accelerator table of its own, the slider can get these keys only as events.
    EXPECT_FALSE(Make(0, 50, 100)->GetAcceleratorTable()->IsOk());
}

TEST_F(SliderBuild, AnInactiveSliderPassesArrowsOnButStillMovesTheFocusOnTab) {
    int navigations = 0;
    panel->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent&) { ++navigations; });
    // The check box style matters here: clearing its state is what makes the slider inactive.
    Slider* boxed = Make(0, 50, 100, Slider::StyleCheckBox);
    boxed->SetState(false);
    EXPECT_TRUE(Char(boxed, WXK_RIGHT));
    EXPECT_EQ(boxed->GetValue(), 50);
    // Tab is taken even now, since it moves the focus and not the value; the panel sees it as one
    // navigation event.
    EXPECT_FALSE(Char(boxed, WXK_TAB));
    EXPECT_EQ(navigations, 1);

    // A disabled parent makes the slider inactive as well.
    Slider* inner = Make(0, 50, 100);
    panel->Enable(false);
    EXPECT_FALSE(inner->IsReallyEnabled());
    EXPECT_TRUE(Char(inner, WXK_RIGHT));
    EXPECT_EQ(inner->GetValue(), 50);
    panel->Enable(true);
    // The same slider works again without a call on itself, because its activity follows the
    // parent's state.
    EXPECT_FALSE(Char(inner, WXK_RIGHT));
    EXPECT_EQ(inner->GetValue(), 51);
}

TEST_F(SliderBuild, AFieldBeingEditedKeepsTabAndItsEditingKeys) {
    int navigations = 0;
    panel->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent&) { ++navigations; });
    Slider* slider = Make(0, 50, 100);
    slider->SetFocusFromKbd();
    // Without an active editor Tab would move the focus, and the checks below would test a
    // different case.
    ASSERT_TRUE(slider->GetEditor()->IsActive());
    const wxString before = slider->GetEditor()->GetText();
    // The answers of Char are not looked at; what counts is that neither key navigates, edits the
    // text or moves the value.
    Char(slider, WXK_TAB);
    Char(slider, WXK_LEFT);
    EXPECT_EQ(navigations, 0);
    EXPECT_EQ(slider->GetEditor()->GetText(), before);
    EXPECT_EQ(slider->GetValue(), 50);
}

TEST_F(SliderBuild, TheValueFieldIsSizedOnOneLimit) {
    struct Case {
        int min, max;
        const char* measured;
    };
    // 11 against 88: equally long, so the minimum's text counts even where 88 is wider.
    const Case cases[] = {{-100, 100, "-100"}, {0, 100, "100"}, {1, 9, "1"}, {11, 88, "11"}};
    // The limit with more characters is measured, and the minimum wins a tie: "-100" has four
    // against three, "100" three against one, and "1" ties with "9".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        Slider* slider = Make(c.min, c.min, c.max);
        const wxSize text = slider->GetEditor()->GetTextExtent(c.measured);
        // The field is the measured text plus 4 pixels in width and 2 in height.
        EXPECT_EQ(slider->GetValueRect().GetSize(), text + wxSize(4, 2));
        slider->Destroy();
    }

    // The plus sign switched on later widens nothing until the next geometry.
    Slider* slider = Make(0, 50, 100);
    // The field was measured for "100". Neither the plus sign nor the new value "+100" measures it
    // again; the change of width from 200 to 210 does.
    const wxRect field = slider->GetValueRect();
    slider->SetEnforcePlus(true);
    slider->SetValue(100, true, true);
    EXPECT_EQ(slider->FormatValue(), "+100");
    EXPECT_EQ(slider->GetValueRect(), field);
    slider->SetSize(wxSize(210, 40));
    EXPECT_GT(slider->GetValueRect().width, field.width);
}

TEST_F(SliderBuild, AChildsFocusTravelsOnToTheParents) {
    int seen = 0;
    panel->Bind(wxEVT_CHILD_FOCUS, [&](wxChildFocusEvent& e) {
        ++seen;
        e.Skip();
    });
    // The slider must let the event through unhandled for the panel's counter to reach 1.
    Slider* slider = Make(0, 50, 100);
    wxChildFocusEvent event(slider);
    slider->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(seen, 1);
}

}  // namespace pellow_builds_test
