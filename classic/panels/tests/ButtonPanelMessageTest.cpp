// The dialog button panel's rows and results, and the message dialog's kinds.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include "classic/controls/TextCtrl.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButton.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/MessageDialog.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace button_panel_message_test {

using Item = DialogButtonPanelItem;
using lumo::guitest::EventLog;

struct Row {
    explicit Row(std::initializer_list<Item::ButtonType> kinds, int style = 0) {
        for (Item::ButtonType k : kinds) {
            const int id = k == Item::OK       ? wxID_OK
                           : k == Item::Yes    ? wxID_YES
                           : k == Item::Cancel ? wxID_CANCEL
                           : k == Item::No     ? wxID_NO
                                               : 1000 + k;
            const char* label = k == Item::Cancel ? "A much longer cancel label" : "Go";
            owned.push_back(std::make_unique<Item>(k, id, label, "", true));
            items[k] = owned.back().get();
        }
        panel = new DialogButtonPanel(dialog, &items, style);
        dialog->SetSize(600, 200);
        panel->SetSize(600, 40);
        panel->Layout();
    }
    ~Row() { dialog->Destroy(); }
    DialogButton* Button(const char* name) const {
        return dynamic_cast<DialogButton*>(wxWindow::FindWindowByName(name, panel));
    }
    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "d");
    std::vector<std::unique_ptr<Item>> owned;
    DialogButtonPanelItemList items;
    DialogButtonPanel* panel = nullptr;
};

TEST(DialogButtonPanel, RowsHaveTheirSeparatorCommonWidthsAndHeight) {
    Row empty({});
    EXPECT_EQ(empty.panel->GetMinSize().y, 39);
    EXPECT_EQ(empty.panel->GetChildren().GetCount(), 0u);

    Row plain({Item::OK, Item::Cancel});
    EXPECT_EQ(wxWindow::FindWindowByName("separator", plain.panel), nullptr);
    EXPECT_EQ(plain.Button("OK")->GetMinSize().x, plain.Button("Cancel")->GetBestSize().x);
    EXPECT_EQ(plain.Button("Cancel")->GetMinSize().x, plain.Button("Cancel")->GetBestSize().x);

    Row brush({Item::OK, Item::Cancel, Item::Brush}, 2);
    EXPECT_NE(wxWindow::FindWindowByName("separator", brush.panel), nullptr);
    EXPECT_EQ(brush.panel->GetMinSize().y, 34);

    Row yesNoCancel({Item::Yes, Item::No, Item::Cancel}, 1);
    EXPECT_EQ(yesNoCancel.Button("Cancel")->GetMaxSize().x, -1);  // keeps its own width
    EXPECT_TRUE(yesNoCancel.Button("Yes")->VisualFocusMode());

    Row grip({Item::OK, Item::SizeGrip});
    EXPECT_NE(wxWindow::FindWindowByName("sizebtn", grip.panel), nullptr);

    Row textOnly({Item::PrevNextText});
    EXPECT_EQ(textOnly.panel->GetChildren().GetCount(), 0u);
}

TEST(DialogButtonPanel, TickedBoxTurnsOkAndYesIntoNotAgain) {
    Row row({Item::OK, Item::Cancel, Item::Yes, Item::NotAgain});
    EventLog results(row.dialog, wxEVT_COMMAND_BUTTON_CLICKED);
    const auto click = [&](const char* name) {
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, row.Button(name)->GetId());
        row.Button(name)->GetEventHandler()->ProcessEvent(event);
    };
    click("OK");
    row.panel->GetCheckBox()->SetValue(true);
    click("OK");
    click("Yes");
    click("Cancel");
    std::vector<int> ids;
    for (const auto& e : results.entries()) {
        ids.push_back(e.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{wxID_OK, 5113, 5113, wxID_CANCEL}));
}

TEST(DialogButtonPanel, UpdatesByNameAndPrevNext) {
    Row row({Item::OK, Item::Prev, Item::Next, Item::PrevNextText});
    row.panel->UpdateButton("OK", "Apply", "tip", false);
    EXPECT_FALSE(row.Button("OK")->IsEnabled());
    row.panel->UpdateButton("Nobody", "x", "y", false);
    row.panel->EnableButton("Nobody", false);
    row.panel->EnableButton("OK", true);
    EXPECT_TRUE(row.Button("OK")->IsEnabled());
    row.panel->ShowPrevNext(false);
    EXPECT_FALSE(row.Button("Prev")->IsShown());
    row.panel->ShowPrevNext(true);
    EXPECT_TRUE(row.Button("Next")->IsShown());
    row.panel->UpdatePrevNext(false, true, "2 of 3");
    EXPECT_FALSE(row.Button("Prev")->IsEnabled());
}

// Runs a message dialog modally; `act` runs inside its loop.
int RunModal(MessageDialog* dialog, std::function<void()> act) {
    dialog->CallAfter(act);
    const int result = dialog->ShowModal();
    return result;
}

void Click(MessageDialog* dialog, const char* name) {
    wxWindow* button = wxWindow::FindWindowByName(name, dialog);
    ASSERT_NE(button, nullptr) << name;
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, button->GetId());
    button->GetEventHandler()->ProcessEvent(event);
}

void Key(MessageDialog* dialog, int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    dialog->GetEventHandler()->ProcessEvent(event);
}

CheckBox* Box(MessageDialog* dialog) {
    return dynamic_cast<CheckBox*>(wxWindow::FindWindowByName("checkBox", dialog));
}

TEST(MessageDialog, ResultsOfTheKinds) {
    lumo::guitest::TestFrame frame;
    struct Case {
        int kind;
        bool tick;
        std::function<void(MessageDialog*)> act;
        int result;
    };
    const Case cases[] = {
        {1, true, [](MessageDialog* d) { Click(d, "OK"); }, 5113},
        {1, false, [](MessageDialog* d) { Click(d, "OK"); }, wxID_OK},
        {5, true, [](MessageDialog* d) { Click(d, "Yes"); }, 5113},
        {5, true, [](MessageDialog* d) { Click(d, "No"); }, wxID_NO},
        {4, false, [](MessageDialog* d) { Key(d, 1); }, wxID_YES},
        {0, false, [](MessageDialog* d) { Key(d, 0); }, wxID_CANCEL},
        {0, false, [](MessageDialog* d) { Key(d, 1), Key(d, 0); }, wxID_CANCEL},
        {6, false, [](MessageDialog* d) { Click(d, "OK"); }, wxID_YES},
        {6, false, [](MessageDialog* d) { Key(d, 0); }, wxID_NO},
        {6, false, [](MessageDialog* d) { Click(d, "Cancel"); }, wxID_CANCEL},
        {9, false, [](MessageDialog* d) { Key(d, 0); }, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        auto* dialog = new MessageDialog(frame.frame(), "Title", "A message", c.kind);
        if (c.tick) {
            ASSERT_NE(Box(dialog), nullptr);
            Box(dialog)->SetValue(true);
        }
        EXPECT_EQ(RunModal(dialog, [&] { c.act(dialog); }), c.result) << "kind " << c.kind;
        dialog->Destroy();
    }
}

TEST(MessageDialog, ReturnInTheEditFieldAndTheTextsOfOtherKinds) {
    lumo::guitest::TestFrame frame;
    auto* input = new MessageDialog(frame.frame(), "T", "Name?", 6);
    input->SetEditText("abc");
    const int result = RunModal(input, [&] {
        wxNavigationKeyEvent nav;
        nav.SetEventObject(input->GetEditField());
        nav.SetId(2);
        input->GetEventHandler()->ProcessEvent(nav);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(input->GetEditText(), "abc");
    input->Destroy();

    auto* plain = new MessageDialog(frame.frame(), "T", "M", 0);
    plain->SetEditText("x");
    EXPECT_EQ(plain->GetEditText(), "");
    EXPECT_EQ(wxWindow::FindWindowByName("Cancel", plain), nullptr);
    plain->Destroy();

    auto* none = new MessageDialog(frame.frame(), "T", "M", 42);
    EXPECT_EQ(wxWindow::FindWindowByName("OK", none), nullptr);
    none->Destroy();
}

TEST(MessageDialog, ButtonTextsComeFromTheSharedControlTexts) {
    Translation::Create("en", "us", true);
    Translation::Init(wxString(ORVANE_COMMON_CTRL_TEXTS), wxString("@CommonCtrl"));
    EXPECT_EQ(Translation::GetString("@CommonCtrl.DialogButtons.NotAgain.Label"),
              "Do not show this message again");
    EXPECT_EQ(Translation::GetString("@CommonCtrl.DialogButtons.Cancel.Label"), "Cancel");
    Translation::Cleanup();
}

}  // namespace button_panel_message_test
