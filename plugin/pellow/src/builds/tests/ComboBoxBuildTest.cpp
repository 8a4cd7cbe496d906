// The application's combo boxes: every highlight announced (each motion over a row while
// the live option is on, each key step and the committed item at every close whatever
// it says), the control's text set only when it changes, the inherited font, and the hot
// look taken from the drop button's state.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

using lumo::guitest::WaitFor;

// The combo boxes send their selection events up to the panel, where the log collects them. Tests
// clear the log at the point they want to measure from, act through the popup, and compare the row
// numbers in order.
class ComboBoxBuild : public PellowForms {
protected:
    ComboBox* Make(std::initializer_list<const char*> texts, bool live) {
        wxArrayString items;
        for (const char* t : texts) {
            items.Add(t);
        }
        return new ComboBox(panel, 31, "", items, ComboBox::SchemeDark, false, wxPoint(20, 20),
                            wxSize(160, 18), "combo", live);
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
    // Shows the frame first, then waits until the popup's list is on screen and its window sits
    // exactly at the box's lower left corner, so that no test acts on a popup still being placed.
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
    // A motion event at the middle of a row, as the list's window gets it.
    static void MoveOver(ComboBox* box, int row) {
        auto* list = static_cast<wxVListBox*>(Popup(box));
        const wxRect r = list->GetItemRect(row);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        list->GetEventHandler()->ProcessEvent(motion);
        lumo::guitest::Flush();
    }
    // Hands the key straight to the popup's handler, which works without opening the popup or
    // giving it the focus.
    static void Key(ComboBoxPopup* popup, int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        popup->OnComboKeyEvent(event);
        lumo::guitest::Flush();
    }
    void Settle() {
        // The condition is never true, so this runs its full time and lets events that follow a
        // close reach the log.
        WaitFor([] { return false; }, 0.2);
        lumo::guitest::Flush();
    }

    lumo::guitest::TestFrame frame{wxSize(400, 400)};
    wxPanel* panel = new wxPanel(frame.frame());
    lumo::guitest::EventLog events{panel, wxEVT_COMMAND_COMBOBOX_SELECTED};
};

TEST_F(ComboBoxBuild, MotionAnnouncesEveryTimeWhileTheLiveOptionIsOn) {
    for (bool live : {true, false}) {
        events.clear();
        ComboBox* box = Make({"A", "", "C", "D"}, live);
        // Row 3 is disabled here, while the empty text makes row 1 the separator; both can be
        // highlighted by motion.
        box->SetState(3, false);
        box->SetSelection(0);
        ASSERT_TRUE(Open(box));
        // Opening may log events of its own; clearing after it leaves the motions alone to be
        // counted.
        events.clear();
        // The highlight changes on the first motion at most, yet three events are expected with
        // the live option on.
        for (int i = 0; i < 3; ++i) {
            MoveOver(box, 2);
        }
        MoveOver(box, 1);  // the separator and the disabled row: highlighted, not announced
        EXPECT_EQ(Popup(box)->GetHighlight(), 1);
        MoveOver(box, 3);
        EXPECT_EQ(Popup(box)->GetHighlight(), 3);
        EXPECT_EQ(Events(), live ? (std::vector<int>{2, 2, 2}) : std::vector<int>{}) << live;
        box->HidePopup(true);
        ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
        // The close announces the committed item, and that must arrive in this pass before the log
        // is cleared for the next.
        Settle();
        box->Destroy();
    }
}

TEST_F(ComboBoxBuild, KeyStepsAndClosesAnnounceWhateverTheOptionSays) {
    ComboBox* box = Make({"A", "B", "", "D"}, false);
    box->SetSelection(0);
    ComboBoxPopup* popup = Popup(box);
    Key(popup, WXK_DOWN);
    Key(popup, WXK_DOWN);  // over the separator to D
    // From A the first step reaches 1; the second passes the separator at 2 and reaches 3, and
    // both are announced with the live option off.
    EXPECT_EQ(Events(), (std::vector<int>{1, 3}));
    EXPECT_EQ(box->GetSelection(), 0) << "steps move the highlight only";
    EXPECT_EQ(box->GetValue(), "A");

    events.clear();
    ASSERT_TRUE(Open(box));
    box->HidePopup(true);
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    Settle();
    // The key steps had left the highlight on row 3, but the close reports row 0, the item that
    // was really committed.
    EXPECT_EQ(Events(), std::vector<int>{0}) << "the committed item";

    // Nothing committed: nothing to announce at the close.
    ComboBox* fresh = Make({"A", "B"}, false);
    events.clear();
    ASSERT_TRUE(Open(fresh));
    fresh->HidePopup(true);
    ASSERT_TRUE(WaitFor([&] { return !fresh->IsPopupShown(); }));
    Settle();
    EXPECT_TRUE(events.entries().empty());
}

TEST_F(ComboBoxBuild, AChoiceAnnouncesTheCommittedItemThenTheChoice) {
    // "B" stands at rows 1 and 3, so moving between them changes the selection while the text
    // stays the same.
    ComboBox* box = Make({"A", "B", "C", "B"}, true);
    box->SetSelection(1);
    ASSERT_TRUE(Open(box));
    EXPECT_EQ(Popup(box)->GetHighlight(), 1) << "opening highlights the committed row";
    MoveOver(box, 3);
    // The live option has already announced row 3 for the motion, so the log is emptied before the
    // choice is made.
    events.clear();
    Popup(box)->DismissWithEvent();
    Settle();
    EXPECT_EQ(Events(), (std::vector<int>{1, 3}));
    EXPECT_EQ(box->GetSelection(), 3) << "a row of the same text is still committed";
    EXPECT_EQ(box->GetValue(), "B");

    events.clear();
    ASSERT_TRUE(Open(box));
    MoveOver(box, 2);
    events.clear();
    Popup(box)->DismissWithEvent();
    Settle();
    // Row 3 was committed in the first round, so the close reports 3 before the new choice of 2.
    EXPECT_EQ(Events(), (std::vector<int>{3, 2}));
    EXPECT_EQ(box->GetValue(), "C");
}

TEST_F(ComboBoxBuild, KeepsTheInheritedFontAndAnnouncesByDefault) {
    wxFont font = panel->GetFont();
    font.SetPixelSize(wxSize(0, 21));
    panel->SetFont(font);
    const wxString items[] = {"A", "B"};
    // Uses the constructor taking a count and an array, with the live option left out, so the
    // event checked further down shows its default to be on.
    auto* box = new ComboBox(panel, 32, "", 2, items, ComboBox::SchemeDark, false,
                             wxDefaultPosition, wxDefaultSize, "combo");
    EXPECT_EQ(box->GetFont().GetPixelSize().y, panel->GetFont().GetPixelSize().y);
    // Guards against the box setting a 13-pixel font of its own in place of the panel's 21.
    EXPECT_GT(box->GetFont().GetPixelSize().y, 13);
    box->SetSelection(0);
    ASSERT_TRUE(Open(box));
    events.clear();
    MoveOver(box, 1);
    EXPECT_EQ(Events(), std::vector<int>{1});
    box->HidePopup(true);
    ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
    Settle();
}

TEST_F(ComboBoxBuild, HotLookFollowsTheDropButtonState) {
    ComboBox* box = Make({"A", "B"}, true);
    box->SetSelection(0);
    ASSERT_TRUE(frame.Show());
    const auto face = [&] {
        // The sample at (80, 9) is the centre of the 160 x 18 face, away from both the border and
        // the drop button.
        const wxBitmap drawn =
            lumo::guitest::RenderToBitmap(160, 18, [&](wxDC& dc) { box->Render(dc); });
        return lumo::guitest::PixelAt(drawn, 80, 9);
    };
    const wxColour normal = face();
    // The entering event alone leaves the look; the base's state, set by motion over the
    // drop button, makes it hot.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    box->GetEventHandler()->ProcessEvent(enter);
    EXPECT_FALSE(box->IsHovered());
    EXPECT_EQ(face(), normal);
    wxMouseEvent motion(wxEVT_MOTION);
    // x = 155 lies within the last few pixels of the 160-pixel width, over the drop button at the
    // right end.
    motion.SetPosition(wxPoint(155, 9));
    box->GetEventHandler()->ProcessEvent(motion);
    EXPECT_TRUE(box->IsHovered());
    EXPECT_NE(face(), normal);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    // The position is far below the 18-pixel-high box, so the drop button's state is cleared and
    // the face must return to the very colour it had at first.
    leave.SetPosition(wxPoint(80, 200));
    box->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(box->IsHovered());
    EXPECT_EQ(face(), normal);
}

}  // namespace pellow_builds_test
