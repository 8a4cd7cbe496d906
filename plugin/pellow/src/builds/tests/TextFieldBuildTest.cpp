// The application's one-line text field: a press gives it the focus, SetFocus acts also
// while focused, it can be disabled, and its best size knows no maximum of its own.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/EditText.h"
#include "classic/controls/TextCtrl.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

using lumo::guitest::SendMouse;

class TextFieldBuild : public PellowForms {
protected:
    void SetUp() override {
        PellowForms::SetUp();
        frame.Show();
        other = new TextCtrl(panel, 2, "other", 40, wxPoint(10, 50), wxSize(120, 20), 0);
        field = new TextCtrl(panel, 1, "brightness", 40, wxPoint(10, 10), wxSize(120, 20), 0);
        other->SetFocus();
        lumo::guitest::Flush();
    }
    std::pair<long, long> Selection() const {
        std::pair<long, long> s;
        field->GetSelection(&s.first, &s.second);
        return s;
    }

    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    TextCtrl* field = nullptr;
    TextCtrl* other = nullptr;
};

TEST_F(TextFieldBuild, ARightPressFocusesTheFieldAndDropsTheSelection) {
    field->SetInsertionPos(3);
    SendMouse(field, wxEVT_RIGHT_DOWN, 30, 8, false, false);
    EXPECT_TRUE(lumo::guitest::WaitFor([&] { return wxWindow::FindFocus() == field; }));
    EXPECT_EQ(field->GetEditor()->GetInsertionPos(), 3);
    EXPECT_EQ(Selection(), std::make_pair(-1L, -1L));

    // Focused with everything selected: a right press drops the selection, the caret stays.
    field->SetFocusFromKbd();
    ASSERT_NE(Selection().first, -1);
    const long caret = field->GetEditor()->GetInsertionPos();
    SendMouse(field, wxEVT_RIGHT_DOWN, 30, 8, false, false);
    EXPECT_EQ(Selection(), std::make_pair(-1L, -1L));
    EXPECT_EQ(field->GetEditor()->GetInsertionPos(), caret);

    // SetFocus on the focused field acts all the same.
    field->SetFocusFromKbd();
    field->SetFocus();
    EXPECT_EQ(Selection(), std::make_pair(-1L, -1L));
}

TEST_F(TextFieldBuild, TheFieldCanBeDisabledAndKnowsNoMaximumOfItsOwn) {
    field->Enable(false);
    EXPECT_FALSE(field->IsEnabled());
    field->Enable(true);
    EXPECT_TRUE(field->IsEnabled());

    auto* free = new TextCtrl(panel, 4, "value", 40, wxPoint(10, 130), wxDefaultSize, 0);
    const wxSize text = free->GetEditor()->GetTextExtent(wxString());
    EXPECT_EQ(free->GetBestSize(), text + wxSize(4, 4));
    free->SetMaxSize(wxSize(20, 8));  // the window's own maximum
    EXPECT_EQ(free->wxControl::GetMaxSize(), wxSize(20, 8));
    EXPECT_EQ(TextCtrl().GetBestSize(), wxSize(14, 14));

    // The common field enables itself whatever it is asked.
    UseCommonForms();
    auto* common = new TextCtrl(panel, 3, "x", 40, wxPoint(10, 90), wxSize(120, 20), 0);
    common->Enable(false);
    EXPECT_TRUE(common->IsEnabled());
}

}  // namespace pellow_builds_test
