// The applications' message box, fold-panel button and text field: the input
// box's standard text entry with Control A, C, X and V typed while it runs
// modally, the keys on boxes without a field, the button let go of the mouse
// when destroyed in a drag, and the field's unbounded best size.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "classic/controls/TextCtrl.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/FoldPanelButton.h"
#include "classic/panels/MessageDialog.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/builds/tests/window/CommonForms.h"

namespace keswick_builds_test {

using lumo::guitest::WaitFor;

class MessageDialogBuild : public ::testing::Test {
protected:
    void SetUp() override { UseSharpeningBuilds(); }
    void TearDown() override { UseCommonForms(); }

    // Runs the dialog modally; `act` runs once it is up and should end it. A dialog
    // still up after it is ended with -1, so that a failing check cannot hang the run.
    static int RunModal(wxDialog* dialog, std::function<void()> act) {
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal()) {
                dialog->EndModal(-1);
            }
        });
        dialog->CallAfter([act, &guard] {
            act();
            guard.StartOnce(5000);
        });
        return dialog->ShowModal();
    }
    // Types a key with or without Control, and lets its events arrive.
    void Press(int key, int modifiers = wxMOD_NONE) {
        sim.Char(key, modifiers);
        WaitFor([] { return false; }, 0.15);
    }
    lumo::guitest::TestFrame frame;
    wxUIActionSimulator sim;
};

TEST_F(MessageDialogBuild, TheInputBoxEditsWithTheUsualKeysWhileModal) {
    ASSERT_TRUE(frame.Show());
    auto* box = new MessageDialog(frame.frame(), "Preset", "Name of the preset?", 6);
    auto* entry = dynamic_cast<wxTextCtrl*>(box->GetInputWindow());
    ASSERT_NE(entry, nullptr) << "a standard text entry";
    EXPECT_EQ(entry->GetName(), "text");
    EXPECT_EQ(box->GetEditField(), nullptr);
    box->SetEditText("Glossy");
    const int result = RunModal(box, [&] {
        entry->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return entry->HasFocus(); }));
        Press('A', wxMOD_CONTROL);
        long from = 0, to = 0;
        entry->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 6);
        Press('C', wxMOD_CONTROL);
        EXPECT_EQ(entry->GetValue(), "Glossy");
        entry->ChangeValue("");
        Press('V', wxMOD_CONTROL);
        EXPECT_EQ(entry->GetValue(), "Glossy") << "the copy went to the clipboard";
        entry->ChangeValue("Matte");
        Press('A', wxMOD_CONTROL);
        Press('X', wxMOD_CONTROL);
        EXPECT_EQ(entry->GetValue(), "");
        Press('V', wxMOD_CONTROL);
        Press('V', wxMOD_CONTROL);
        EXPECT_EQ(entry->GetValue(), "MatteMatte") << "the cut text, pasted at the caret";
        EXPECT_TRUE(box->IsModal()) << "no editing key closes the box";
        // The last key goes to the modal loop itself: a nested loop would take its end.
        sim.Char(WXK_RETURN);
    });
    EXPECT_EQ(result, 5100);
    EXPECT_EQ(box->GetEditText(), "MatteMatte");
    box->Destroy();

    auto* again = new MessageDialog(frame.frame(), "Preset", "Name of the preset?", 6);
    EXPECT_EQ(RunModal(again,
                       [&] {
                           again->GetInputWindow()->SetFocus();
                           WaitFor([&] { return again->GetInputWindow()->HasFocus(); });
                           sim.Char(WXK_ESCAPE);
                       }),
              5104);
    again->Destroy();
}

TEST_F(MessageDialogBuild, EditingKeysDoNothingWithoutAField) {
    ASSERT_TRUE(frame.Show());
    auto* box = new MessageDialog(frame.frame(), "Note", "Saved.", 0);
    EXPECT_EQ(box->GetInputWindow(), nullptr);
    EXPECT_EQ(box->GetEditText(), "");
    bool stillOpen = false;
    const int result = RunModal(box, [&] {
        for (int command : {3, 4, 5, 6}) {
            wxCommandEvent key(wxEVT_MENU, command);
            box->GetEventHandler()->ProcessEvent(key);
        }
        stillOpen = box->IsModal();
        box->EndModal(1234);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1234);
    box->Destroy();
}

TEST_F(MessageDialogBuild, AFoldButtonDestroyedInADragLeavesNoCapture) {
    ASSERT_TRUE(frame.Show());
    auto* button = new FoldPanelButton(frame.frame(), 3, "Sharpening", nullptr, true,
                                       FoldPanelType(0), nullptr, false, false, "", "", "");
    button->SetSize(0, 0, 200, 24);
    lumo::guitest::SendMouse(button, wxEVT_LEFT_DOWN, 50, 10);
    ASSERT_TRUE(button->HasCapture());
    button->Destroy();
    lumo::guitest::Flush();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(MessageDialogBuild, TextFieldsHaveNoUpperBound) {
    auto* field = new TextCtrl(frame.frame(), 4, "", 0, wxDefaultPosition, wxDefaultSize, 0);
    const wxSize small = field->GetBestSize();
    field->SetMaxSize(wxSize(20, 8));
    EXPECT_EQ(field->GetMaxSize(), wxSize(20, 8));
    EXPECT_EQ(field->wxControl::GetMaxSize(), wxSize(20, 8)) << "the toolkit's own maximum";
    field->SetMaxSize(wxDefaultSize);
    wxFont big = field->GetFont();
    big.SetPixelSize(wxSize(0, 40));
    field->SetFont(big);
    field->InvalidateBestSize();
    EXPECT_GT(field->GetBestSize().y, small.y + 15);
}

}  // namespace keswick_builds_test
