// The own-drawn multiple-selection list: clicks with and without Control and
// Shift, the selection calls, the parameter binding, the best size and the
// painting of its rows.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <vector>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/widgets/ListBox.h"
#include "plugin/keswick/widgets/ListBoxPanel.h"

namespace list_box_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// Labels count from zero, so Rows(2) gives "Row 0" and "Row 1", and Rows(0) gives the empty array
// used for a list without rows.
wxArrayString Rows(int n) {
    wxArrayString out;
    for (int i = 0; i < n; ++i) {
        out.Add(wxString::Format("Row %d", i));
    }
    return out;
}

// GetSelections fills a wxArrayInt, which is copied to a vector so that gtest can compare it with
// a plain list. The comparison is order-sensitive, so the expected rows are written in ascending
// order.
std::vector<int> Selected(const ListBox* list) {
    wxArrayInt rows;
    list->GetSelections(rows);
    return std::vector<int>(rows.begin(), rows.end());
}

// Members are built in the order they are declared, and that order matters: the panel needs the
// frame, while the log and the list need the panel. The two windows are raw pointers because a
// wxWidgets parent deletes its children. The log sits on the parent, which the list's command
// events reach by propagation.
struct Bench {
    lumo::guitest::TestFrame frame{wxSize(300, 300)};
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog events{panel, wxEVT_COMMAND_LISTBOX_SELECTED};
    ListBox* list = new ListBox(panel, 51, wxPoint(0, 0), wxSize(120, 150), Rows(5));

    // A press in the middle of `row` (or below the rows for 9).
    void Press(int row, bool command, bool shift) {
        // With five rows in a list 150 high, row 9 falls through to the strip at y 147, so the
        // rows must end above that for the press to miss them.
        const wxRect r = row < list->GetCount() ? list->GetRowRect(row)
                                                : wxRect(1, list->GetSize().y - 3, 10, 1);
        SendMouse(list, wxEVT_LEFT_DOWN, r.x + 5, r.y + r.height / 2, command, true, shift);
    }
};

// Every case gets a new list, and its steps build on one another. In "control moves the anchor", a
// click on 0 and a Control click on 3 give {0, 3}; Shift on 4 then gives {3, 4}, because the range
// starts at 3 and row 0 is dropped.
TEST(ListBox, ClicksSelectTogglesAndRangesFromTheAnchor) {
    struct Step {
        int row;
        bool command;
        bool shift;
        std::vector<int> selected;
    };
    // Two cases are easy to misread. Without an earlier click, Shift ranges from row 0. Control
    // with Shift neither toggles nor ranges: after row 1, pressing row 3 that way leaves just {3}.
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"shift before any click", {{3, false, true, {0, 1, 2, 3}}}},
        {"plain among many",
         {{0, false, false, {0}}, {4, false, true, {0, 1, 2, 3, 4}}, {2, false, false, {2}}}},
        {"range upwards", {{3, false, false, {3}}, {1, false, true, {1, 2, 3}}}},
        {"shift at the anchor", {{2, false, false, {2}}, {2, false, true, {2}}}},
        {"control toggles",
         {{1, false, false, {1}}, {3, true, false, {1, 3}}, {1, true, false, {3}}}},
        {"control moves the anchor",
         {{0, false, false, {0}}, {3, true, false, {0, 3}}, {4, false, true, {3, 4}}}},
        {"control and shift", {{1, false, false, {1}}, {3, true, true, {3}}}},
        {"below the rows", {{1, false, false, {1}}, {9, false, false, {}}}},
        {"control below the rows", {{1, false, false, {1}}, {9, true, false, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        for (const Step& step : c.steps) {
            bench.Press(step.row, step.command, step.shift);
            EXPECT_EQ(Selected(bench.list), step.selected) << step.row;
        }
        lumo::guitest::Flush();
        // One event is expected per press, even where the selection stays the same, as with Shift
        // at the anchor or Control below the rows.
        EXPECT_EQ(bench.events.size(), c.steps.size());
    }
}

TEST(ListBox, OnlyALeftPressOnRowsCountsAndWheelGoesOn) {
    Bench bench;
    // The point (10, 5) lies in the first row, which starts at (1, 1), so a handler that took
    // these events for a click would change the selection.
    SendMouse(bench.list, wxEVT_RIGHT_DOWN, 10, 5, false, false);
    SendMouse(bench.list, wxEVT_LEFT_UP, 10, 5);
    SendMouse(bench.list, wxEVT_MOTION, 10, 5);
    lumo::guitest::Flush();
    EXPECT_TRUE(Selected(bench.list).empty());
    EXPECT_EQ(bench.events.size(), 0u);
    // Left unhandled, for an enclosing scrolled window.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(bench.list);
    // ProcessEvent returns false when no handler took the event or those that did skipped it,
    // which is what lets the wheel travel on.
    EXPECT_FALSE(bench.list->GetEventHandler()->ProcessEvent(wheel));

    // It shares the panel, so its events would land in the same log. A press here reports nothing,
    // unlike a press below the rows of a filled list.
    ListBox* empty = new ListBox(bench.panel, 52, wxPoint(0, 160), wxSize(50, 50), Rows(0));
    SendMouse(empty, wxEVT_LEFT_DOWN, 5, 5);
    lumo::guitest::Flush();
    EXPECT_EQ(bench.events.size(), 0u);
}

TEST(ListBox, SelectionCallsAndParameterLeaveIndicesOutsideAlone) {
    Bench bench;
    ListBox* list = bench.list;
    // Both calls add to the selection instead of replacing it, so 1 and then 3 leaves {1, 3}. The
    // indices 7, 9 and -4 lie outside rows 0 to 4 and change nothing.
    list->SetSelection(1);
    list->Select(3);
    list->SetSelection(7);
    list->Deselect(9);
    list->Deselect(-4);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    EXPECT_FALSE(list->IsSelected(7));
    EXPECT_FALSE(list->IsSelected(-1));
    wxArrayInt held;
    held.Add(8);
    held.Add(8);
    // The result counts the two entries already in the array plus the two selected rows, so a
    // caller who wants the number selected must pass an empty array.
    EXPECT_EQ(list->GetSelections(held), 4);

    const long none = -1;
    const long four = 4;
    const long outside = 12;
    list->SetDynamicValue("other", ParamTypeInt, &none);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    // Of these three calls only the first takes effect, adding row 4 to {1, 3}. Row 12 does not
    // exist, and the string has the wrong type for this parameter.
    list->SetDynamicValue("selectedIndex", ParamTypeInt, &four);
    list->SetDynamicValue("selectedIndex", ParamTypeInt, &outside);
    list->SetDynamicValue("selectedIndex", ParamTypeString, "2");
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3, 4}));
    // Through the parameter, -1 clears the whole selection, whereas negative indices in the direct
    // calls are ignored.
    list->SetDynamicValue("selectedIndex", ParamTypeInt, &none);
    EXPECT_TRUE(Selected(list).empty());
    // The 5 is a marker: a refused read must leave the caller's variable untouched.
    long out = 5;
    EXPECT_FALSE(list->GetDynamicValue("selectedIndex", ParamTypeInt, &out));
    EXPECT_EQ(out, 5);
    lumo::guitest::Flush();
    // Selection changes made by code are silent; only presses are reported.
    EXPECT_EQ(bench.events.size(), 0u);
}

TEST(ListBox, BestSizeAndRowsFollowTheLineHeight) {
    Bench bench;
    ListBox* list = bench.list;
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->Append("One"), 0);
    int w = 0;
    int h = 0;
    int descent = 0;
    list->GetTextExtent("Text!", &w, &h, &descent);
    const int line = h + descent;
    // The width of 118 is the list's 120 less one pixel on each side.
    EXPECT_EQ(list->GetRowRect(0), wxRect(1, 1, 118, line));
    // A single row gives a height of 57 instead of line + 2. With ten rows, the height below
    // follows the rows plus a pixel above and below.
    EXPECT_EQ(list->GetBestSize(), wxSize(22, 57));
    for (int i = 1; i < 10; ++i) {
        list->Append("More");
    }
    EXPECT_EQ(list->GetRowRect(9), wxRect(1, 1 + 9 * line, 118, line));
    EXPECT_EQ(list->GetMinSize(), wxSize(22, 10 * line + 2));
}

TEST(ListBox, PaintsBevelGroundAndSelectedRow) {
    Bench bench;
    ListBox* list = bench.list;
    list->SetSelection(1);
    const wxBitmap shot = RenderToBitmap(120, 150, [&](wxDC& dc) { list->Render(dc); });
    EXPECT_EQ(PixelAt(shot, 50, 0), wxColour(10, 10, 10));
    EXPECT_EQ(PixelAt(shot, 0, 50), wxColour(10, 10, 10));
    EXPECT_EQ(PixelAt(shot, 119, 50), wxColour(63, 63, 63));
    EXPECT_EQ(PixelAt(shot, 50, 149), wxColour(63, 63, 63));
    EXPECT_EQ(PixelAt(shot, 110, 140), wxColour(53, 53, 53));
    const wxRect row = list->GetRowRect(1);
    // At x 110 the sample is far to the right of the short label, so it shows the row's ground and
    // not its text.
    EXPECT_EQ(PixelAt(shot, 110, row.y + 1), wxColour(110, 110, 110));
    EXPECT_EQ(PixelAt(shot, 110, list->GetRowRect(0).y + 1), wxColour(53, 53, 53));
}

}  // namespace list_box_test

namespace list_box_panel_test {

TEST(ListBoxPanel, HoldsTheListInItsScrolledContent) {
    lumo::guitest::TestFrame frame{wxSize(300, 300)};
    auto* panel = new ListBoxPanel(frame.frame(), 61, wxDefaultPosition, wxSize(80, 40),
                                   list_box_test::Rows(12));
    ListBox* list = panel->GetListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetParent(), panel->GetContent());
    // The id given to the panel is carried by the inner list.
    EXPECT_EQ(list->GetId(), 61);
    EXPECT_EQ(panel->GetName(), "listbox");
    EXPECT_EQ(panel->GetContent()->GetName(), "panel");
    const wxSize min = panel->GetContent()->GetSizer()->GetMinSize();
    // The minimum height comes from the scroll bar alone, so twelve rows do not force the panel to
    // be tall. The virtual size below still covers the full content.
    EXPECT_EQ(panel->GetMinSize(),
              wxSize(min.x + panel->GetScrollBarWidth(), panel->GetScrollBarMinHeight()));
    EXPECT_EQ(panel->GetContent()->GetVirtualSize(), min);
    // Sized below the list, the content lays it out from its top.
    panel->GetContent()->SetSize(0, 0, 100, 30);
    EXPECT_EQ(list->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(list->GetSize().x, 100);
}

}  // namespace list_box_panel_test
