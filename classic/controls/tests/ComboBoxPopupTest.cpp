// The combo box's list as a real pop-up window: opened, moved through by the
// mouse and the keys, and chosen from; its key navigation over separators and
// groups, its size, its tool tips and the hand-over to a notebook.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/testing/GuiTesting.h"

namespace combo_box_popup_test {

using lumo::guitest::EventLog;
using lumo::guitest::WaitFor;

// An empty string in the list stands for a separator, which still takes up an index.
wxArrayString Items(std::initializer_list<const char*> texts) {
    wxArrayString out;
    for (const char* t : texts) {
        out.Add(t);
    }
    return out;
}

// A notebook that refuses every change: it notes the page asked for and at once tells the selector
// to go back to its own page. The selector is borrowed and must outlive the calls.
class VetoNotebook : public NotebookInterface {
public:
    explicit VetoNotebook(NotebookControlInterface* selector) : _selector(selector) {}
    void NBISelectPage(int index) override {
        requests.push_back(index);
        // This calls back into the box while the box is still handing over its choice, so the box
        // has to cope with being changed at that moment.
        _selector->NBCtrlISelectPage(page);
    }
    std::vector<int> requests;
    int page = 0;

private:
    NotebookControlInterface* _selector;
};

struct Bench {
    lumo::guitest::TestFrame frame{wxSize(400, 400)};
    wxPanel* panel = new wxPanel(frame.frame());
    // The log listens on the panel, so it must be declared after it and hears the events of any
    // box made on that panel.
    EventLog events{panel, wxEVT_COMMAND_COMBOBOX_SELECTED};
    wxUIActionSimulator sim;

    ComboBox* Make(const wxArrayString& items, bool highlightEvents, bool fixedWidth = true) {
        auto* box = new ComboBox(panel, 31, "", items, ComboBox::SchemeDark, fixedWidth,
                                 wxPoint(20, 20), wxSize(160, 18), "combo", highlightEvents);
        return box;
    }
    static ComboBoxPopup* Popup(ComboBox* box) {
        // The cast is unchecked and relies on the box having a ComboBoxPopup as its popup control.
        return static_cast<ComboBoxPopup*>(box->GetPopupControl());
    }
    std::vector<int> Events() const {
        std::vector<int> out;
        for (const auto& e : events.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
    bool Open(ComboBox* box) {
        // Without a visible frame there is no real window to open, so the caller gets false and
        // stops with its ASSERT.
        if (!frame.Show()) {
            return false;
        }
        box->Popup();
        // The list is shown first and placed under the box afterwards.
        return WaitFor([&] {
            const wxWindow* list = Popup(box)->GetControl();
            const wxPoint under = box->ClientToScreen(wxPoint(0, box->GetSize().y));
            // All three conditions are needed, since a row's screen point taken before the list
            // reaches its final place would send the mouse elsewhere.
            return box->IsPopupShown() && list->IsShownOnScreen() &&
                   box->GetPopupWindow()->GetScreenPosition() == under;
        });
    }
    // The screen point at the middle of a row of the open list.
    static wxPoint RowPoint(ComboBox* box, int row, int dy = 0) {
        // Row rectangles are relative to the list, while the simulator needs screen points. The
        // offset dy gives a second point in the same row, so that the mouse really moves.
        auto* list = static_cast<wxVListBox*>(Popup(box));
        const wxRect rect = list->GetItemRect(row);
        return list->ClientToScreen(
            wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2 + dy));
    }
    void MoveTo(const wxPoint& p) {
        sim.MouseMove(p);
        // The pointer arrives later than the call returns, and the flush then lets the motion be
        // handled before the test goes on.
        WaitFor([&] { return wxGetMousePosition() == p; });
        lumo::guitest::Flush();
    }
    // Waits until the queued events have arrived; answers whether `count` came.
    bool WaitForEvents(size_t count) {
        // Waiting ends at the first moment enough events are there; the flush after it brings in
        // any surplus, and the exact comparison then fails. With a count of 0 the wait ends at
        // once and the flush does the work.
        const bool reached = WaitFor([&] { return events.size() >= count; }, 5.0);
        lumo::guitest::Flush();
        return reached && events.size() == count;
    }
};

TEST(ComboBoxPopup, KeysMoveOverSeparatorsAndGroups) {
    Bench bench;
    // Separators at 3 and 6 split the rows into the groups 0 to 2, 4 to 5, and 7.
    ComboBox* box = bench.Make(Items({"A", "B", "C", "", "D", "E", "", "F"}), false);
    ComboBoxPopup* popup = Bench::Popup(box);
    struct Case {
        int from;
        int key;
        bool saturate;
        int to;
    };
    // Page Up goes to the start of the group, as from 5 to 4, or from there to the start of the
    // one before, 4 to 0. Page Down goes to the next group's start, 0 to 4. Down from 2 skips the
    // separator and lands on 4. Without saturation Down from 7 wraps to 0. With no highlight, both
    // Down and Up begin at 0.
    const Case cases[] = {
        {5, WXK_PAGEUP, true, 4},   {4, WXK_PAGEUP, true, 0},   {0, WXK_PAGEUP, true, 0},
        {4, WXK_PAGEDOWN, true, 7}, {7, WXK_PAGEDOWN, true, 7}, {0, WXK_PAGEDOWN, true, 4},
        {2, WXK_DOWN, true, 4},     {7, WXK_DOWN, true, 7},     {4, WXK_UP, true, 2},
        {0, WXK_UP, true, 0},       {2, WXK_RIGHT, true, 4},    {4, WXK_LEFT, true, 2},
        {7, WXK_DOWN, false, 0},    {0, WXK_UP, false, 7},      {-1, WXK_DOWN, true, 0},
        {-1, WXK_UP, true, 0},      {5, WXK_PAGEUP, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key << " " << c.saturate);
        // Going through the base class places the highlight directly, without the key handling
        // that is under test.
        static_cast<wxVListBox*>(popup)->SetSelection(c.from);
        // True means the key belongs to the list, even when the highlight could not move.
        EXPECT_TRUE(popup->HandleKey(c.key, c.saturate));
        EXPECT_EQ(popup->GetHighlight(), c.to);
    }
    static_cast<wxVListBox*>(popup)->SetSelection(2);
    // False tells the caller that the key is not used here, and the highlight stays where it was.
    // Home is among those keys.
    EXPECT_FALSE(popup->HandleKey('x', true));
    EXPECT_FALSE(popup->HandleKey(WXK_HOME, true));
    EXPECT_EQ(popup->GetHighlight(), 2);
    // Keys never choose.
    EXPECT_EQ(box->GetSelection(), -1);
    EXPECT_EQ(box->GetValue(), "");
}

TEST(ComboBoxPopup, KeysAnnounceOnlyANewEnabledHighlight) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"A", "B", "C"}), true);
    box->SetState(1, false);
    ComboBoxPopup* popup = Bench::Popup(box);
    static_cast<wxVListBox*>(popup)->SetSelection(0);
    // The first Down lands on row 1, which is disabled: it takes the highlight but sends nothing.
    // The second reaches row 2 and sends the one event expected.
    popup->HandleKey(WXK_DOWN, true);
    popup->HandleKey(WXK_DOWN, true);
    // At the end the highlight stays: nothing more is announced.
    popup->HandleKey(WXK_DOWN, true);
    popup->HandleKey(WXK_PAGEDOWN, true);
    EXPECT_EQ(popup->GetHighlight(), 2);
    lumo::guitest::Flush();
    EXPECT_EQ(bench.Events(), std::vector<int>{2});
}

TEST(ComboBoxPopup, KeysOnEmptyOrSeparatorOnlyListsChangeNothing) {
    Bench bench;
    ComboBoxPopup* none = Bench::Popup(bench.Make(wxArrayString(), true));
    // Three separators give the list rows but none to stop on, so the search must end without a
    // result, also when it is allowed to wrap.
    ComboBoxPopup* lines = Bench::Popup(bench.Make(Items({"", "", ""}), true));
    for (int key : {WXK_DOWN, WXK_UP, WXK_PAGEDOWN, WXK_PAGEUP}) {
        for (bool saturate : {true, false}) {
            EXPECT_TRUE(none->HandleKey(key, saturate));
            EXPECT_EQ(none->GetHighlight(), -1);
            EXPECT_TRUE(lines->HandleKey(key, saturate));
            EXPECT_EQ(lines->GetHighlight(), -1);
        }
    }
    lumo::guitest::Flush();
    EXPECT_EQ(bench.events.size(), 0u);
}

TEST(ComboBoxPopup, ListIsAsHighAsAllItsRows) {
    Bench bench;
    wxArrayString many;
    for (int i = 0; i < 12; ++i) {
        many.Add(wxString::Format("Item %d", i));
    }
    ComboBox* box = bench.Make(many, false);
    ComboBoxPopup* popup = Bench::Popup(box);
    const int ch = box->GetCharHeight();
    // All rows and the list's frame.
    const int all = (ch + 14) + 10 * (ch + 5) + (ch + 8) + 2;
    // The preferred height of 40 and the limit of 60 are both smaller than the rows need, and
    // neither cuts the list. The width of 500 is a minimum, to which the frame adds 2.
    const wxSize size = popup->GetAdjustedSize(500, 40, 60);
    EXPECT_EQ(size.y, all);
    EXPECT_EQ(size.x, 502);
    int widest = 0;
    for (int i = 0; i < 12; ++i) {
        widest = std::max(widest, box->OnMeasureItemWidth(i));
    }
    // With a minimum of only 10 the widest item decides the width.
    EXPECT_EQ(popup->GetAdjustedSize(10, 40, 60).x, widest + 2);
}

TEST(ComboBoxPopup, HoverAnnouncesEachNewEnabledRowAndCloseRepeatsTheChoice) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"Red", "Green", "Blue", "", "Grey", "Black"}), true);
    box->SetState(4, false);
    box->SetSelection(1);
    ASSERT_TRUE(bench.Open(box));
    ComboBoxPopup* popup = Bench::Popup(box);
    // Whatever opening the list has logged is dropped, so that the counts below start from zero.
    bench.events.clear();

    for (int row : {0, 1, 2}) {
        bench.MoveTo(Bench::RowPoint(box, row));
        // Each highlight is awaited before the next move, otherwise quick moves could pass over a
        // row without its event.
        EXPECT_TRUE(WaitFor([&] { return popup->GetHighlight() == row; })) << row;
    }
    // Two pixels further is still row 2, so this motion adds no event and the count stays at
    // three.
    bench.MoveTo(Bench::RowPoint(box, 2, 2));
    ASSERT_TRUE(bench.WaitForEvents(3));
    EXPECT_EQ(bench.Events(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bench.events.entries()[0].id, 31);

    // A separator and a disabled row take the highlight but are not announced.
    bench.MoveTo(Bench::RowPoint(box, 3));
    EXPECT_TRUE(WaitFor([&] { return popup->GetHighlight() == 3; }));
    bench.MoveTo(Bench::RowPoint(box, 4));
    EXPECT_TRUE(WaitFor([&] { return popup->GetHighlight() == 4; }));
    lumo::guitest::Flush();
    EXPECT_EQ(bench.events.size(), 3u);

    // Closing without a choice announces the unchanged choice once more.
    box->HidePopup(true);
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    ASSERT_TRUE(bench.WaitForEvents(4));
    // The listener was last told row 2 by hovering. The closing event with 1 brings it back to the
    // row that is really chosen.
    EXPECT_EQ(bench.Events().back(), 1);
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(box->GetValue(), "Green");
}

TEST(ComboBoxPopup, ClickChoosesEnabledRowsOnly) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"Red", "Green", "", "Grey", "Black"}), true);
    box->SetState(3, false);
    box->SetSelection(0);
    ASSERT_TRUE(bench.Open(box));

    // A click on an enabled row: the choice, and no extra event for the close.
    bench.MoveTo(Bench::RowPoint(box, 4));
    // Hovering over row 4 already sends one event. It is awaited and cleared so that the next one
    // can only come from the click.
    ASSERT_TRUE(bench.WaitForEvents(1));
    bench.events.clear();
    bench.sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    ASSERT_TRUE(bench.WaitForEvents(1));
    EXPECT_EQ(bench.Events(), std::vector<int>{4});
    EXPECT_EQ(box->GetSelection(), 4);
    EXPECT_EQ(box->GetValue(), "Black");

    // The committed row again: the event once more, the text unchanged.
    bench.events.clear();
    ASSERT_TRUE(bench.Open(box));
    // The pointer still rests on the middle of row 4, so it is moved by one pixel to produce a
    // motion event. Row 4 is no new highlight, and hovering adds no event.
    bench.MoveTo(Bench::RowPoint(box, 4, 1));
    bench.sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    ASSERT_TRUE(bench.WaitForEvents(1));
    EXPECT_EQ(bench.Events(), std::vector<int>{4});
    EXPECT_EQ(box->GetValue(), "Black");

    // A disabled row and a separator close the list with nothing at all.
    for (int row : {3, 2}) {
        SCOPED_TRACE(row);
        bench.events.clear();
        ASSERT_TRUE(bench.Open(box));
        bench.MoveTo(Bench::RowPoint(box, row));
        // The highlight shows that the pointer has reached the row, so the click is sure to test
        // that row and not the one before.
        ASSERT_TRUE(WaitFor([&] { return Bench::Popup(box)->GetHighlight() == row; }));
        bench.sim.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
        // Highlight events are on, yet closing by such a click does not repeat the old choice, as
        // closing with HidePopup(true) does.
        EXPECT_TRUE(bench.WaitForEvents(0));
        EXPECT_EQ(box->GetSelection(), 4);
        EXPECT_EQ(box->GetValue(), "Black");
    }
}

// A key pressed on the closed box, as the toolkit hands it over; the box passes
// keys on to its list while the list is open.
void PressKey(ComboBox* box, int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(box);
    // The event is processed within this call, so the highlight in an open list can be checked
    // directly afterwards. Opening and closing still have to be awaited.
    box->GetEventHandler()->ProcessEvent(event);
}

TEST(ComboBoxPopup, KeysOpenMoveAndChoose) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"One", "Two", "", "Three"}), false);
    box->SetSelection(0);
    ASSERT_TRUE(bench.frame.Show());
    // On the closed box this key only opens the list, and the highlight starts on the selected row
    // 0 without moving. The next Down moves it.
    PressKey(box, WXK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return box->IsPopupShown(); }));
    ComboBoxPopup* popup = Bench::Popup(box);
    EXPECT_EQ(popup->GetHighlight(), 0);
    PressKey(box, WXK_DOWN);
    EXPECT_EQ(popup->GetHighlight(), 1);
    PressKey(box, WXK_DOWN);
    EXPECT_EQ(popup->GetHighlight(), 3);
    // Alt with a key changes nothing in the open list.
    wxKeyEvent alt(wxEVT_KEY_DOWN);
    alt.m_keyCode = WXK_DOWN;
    alt.SetAltDown(true);
    box->GetEventHandler()->ProcessEvent(alt);
    EXPECT_EQ(popup->GetHighlight(), 3);
    EXPECT_TRUE(box->IsPopupShown());
    // The highlight is on 3 while the selection is still 0; the two are separate until Return
    // takes the highlight over.
    EXPECT_EQ(box->GetSelection(), 0);
    PressKey(box, WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    ASSERT_TRUE(bench.WaitForEvents(1));
    EXPECT_EQ(bench.Events(), std::vector<int>{3});
    EXPECT_EQ(box->GetValue(), "Three");

    // Escape closes without a choice.
    bench.events.clear();
    PressKey(box, WXK_UP);
    ASSERT_TRUE(WaitFor([&] { return box->IsPopupShown(); }));
    // The list opened on the chosen row 3, and Up passes the separator at 2 to reach 1.
    PressKey(box, WXK_UP);
    EXPECT_EQ(popup->GetHighlight(), 1);
    PressKey(box, WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    EXPECT_TRUE(bench.WaitForEvents(0));
    EXPECT_EQ(box->GetSelection(), 3);

    // On the closed box, Page Up moves only the highlight.
    PressKey(box, WXK_PAGEUP);
    // Row 3 is a group by itself, and the group before it starts at 0.
    EXPECT_EQ(popup->GetHighlight(), 0);
    EXPECT_FALSE(box->IsPopupShown());
    EXPECT_EQ(box->GetSelection(), 3);
}

TEST(ComboBoxPopup, FixedWidthRowsShowTheirAlternativeStrings) {
    Bench bench;
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed);
        // Two alternative strings for three rows leave row 2 without one. The box is built here
        // because Make takes no alternatives.
        auto* box = new ComboBox(bench.panel, 31, "", Items({"a", "b", "c"}),
                                 Items({"alpha", "beta"}), ComboBox::SchemeDark, fixed,
                                 wxPoint(20, 20), wxSize(160, 18), "combo", false);
        ASSERT_TRUE(bench.Open(box));
        auto* list = static_cast<wxVListBox*>(Bench::Popup(box));
        // The motion is sent straight to the list, so the tool tip is already up to date when it
        // is read on the next line.
        const auto hover = [&](int row) {
            const wxRect r = list->GetItemRect(row);
            lumo::guitest::SendMouse(list, wxEVT_MOTION, r.x + 5, r.y + r.height / 2, false, false);
            return list->GetToolTipText();
        };
        EXPECT_EQ(hover(1), fixed ? "beta" : "");
        EXPECT_EQ(hover(0), fixed ? "alpha" : "");
        // Coming from row 0, the tip must become empty. A row without an alternative may not keep
        // the tip of the row before.
        EXPECT_EQ(hover(2), "");
        box->HidePopup();
        ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
        // Both passes build their box at the same place, so the first has to go before the second
        // is made.
        box->Destroy();
    }
}

TEST(ComboBoxPopup, ChoiceGoesToTheNotebookWhichMayPutItBack) {
    Bench bench;
    ComboBox* box = bench.Make(wxArrayString(), false);
    VetoNotebook notebook(box);
    // The link runs both ways: the notebook got the box in its constructor, and the box learns of
    // the notebook here.
    box->NBCtrlISetNotebook(&notebook);
    for (const char* page : {"P0", "P1", "P2"}) {
        box->NBCtrlIAddPage(page);
    }
    // Selecting a page through this call does not ask the notebook, as the list of requests below
    // holds only the click. If it did ask, the notebook's answer would call itself again without
    // end.
    box->NBCtrlISelectPage(0);
    ASSERT_TRUE(bench.Open(box));
    bench.MoveTo(Bench::RowPoint(box, 2));
    ASSERT_TRUE(WaitFor([&] { return Bench::Popup(box)->GetHighlight() == 2; }));
    bench.sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    EXPECT_EQ(notebook.requests, std::vector<int>{2});
    // The click chose row 2, the notebook answered with its page 0, and the box follows that
    // answer in both selection and text.
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_EQ(box->GetValue(), "P0");
    // The choice event was queued before the notebook answered.
    ASSERT_TRUE(bench.WaitForEvents(1));
    // The event still carries the 2 that was clicked, and putting the page back sends no second
    // event. A listener that needs the final page has to ask the box.
    EXPECT_EQ(bench.Events(), std::vector<int>{2});
}

}  // namespace combo_box_popup_test
