// The applications' combo box lists: what they announce when the pointer moves,
// keys step, the list closes with or without a choice, and where the highlight
// stands when the list opens again.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/builds/tests/window/CommonForms.h"

namespace keswick_builds_test {

using lumo::guitest::EventLog;
using lumo::guitest::WaitFor;

// These tests drive the real pointer through the simulator, so they need a shown frame and have to
// wait for the window system to catch up. The helpers do that waiting, and the order in which
// events were logged is part of what is checked.
class ComboBoxBuild : public ::testing::Test {
protected:
    void SetUp() override { UseSharpeningBuilds(); }
    void TearDown() override { UseCommonForms(); }

    ComboBox* Make(std::initializer_list<const char*> texts) {
        wxArrayString items;
        for (const char* t : texts) {
            items.Add(t);
        }
        // The applications pass the live-highlight option set; it changes nothing here.
        return new ComboBox(panel, 31, "", items, ComboBox::SchemeDark, false, wxPoint(20, 20),
                            wxSize(160, 18), "combo", true);
    }
    static ComboBoxPopup* Popup(ComboBox* box) {
        return static_cast<ComboBoxPopup*>(box->GetPopupControl());
    }
    std::vector<int> Events() const {
        std::vector<int> out;
        for (const auto& e : events.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
    // Being shown is not enough: the popup must also stand directly under the box. MoveToRow works
    // out screen positions from the list, and they would be stale if the window were still moving.
    bool Open(ComboBox* box) {
        if (!frame.Show()) {
            return false;
        }
        box->Popup();
        return WaitFor([&] {
            const wxPoint under = box->ClientToScreen(wxPoint(0, box->GetSize().y));
            return box->IsPopupShown() && Popup(box)->GetControl()->IsShownOnScreen() &&
                   box->GetPopupWindow()->GetScreenPosition() == under;
        });
    }
    // This closes the list from code, with no row clicked and no key pressed; the true asks wx to
    // send its close-up event.
    bool Close(ComboBox* box) {
        box->HidePopup(true);
        return WaitFor([&] { return !box->IsPopupShown(); });
    }
    void MoveToRow(ComboBox* box, int row) {
        auto* list = static_cast<wxVListBox*>(Popup(box));
        const wxRect r = list->GetItemRect(row);
        // The middle of the row keeps the pointer clear of the edges shared with neighbouring
        // rows. Row rectangles are relative to the list, while the simulator wants screen
        // coordinates.
        const wxPoint p = list->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        sim.MouseMove(p);
        WaitFor([&] { return wxGetMousePosition() == p && Popup(box)->GetHighlight() == row; });
        lumo::guitest::Flush();
    }
    void Settle() {
        // The condition is never met, so this waits the full 0.2 seconds. Checks that nothing, or
        // nothing more, was announced need it, as a late event would otherwise arrive after them.
        WaitFor([] { return false; }, 0.2);
        lumo::guitest::Flush();
    }
    // The key goes straight to the popup's handler, so neither keyboard focus nor an open list is
    // needed.
    static void Key(ComboBoxPopup* popup, int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        popup->OnComboKeyEvent(event);
        lumo::guitest::Flush();
    }

    lumo::guitest::TestFrame frame{wxSize(400, 400)};
    wxPanel* panel = new wxPanel(frame.frame());
    // The log needs the panel and the panel needs the frame, so these members must keep their
    // order.
    EventLog events{panel, wxEVT_COMMAND_COMBOBOX_SELECTED};
    wxUIActionSimulator sim;
};

TEST_F(ComboBoxBuild, AClickAnnouncesTheCommittedItemThenTheChoice) {
    ComboBox* box = Make({"A", "B", "C", "D", "E"});
    box->SetSelection(2);
    ASSERT_TRUE(Open(box));
    for (int row = 0; row < 5; ++row) {
        MoveToRow(box, row);
    }
    Settle();
    EXPECT_TRUE(events.entries().empty()) << "motion announces nothing";
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    Settle();
    // The pointer ends on row 4, so the click first repeats the committed 2 and then reports the
    // new choice 4. A listener that previewed something else is thus set back before the change.
    EXPECT_EQ(Events(), (std::vector<int>{2, 4}));
    EXPECT_EQ(box->GetValue(), "E");
    EXPECT_EQ(box->GetSelection(), 4);
}

TEST_F(ComboBoxBuild, ClosingWithoutAChoiceAnnouncesTheCommittedItemOnly) {
    ComboBox* box = Make({"A", "B", "C", "D", "E"});
    ASSERT_TRUE(Open(box));
    ASSERT_TRUE(Close(box));
    Settle();
    EXPECT_TRUE(events.entries().empty()) << "nothing committed, nothing announced";

    box->SetSelection(2);
    ASSERT_TRUE(Open(box));
    // The highlight is now on row 4 while the committed item is still 2. Closing has to report 2
    // and keep the value "C".
    MoveToRow(box, 4);
    ASSERT_TRUE(Close(box));
    Settle();
    EXPECT_EQ(Events(), std::vector<int>{2});
    EXPECT_EQ(box->GetValue(), "C");

    // Opening again keeps the highlight where the pointer left it; Return takes it.
    events.clear();
    ASSERT_TRUE(Open(box));
    EXPECT_EQ(Popup(box)->GetHighlight(), 4);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    Popup(box)->GetControl()->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    Settle();
    EXPECT_EQ(Events(), (std::vector<int>{2, 4}));
    EXPECT_EQ(box->GetValue(), "E");
}

TEST_F(ComboBoxBuild, EveryKeyStepIsAnnouncedAlsoAtTheEnd) {
    ComboBox* box = Make({"A", "B", "C", "D", "E"});
    box->SetSelection(0);
    ComboBoxPopup* popup = Popup(box);
    for (int i = 0; i < 3; ++i) {
        Key(popup, WXK_DOWN);
    }
    EXPECT_EQ(Events(), (std::vector<int>{1, 2, 3}));
    Key(popup, WXK_DOWN);
    Key(popup, WXK_DOWN);  // cannot move past the last row: announced again
    EXPECT_EQ(Events(), (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_EQ(box->GetSelection(), 0) << "steps move the highlight only";

    // A double click on the closed box steps on, wrapping at the end.
    events.clear();
    // The highlight stands on row 4 after the steps above, so the next one is row 0.
    popup->OnComboDoubleClick();
    lumo::guitest::Flush();
    EXPECT_EQ(Events(), std::vector<int>{0});
}

TEST_F(ComboBoxBuild, EmptyAndDisabledRowsAreNeverAnnounced) {
    // Row 1 has no text and row 3 is disabled below, which leaves A and C as the rows that may be
    // announced.
    ComboBox* box = Make({"A", "", "C", "D"});
    box->SetState(3, false);
    box->SetSelection(0);
    ASSERT_TRUE(Open(box));
    MoveToRow(box, 3);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    Settle();
    EXPECT_EQ(Events(), std::vector<int>{0}) << "the disabled row commits nothing";
    EXPECT_EQ(box->GetSelection(), 0);

    events.clear();
    ComboBoxPopup* popup = Popup(box);
    // The pointer left the highlight on row 3. Down cannot leave the last row and that row is
    // disabled, so nothing is sent; the first Up reaches 2, and the second passes 1 and reaches 0.
    Key(popup, WXK_DOWN);  // the highlight stays on the disabled row: nothing
    Key(popup, WXK_UP);
    Key(popup, WXK_UP);  // over the empty row to A
    EXPECT_EQ(Events(), (std::vector<int>{2, 0}));
    // Called directly, the sender itself must drop the empty row 1, the -1 that stands for no row
    // and 9, which lies beyond the four items. The log therefore stays at 2, 0.
    popup->SendHighlightEvent(1);
    popup->SendHighlightEvent(-1);
    popup->SendHighlightEvent(9);
    lumo::guitest::Flush();
    EXPECT_EQ(Events(), (std::vector<int>{2, 0}));
}

}  // namespace keswick_builds_test
