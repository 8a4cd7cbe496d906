// The application's dialog rows and message boxes: the Prev/Next pair in the row itself,
// updates that need both buttons, the image-number text in the row's own font, and the
// message box's keys read by a character hook, centred on its parent.
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <vector>

#include "classic/controls/ArialFont.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/MessageDialog.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

using lumo::guitest::RenderToBitmap;

namespace {

using RowItem = DialogButtonPanelItem;

// A button row on a dialog, made of the given item kinds.
struct EditorRow {
    EditorRow(std::initializer_list<RowItem::ButtonType> kinds, const wxString& number) {
        for (RowItem::ButtonType k : kinds) {
            const wxString label = k == RowItem::PrevNextText ? number : wxString("Go");
            owned.push_back(std::make_unique<RowItem>(k, 1000 + k, label, "", true));
            items[k] = owned.back().get();
        }
        panel = new DialogButtonPanel(dialog, &items, 0);
        dialog->SetSize(700, 200);
        panel->SetSize(700, 39);
        panel->Layout();
    }
    ~EditorRow() { dialog->Destroy(); }
    wxWindow* Named(const char* name) const { return wxWindow::FindWindowByName(name, panel); }

    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "d");
    std::vector<std::unique_ptr<RowItem>> owned;
    DialogButtonPanelItemList items;
    DialogButtonPanel* panel = nullptr;
};

// Runs a message box modally; `act` runs inside its loop.
int RunBox(MessageDialog* dialog, const std::function<void()>& act) {
    dialog->CallAfter(act);
    return dialog->ShowModal();
}

void PressKey(MessageDialog* dialog, int code) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

class DialogRowBuild : public PellowForms {};

TEST_F(DialogRowBuild, PrevAndNextSitInTheRowAroundTheReservedNumberWidth) {
    EditorRow row({RowItem::Prev, RowItem::PrevNextText, RowItem::Next, RowItem::OK}, "12 / 345");
    wxWindow* prev = row.Named("Prev");
    wxWindow* next = row.Named("Next");
    ASSERT_NE(prev, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(prev->GetParent(), row.panel);
    int w = 0;
    int h = 0;
    row.panel->GetTextExtent("12 / 345", &w, &h);
    // 4 pixels after Prev, then the placeholder (no width of its own) with a border of
    // the text's width plus 4.
    const int gap = next->GetPosition().x - (prev->GetPosition().x + prev->GetSize().x);
    EXPECT_EQ(gap, 4 + w + 4);

    const wxFont& font = row.panel->GetPanelFont();
    EXPECT_EQ(font.GetPixelSize().y, 13);
    EXPECT_EQ(font.GetFaceName(), ArialFont(row.panel->GetFont(), 13).GetFaceName());
}

TEST_F(DialogRowBuild, PrevNextUpdatesNeedBothButtons) {
    for (RowItem::ButtonType only : {RowItem::Prev, RowItem::Next}) {
        EditorRow row({only, RowItem::PrevNextText}, "1 / 2");
        wxWindow* button = row.Named(only == RowItem::Prev ? "Prev" : "Next");
        ASSERT_NE(button, nullptr) << only;
        row.panel->ShowPrevNext(false);
        row.panel->UpdatePrevNext(false, false, "");
        EXPECT_TRUE(button->IsShown()) << only;
        EXPECT_TRUE(button->IsEnabled()) << only;
        // The text stays as built: the strip, one colour per row, still shows it.
        const wxImage drawn =
            RenderToBitmap(700, 39, [&](wxDC& dc) { row.panel->Render(dc); }).ConvertToImage();
        bool ink = false;
        for (int y = 0; y < 39 && !ink; ++y) {
            for (int x = 1; x < 700 && !ink; ++x) {
                ink = drawn.GetRed(x, y) != drawn.GetRed(0, y);
            }
        }
        EXPECT_TRUE(ink) << only;
    }
    EditorRow both({RowItem::Prev, RowItem::PrevNextText, RowItem::Next}, "1 / 2");
    both.panel->UpdatePrevNext(false, true, "2 / 2");
    EXPECT_FALSE(both.Named("Prev")->IsEnabled());
    EXPECT_TRUE(both.Named("Next")->IsEnabled());
    both.panel->ShowPrevNext(false);
    EXPECT_FALSE(both.Named("Prev")->IsShown());
    EXPECT_FALSE(both.Named("Next")->IsShown());
}

TEST_F(DialogRowBuild, MessageBoxKeysEndTheBoxByKind) {
    lumo::guitest::TestFrame frame;
    struct Case {
        int kind;
        int key;
        bool tick;
        int result;
    } cases[] = {
        {0, WXK_RETURN, false, wxID_OK},     {2, WXK_NUMPAD_ENTER, false, wxID_OK},
        {4, WXK_RETURN, false, wxID_YES},    {5, WXK_RETURN, true, wxID_YES},
        {1, WXK_RETURN, true, wxID_OK},      {4, WXK_ESCAPE, false, wxID_CANCEL},
        {5, WXK_ESCAPE, false, wxID_CANCEL}, {6, WXK_ESCAPE, false, wxID_CANCEL},
        {9, WXK_RETURN, false, wxID_OK},
    };
    for (const Case& c : cases) {
        auto* box = new MessageDialog(frame.frame(), "Title", "A message", c.kind);
        if (c.tick) {
            auto* tick = dynamic_cast<CheckBox*>(wxWindow::FindWindowByName("checkBox", box));
            ASSERT_NE(tick, nullptr);
            tick->SetValue(true);
        }
        EXPECT_FALSE(box->GetAcceleratorTable()->IsOk()) << c.kind;
        EXPECT_EQ(RunBox(box, [&] { PressKey(box, c.key); }), c.result)
            << "kind " << c.kind << " key " << c.key;
        box->Destroy();
    }
}

TEST_F(DialogRowBuild, ReturnInTheInputFieldIsLeftToTheField) {
    lumo::guitest::TestFrame frame;
    ASSERT_TRUE(frame.Show());
    // Built, the input box leaves its field without the focus: Return answers Yes.
    auto* box = new MessageDialog(frame.frame(), "Title", "Name?", 6);
    EXPECT_EQ(RunBox(box, [&] { PressKey(box, WXK_RETURN); }), wxID_YES);
    box->Destroy();

    // With the focus in the field, Return goes on to the field and the box stays.
    box = new MessageDialog(frame.frame(), "Title", "Name?", 6);
    wxWindow* field = box->GetInputWindow();
    ASSERT_NE(field, nullptr);
    bool stayed = false;
    const int result = RunBox(box, [&] {
        field->SetFocus();
        lumo::guitest::WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus != nullptr && (focus == field || field->IsDescendant(focus));
        });
        PressKey(box, WXK_RETURN);
        stayed = box->IsModal();
        PressKey(box, WXK_ESCAPE);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, wxID_CANCEL);
    box->Destroy();
}

TEST_F(DialogRowBuild, MessageBoxIsCentredOnItsParent) {
    lumo::guitest::TestFrame frame(wxSize(900, 700));
    ASSERT_TRUE(frame.Show());
    frame.frame()->Move(20, 30);
    lumo::guitest::WaitFor([&] { return frame.frame()->GetPosition() == wxPoint(20, 30); }, 2.0);
    auto* box = new MessageDialog(frame.frame(), "Title", "A message", 0);
    const wxRect parent = frame.frame()->GetRect();
    const wxRect mine = box->GetRect();
    EXPECT_NEAR(mine.x + mine.width / 2, parent.x + parent.width / 2, 2);
    EXPECT_NEAR(mine.y + mine.height / 2, parent.y + parent.height / 2, 2);
    box->Destroy();
}

}  // namespace pellow_builds_test
