// The palette's forms of the classic check box and button row: labels of several lines in the
// control's own font, the tight Prev/Next group and its operations when a button is missing.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButton.h"
#include "classic/panels/DialogButtonPanel.h"

namespace stenway_row_test {

using Item = DialogButtonPanelItem;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

struct Bench {
    Bench() { frame.Show(); }
    lumo::guitest::TestFrame frame{wxSize(400, 300)};
    wxPanel* panel = new wxPanel(frame.frame());
    // The default style is the palette's form with several lines; passing 0 gives the classic box
    // for comparison.
    CheckBox* Box(const wxString& label, long style = CheckBox::MultiLine) {
        return new CheckBox(panel, 5, label, false, wxDefaultPosition, wxDefaultSize, style);
    }
};

// Rows of the rendered control that hold any ink other than the ground colour.
std::vector<int> InkRows(CheckBox* box, int fromX) {
    // A white ground makes every other colour count as ink, whatever the system's own colours are.
    box->SetBackgroundColour(*wxWHITE);
    const wxSize size = box->GetSize();
    const wxBitmap shot = RenderToBitmap(size.x, size.y, [&](wxDC& dc) { box->Render(dc); });
    std::vector<int> rows;
    for (int y = 0; y < size.y; ++y) {
        // Starting at the label's left edge leaves the check square out, so the rows found are
        // those of the text.
        for (int x = fromX; x < size.x; ++x) {
            if (PixelAt(shot, x, y) != *wxWHITE) {
                rows.push_back(y);
                // One pixel is enough for a row. Each row is listed once and from top to bottom,
                // so the first and last entries bound the text.
                break;
            }
        }
    }
    return rows;
}

TEST(PaletteCheckBox, EveryLineMarkerAddsALineThirteenPixelsLower) {
    Bench b;
    int tw = 0, th = 0, d = 0;
    // The marker is measured as ordinary characters, so this is the height of one line, while the
    // width includes the marker.
    b.panel->GetTextExtent("Do not%nask again", &tw, &th, &d);
    // At most 3 pixels of the descent are added. With a height of 15 and a descent of 4 one line
    // takes 18, two take 31 and three 44.
    const int one = th + std::min(d, 3);
    struct Case {
        const char* label;
        int height;  // of the label rectangle
    };
    const Case cases[] = {
        {"Do not ask again", one},        {"Do not%nask again", one + 13},
        {"Do not\nask again", one + 13},  {"Do not%nask%nagain", one + 26},
        {"Do not ask again%n", one + 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CheckBox* box = b.Box(c.label);
        EXPECT_EQ(box->GetLabelRect().height, c.height);
        // The space above and below the 10-pixel square that the label asks for. For a label of 31
        // with 3 of descent it is 3 + (31 - 3 - 12) / 2 = 11, so the control is 10 + 22 = 32 high;
        // when it is not positive, the height is 12.
        const int e = std::min(d, 3) + (c.height - std::min(d, 3) - 10 - 2) / 2;
        EXPECT_EQ(box->GetBestSize().y, e > 0 ? 10 + 2 * e : 12);
        box->Destroy();
    }
    CheckBox* marked = b.Box("Do not%nask again");
    EXPECT_EQ(marked->GetBestSize().x, tw + 11 + 7) << "the stored text, markers included";
}

TEST(PaletteCheckBox, DrawsEachLineInTheControlsOwnFont) {
    Bench b;
    CheckBox* two = b.Box("Do not%nask again");
    two->SetSize(two->GetBestSize());
    // The same text in the classic style must stay on one line, with the marker drawn as it is.
    CheckBox* one = b.Box("Do not%nask again", 0);
    one->SetSize(one->GetBestSize());
    const int x = two->GetLabelRect().x;
    const std::vector<int> twoRows = InkRows(two, x);
    ASSERT_FALSE(twoRows.empty());
    EXPECT_GT(twoRows.back() - twoRows.front(), 13) << "a second line under the first";
    const std::vector<int> oneRows = InkRows(one, x);
    ASSERT_FALSE(oneRows.empty());
    EXPECT_LE(oneRows.back() - oneRows.front(), 13) << "the classic box draws one line";

    CheckBox* large = b.Box("Big");
    wxFont font = large->GetFont();
    // Thirty pixels is far above the palette's usual 13, so ink spanning more than 16 rows can
    // only come from the control's own font.
    font.SetPixelSize(wxSize(0, 30));
    large->SetFont(font);
    large->SetSize(wxSize(120, 40));
    const std::vector<int> largeRows = InkRows(large, large->GetLabelRect().x);
    ASSERT_FALSE(largeRows.empty());
    EXPECT_GT(largeRows.back() - largeRows.front(), 16) << "no 13-pixel font forced";
}

// Builds a button row from a list of kinds. The panel gets a pointer to the item list, which
// itself holds plain pointers, so the items and the list are kept here as members beside it.
struct Row {
    Row(std::initializer_list<Item::ButtonType> kinds, int style) {
        for (Item::ButtonType k : kinds) {
            const wxString label = k == Item::PrevNextText ? "2 of 7"
                                   : k == Item::NotAgain   ? "Do not%nask again"
                                                           : "Go";
            // The id is 1000 plus the kind, which keeps the buttons of a row apart.
            owned.push_back(std::make_unique<Item>(k, 1000 + k, label, "", true));
            items[k] = owned.back().get();
        }
        panel = new DialogButtonPanel(dialog, &items, style);
        dialog->SetSize(600, 200);
        panel->SetSize(600, 40);
        // Positions are final only after this; the gaps measured below depend on it.
        panel->Layout();
    }
    ~Row() { dialog->Destroy(); }
    // Gives null when the row has no such child, so callers ask only for buttons they put in.
    wxWindow* Named(const char* name) const { return wxWindow::FindWindowByName(name, panel); }
    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "d");
    std::vector<std::unique_ptr<Item>> owned;
    DialogButtonPanelItemList items;
    DialogButtonPanel* panel = nullptr;
};

// The gap from the Prev button's right edge to the Next button's left edge.
int PrevNextGap(int style) {
    Row row({Item::OK, Item::Prev, Item::Next, Item::PrevNextText}, style);
    // GetRight is the last column inside the button, hence the extra 1. A Prev button at 100 with
    // width 30 ends at 129; with Next at 134 the gap is 134 - 129 - 1 = 4.
    return row.Named("Next")->GetPosition().x - row.Named("Prev")->GetRect().GetRight() - 1;
}

TEST(PaletteButtonRow, ThePrevNextGroupIsPackedTighter) {
    // 4 pixels after the Prev button and after the caption where the classic row leaves 24.
    EXPECT_EQ(PrevNextGap(0) - PrevNextGap(DialogButtonPanel::PaletteRow), 40);
}

TEST(PaletteButtonRow, PrevNextOperationsNeedBothButtons) {
    // With Next missing, the palette's row must ignore both calls completely: Prev stays visible
    // and enabled although each call asks for the opposite.
    Row lone({Item::OK, Item::Prev, Item::PrevNextText}, DialogButtonPanel::PaletteRow);
    wxWindow* prev = lone.Named("Prev");
    lone.panel->ShowPrevNext(false);
    EXPECT_TRUE(prev->IsShown());
    lone.panel->UpdatePrevNext(false, false, "3 of 7");
    EXPECT_TRUE(prev->IsEnabled());

    Row classic({Item::OK, Item::Prev, Item::PrevNextText}, 0);
    classic.panel->ShowPrevNext(false);
    EXPECT_FALSE(classic.Named("Prev")->IsShown()) << "the classic row acts on what it has";

    // The caption is not one of the required parts: without it, showing, hiding and enabling still
    // work, and the caption text passed below has nowhere to go.
    Row both({Item::OK, Item::Prev, Item::Next}, DialogButtonPanel::PaletteRow);
    both.panel->ShowPrevNext(false);
    EXPECT_FALSE(both.Named("Prev")->IsShown());
    EXPECT_FALSE(both.Named("Next")->IsShown());
    both.panel->ShowPrevNext(true);
    both.panel->UpdatePrevNext(false, true, "1 of 2");
    EXPECT_FALSE(both.Named("Prev")->IsEnabled());
    EXPECT_TRUE(both.Named("Next")->IsEnabled());
}

TEST(PaletteButtonRow, ItsCheckBoxTakesLabelsOfSeveralLines) {
    Row row({Item::OK, Item::NotAgain}, DialogButtonPanel::PaletteRow);
    auto* box = dynamic_cast<CheckBox*>(row.Named("checkBox"));
    ASSERT_NE(box, nullptr);
    int w = 0, h = 0, d = 0;
    box->GetTextExtent("Do not%nask again", &w, &h, &d);
    // The same height as a single palette check box with two lines: one line, 13 more, and at most
    // 3 of descent.
    EXPECT_EQ(box->GetLabelRect().height, h + 13 + std::min(d, 3));
}

}  // namespace stenway_row_test
