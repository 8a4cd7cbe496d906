// The control-point list under the mouse: selection rules, check boxes, the
// reset button, the all-inking button, hovering and its tool tips.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/testing/GuiTesting.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace cplistbox_mouse_test {

using lumo::guitest::EventLog;
using lumo::guitest::Flush;

// Points of row i of a 200-wide list with border and header.
wxPoint Label(int i) {
    // The rows start at y 27 and are 18 high, so 36 is the middle of row 0 and row 2 gives 36 + 36
    // = 72. The x of 60 falls on the label text.
    return wxPoint(60, 36 + 18 * i);
}
wxPoint Effect(int i) {
    return wxPoint(9, 36 + 18 * i);
}
wxPoint Inking(int i) {
    return wxPoint(186, 36 + 18 * i);
}
const wxPoint kHeaderButton(185, 14);

// One list in a panel, with logs on the panel that record what the list sends up to its parent.
// The windows are made with plain new because the parent window deletes its children, so nothing
// here may delete them as well.
struct Bench {
    explicit Bench(int rows, bool reset = false) {
        // The third flag adds the reset column and the fifth the header. The reset column pushes
        // the inking boxes 10 pixels to the left, so tests that pass reset use x 176 for them and
        // not 186.
        list = new CPListbox(panel, 7, wxPoint(10, 10), wxSize(200, 140), 0, wxDefaultValidator,
                             "CPListBox", true, true, reset, true, true, true);
        for (int i = 0; i < rows; ++i) {
            // An appended row starts with its effect on and its inking off, so the first press on
            // an effect box switches off and the first on an inking box switches on.
            list->AppendItem();
        }
    }
    void Press(const wxPoint& p, bool cmd = false, bool shift = false) {
        // The mouse event is handled inside this call, but the list's own events are queued.
        // Without the flush the logs would still be empty when the caller counts them.
        lumo::guitest::SendMouse(list, wxEVT_LEFT_DOWN, p.x, p.y, cmd, true, shift);
        Flush();
    }
    void Move(const wxPoint& p) {
        lumo::guitest::SendMouse(list, wxEVT_MOTION, p.x, p.y, false, false);
        Flush();
    }
    std::vector<bool> Selected() const {
        std::vector<bool> out;
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            out.push_back(list->IsSelected(int(i)));
        }
        return out;
    }
    // Collects the integers in order of arrival and checks on the way that each event carries the
    // list's id. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    std::vector<int> Ints(const EventLog& log) const {
        std::vector<int> out;
        for (const auto& e : log.entries()) {
            EXPECT_EQ(e.id, 7);
            out.push_back(e.integer);
        }
        return out;
    }
    // Members are initialised in this order, so the frame must come before the panel and the panel
    // before the logs. Reordering them would hand an unset pointer to a constructor.
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    CPListbox* list = nullptr;
    EventLog selections{panel, wxEVT_COMMAND_LISTBOX_SELECTED};
    EventLog checks{panel, wxEVT_COMMAND_CHECKBOX_CLICKED};
    EventLog buttons{panel, wxEVT_COMMAND_BUTTON_CLICKED};
    EventLog enters{panel, wxEVT_COMMAND_ENTER};
};

TEST(CPListboxMouse, PlainClicksSelectOneRowAndAlwaysReport) {
    Bench b(4);
    // Selecting by code posts no event, so the two events counted below come from the presses
    // alone. Row 0 is selected first to show that a plain click clears the other rows.
    b.list->Select(0);
    b.Press(Label(1));
    EXPECT_EQ(b.Selected(), (std::vector<bool>{0, 1, 0, 0}));
    EXPECT_EQ(b.list->GetAnchor(), 1);
    b.Press(Label(1));  // unchanged, still reported
    EXPECT_EQ(b.Selected(), (std::vector<bool>{0, 1, 0, 0}));
    ASSERT_EQ(b.selections.size(), 2u);
    // The event carries 0 although row 1 was clicked: a selection event does not tell the row, and
    // a listener has to ask the list.
    EXPECT_EQ(b.selections.entries()[0].integer, 0);
    EXPECT_TRUE(b.selections.entries()[0].text.empty());
    // The swatch, the value text, the gap and the rows' ground select nothing.
    for (const wxPoint& p :
         {wxPoint(22, 36), wxPoint(150, 36), wxPoint(22, 90), wxPoint(60, 20), wxPoint(60, 110)}) {
        // Four rows end at y 27 + 4 * 18 = 99, so y 110 is below the last one, and y 20 is above
        // the first. The x values 22 and 150 lie on either side of the label, which spans 27 to
        // 139.
        b.Press(p);
    }
    EXPECT_EQ(b.selections.size(), 2u);
    EXPECT_EQ(b.Selected(), (std::vector<bool>{0, 1, 0, 0}));
    EXPECT_EQ(b.checks.size() + b.buttons.size(), 0u);
}

TEST(CPListboxMouse, CommandAndShiftFollowTheRangeRules) {
    // One press and the state expected after it; the anchor is the row from which a later shift
    // press measures its range.
    struct Step {
        int row;
        bool cmd, shift;
        std::vector<bool> selected;
        int anchor;
    };
    struct Case {
        const char* name;
        std::vector<bool> start;
        std::vector<Step> steps;
    };
    // Trace of the upward case: a plain press on row 3 anchors there, then shift on row 1 selects
    // 1 to 3 and leaves the anchor at 3. With Command as well, the range is added to the old
    // selection and the anchor moves to the pressed row. In the last case row 1 is already
    // selected, so no range from row 0 is added.
    const Case cases[] = {
        {"shift without anchor runs from row 0",
         {0, 0, 0, 1},
         {{2, false, true, {1, 1, 1, 0}, -1}}},
        {"command flips and anchors",
         {1, 0, 0, 0},
         {{2, true, false, {1, 0, 1, 0}, 2}, {2, true, false, {1, 0, 0, 0}, 2}}},
        {"shift from the anchor upwards",
         {0, 0, 0, 0},
         {{3, false, false, {0, 0, 0, 1}, 3}, {1, false, true, {0, 1, 1, 1}, 3}}},
        {"command-shift keeps the rest",
         {0, 0, 0, 0},
         {{0, false, false, {1, 0, 0, 0}, 0},
          {3, true, false, {1, 0, 0, 1}, 3},
          {2, true, true, {1, 0, 1, 1}, 2}}},
        {"command-shift on a selected row keeps it",
         {0, 1, 0, 0},
         {{1, true, true, {0, 1, 0, 0}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new bench, since the anchor and the log would otherwise carry over
        // from the case before.
        Bench b(4);
        for (int i = 0; i < 4; ++i) {
            if (c.start[i]) {
                // Select does not set the anchor, so a case that begins with a shift press really
                // begins without one.
                b.list->Select(i);
            }
        }
        for (const Step& s : c.steps) {
            b.Press(Label(s.row), s.cmd, s.shift);
            EXPECT_EQ(b.Selected(), s.selected);
            EXPECT_EQ(b.list->GetAnchor(), s.anchor);
        }
        EXPECT_EQ(b.selections.size(), c.steps.size());  // one per press
    }
}

TEST(CPListboxMouse, CheckBoxesAndResetReportTheirRow) {
    Bench b(3, true);
    const wxPoint reset(190, 36 + 18);
    b.Press(wxPoint(176, 54));  // the inking box of row 1 in the reset layout
    b.Press(Effect(2));
    b.Press(reset);
    EXPECT_TRUE(b.list->GetItem(1)->inking);
    // The effect was on from the start, so one press turns it off.
    EXPECT_FALSE(b.list->GetItem(2)->effect);
    ASSERT_EQ(b.checks.size(), 2u);
    // Both kinds of box send the same event type; the text tells which box it was and the integer
    // tells the row.
    EXPECT_EQ(b.checks.entries()[0].text, "Inking");
    EXPECT_EQ(b.checks.entries()[0].integer, 1);
    EXPECT_EQ(b.checks.entries()[1].text, "EffectActive");
    EXPECT_EQ(b.checks.entries()[1].integer, 2);
    ASSERT_EQ(b.buttons.size(), 1u);
    EXPECT_EQ(b.buttons.entries()[0].text, "Reset");
    EXPECT_EQ(b.buttons.entries()[0].integer, 1);
    EXPECT_EQ(b.selections.size(), 0u);
    EXPECT_EQ(b.Selected(), (std::vector<bool>{0, 0, 0}));
}

TEST(CPListboxMouse, CommandOnASelectedRowWorksOnTheWholeSelection) {
    Bench b(3, true);
    b.list->Select(0);
    b.list->Select(1);
    // Row 0 is now off and row 1 on. A mixed selection goes on as a whole, so only row 0 changes
    // and only row 0 is reported.
    b.list->SetEffectValue(0, false);
    b.Press(Effect(1), true);  // not all selected on: both on
    EXPECT_TRUE(b.list->GetItem(0)->effect);
    EXPECT_EQ(b.Ints(b.checks), (std::vector<int>{0}));
    b.checks.clear();
    // Both inkings are off here, so both rows change and are reported in ascending order.
    b.Press(wxPoint(176, 36), true);  // inking of row 0 (reset layout): both on
    EXPECT_EQ(b.Ints(b.checks), (std::vector<int>{0, 1}));
    b.Press(wxPoint(190, 36), true);  // reset on a selected row with Command: nothing
    EXPECT_EQ(b.buttons.size(), 0u);
    b.Press(wxPoint(190, 72), true);  // row 2 is not selected
    EXPECT_EQ(b.Ints(b.buttons), (std::vector<int>{2}));
    b.checks.clear();
    b.Press(Effect(2), true);  // unselected row: only itself
    EXPECT_EQ(b.Ints(b.checks), (std::vector<int>{2}));
    EXPECT_FALSE(b.list->GetItem(2)->effect);
}

TEST(CPListboxMouse, AllInkingButtonSwitchesEveryRow) {
    Bench b(2);
    b.list->SetInkingValue(0, true);
    // Row 0 is on and row 1 off, so the first press switches all on. The second finds all on and
    // switches all off.
    b.Press(kHeaderButton);
    EXPECT_TRUE(b.list->GetItem(1)->inking);
    b.Press(kHeaderButton);
    EXPECT_FALSE(b.list->GetItem(0)->inking || b.list->GetItem(1)->inking);
    b.list->Clear();
    b.Press(kHeaderButton);
    // There is one event for a press, not one for each row: -1 says all went on, -2 all went off.
    // An empty list has nothing to switch on and also reports -2. Negative numbers cannot be
    // mistaken for a row.
    EXPECT_EQ(b.Ints(b.checks), (std::vector<int>{-1, -2, -2}));
    for (const auto& e : b.checks.entries()) {
        EXPECT_EQ(e.text, "Inking");
    }
}

TEST(CPListboxMouse, WithoutHeaderTheFirstInkingBoxIsNotTakenByTheHiddenButton) {
    Bench b(0);
    // Destroying a child window deletes it at once, so the pointer must be replaced before it is
    // used again. The new list has the same parent and id, and the logs keep working.
    b.list->Destroy();
    b.list = new CPListbox(b.panel, 7, wxPoint(10, 10), wxSize(200, 100), 0, wxDefaultValidator,
                           "CPListBox", true, true, false, true, false, true);
    b.list->AppendItem();
    b.list->AppendItem();
    const wxRect box = b.list->GetItem(0)->inkingRect;
    // This overlap is the precondition of the test: the button's rectangle still covers the corner
    // of the box even though the header is off. Without it the press below would prove nothing.
    ASSERT_TRUE(b.list->GetHeaderButtonRect().Contains(box.GetBottomRight()));
    b.Press(box.GetBottomRight());
    EXPECT_TRUE(b.list->GetItem(0)->inking);
    EXPECT_FALSE(b.list->GetItem(1)->inking);
    // Row index 0 shows that the box took the press; the all-inking button would have reported -1.
    EXPECT_EQ(b.Ints(b.checks), (std::vector<int>{0}));
}

TEST(CPListboxMouse, DisabledInkingIgnoresItsBoxesButtonAndToolTips) {
    Translation::Create("en", "us", true);
    // Each tool tip gets its own short text, so the text read back tells which part of the list
    // was found under the mouse.
    Translation::Init(
        "<localization><key name=\"ControlPointList\">"
        "<key name=\"ShowAllInking\"><key name=\"Tooltip\"><language regioncode=\"en:us\">All"
        "</language></key></key>"
        "<key name=\"ShowInking\"><key name=\"Tooltip\"><language regioncode=\"en:us\">One"
        "</language></key></key>"
        "<key name=\"ShowEffect\"><key name=\"Tooltip\"><language regioncode=\"en:us\">Effect"
        "</language></key></key>"
        "<key name=\"ResetButton\"><key name=\"Tooltip\"><language regioncode=\"en:us\">Reset"
        "</language></key></key></key></localization>",
        "@CommonCtrl");
    Bench b(2, true);
    const wxPoint inking(176, 36), reset(190, 36);
    // In the reset layout the header button moves left together with the inking column, hence the
    // 10 pixels taken from x 185.
    b.Move(kHeaderButton - wxPoint(10, 0));
    EXPECT_EQ(b.list->GetToolTipText(), "All");
    b.Move(kHeaderButton - wxPoint(9, 0));  // still over the button: unchanged
    EXPECT_EQ(b.list->GetToolTipText(), "All");
    b.Move(inking);
    EXPECT_EQ(b.list->GetToolTipText(), "One");
    b.Move(Effect(0));
    EXPECT_EQ(b.list->GetToolTipText(), "Effect");
    b.Move(reset);
    EXPECT_EQ(b.list->GetToolTipText(), "Reset");
    // A label has no tool tip, and moving onto it must clear the one left by the reset button.
    b.Move(Label(0));
    EXPECT_EQ(b.list->GetToolTipText(), "");

    const bool on = true;
    // The value is passed by address, which is why it needs a named variable.
    b.list->SetDynamicValue("disableInkings", 2, &on);
    b.Move(kHeaderButton - wxPoint(10, 0));
    EXPECT_EQ(b.list->GetToolTipText(), "");
    b.Move(inking);
    EXPECT_EQ(b.list->GetToolTipText(), "");
    b.Press(inking);
    b.Press(kHeaderButton - wxPoint(10, 0));
    EXPECT_FALSE(b.list->GetItem(0)->inking || b.list->GetItem(1)->inking);
    EXPECT_EQ(b.checks.size(), 0u);
    b.Press(Effect(0));  // the effect box still works
    EXPECT_EQ(b.Ints(b.checks), (std::vector<int>{0}));
    // The translations are shared beyond this test and must be taken down again. All checks above
    // are EXPECTs, so a failed one does not skip this line.
    Translation::Cleanup();
}

TEST(CPListboxMouse, MotionAnnouncesRowsLeavingAnnouncesMinusOne) {
    Bench b(2);
    b.Move(Label(0));
    // The band that counts for hovering starts at x 1, while x 0 in the fourth move is already
    // outside it.
    b.Move(wxPoint(1, 36 + 18));
    b.Move(wxPoint(60, 20));  // header: no row
    b.Move(wxPoint(0, 36));   // left of the rows' hover band
    lumo::guitest::SendMouse(b.list, wxEVT_LEAVE_WINDOW, 300, 36, false, false);
    Flush();
    // Moving to the header or beside the rows announces nothing; the -1 comes when the mouse
    // leaves the window.
    EXPECT_EQ(b.Ints(b.enters), (std::vector<int>{0, 1, -1}));
    EXPECT_TRUE(b.enters.entries()[0].text.empty());
}

TEST(CPListboxMouse, WheelGoesOnOtherButtonsAreConsumed) {
    Bench b(2);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_x = 60;
    wheel.m_y = 36;
    wheel.m_wheelRotation = 120;
    b.list->GetEventHandler()->ProcessEvent(wheel);
    // A skipped event is passed on by the toolkit, so a scrolling parent can still use the wheel
    // over the list.
    EXPECT_TRUE(wheel.GetSkipped());
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                             wxEVT_ENTER_WINDOW}) {
        wxMouseEvent event(type);
        event.m_x = 60;
        event.m_y = 36;
        b.list->GetEventHandler()->ProcessEvent(event);
        EXPECT_FALSE(event.GetSkipped());
    }
    Flush();
    // Entering the window does not announce a row by itself, although the point is on row 0; that
    // takes a motion event. A double click does not select either.
    EXPECT_EQ(b.selections.size() + b.checks.size() + b.enters.size(), 0u);
    EXPECT_EQ(b.Selected(), (std::vector<bool>{0, 0}));
}

TEST(CPListboxMouse, RealClicksReachTheParent) {
    Bench b(2);
    ASSERT_TRUE(b.frame.Show());
    wxUIActionSimulator sim;
    const auto click = [&](const wxPoint& p) {
        const wxPoint screen = b.list->ClientToScreen(p);
        sim.MouseMove(screen);
        // The simulated move arrives with a delay. Clicking before the pointer is there would
        // press at the old place.
        lumo::guitest::WaitFor([&] { return wxGetMousePosition() == screen; });
        sim.MouseClick();
    };
    click(Label(1));
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return b.selections.size() == 1; }));
    EXPECT_EQ(b.Selected(), (std::vector<bool>{0, 1}));
    click(Effect(0));
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return b.checks.size() == 1; }));
    EXPECT_FALSE(b.list->GetItem(0)->effect);
    EXPECT_EQ(b.checks.entries()[0].text, "EffectActive");
    // The number of motion events on the way depends on the system, so the test asks only that
    // some row was announced.
    EXPECT_FALSE(b.enters.entries().empty());
    EXPECT_EQ(b.selections.size(), 1u);
}

}  // namespace cplistbox_mouse_test
