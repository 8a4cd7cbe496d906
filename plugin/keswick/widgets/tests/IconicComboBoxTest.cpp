// The iconic combo box: row measures in one and two columns and with
// pictures, the skin re-cut, parameter values, page selection, which rows the
// list commits and announces, and the painting of its rows.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/widgets/IconicComboBox.h"
#include "plugin/keswick/widgets/IconicComboBoxPopup.h"

namespace iconic_combo_box_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::WaitFor;

wxArrayString Items(std::initializer_list<const char*> texts) {
    wxArrayString out;
    for (const char* t : texts) {
        out.Add(t);
    }
    return out;
}

// Stands in for the notebook and notes each page the box asks for, so a test can tell a committed
// row from one that was merely highlighted.
struct PageLog : NotebookInterface {
    void NBISelectPage(int index) override { pages.push_back(index); }
    std::vector<int> pages;
};

// The frame owns the panel and the panel owns the boxes, so tests create boxes with new and delete
// none of them. Command events travel from a box up to its parent, which is why one log on the
// panel sees the selections of all boxes on it.
struct Bench {
    lumo::guitest::TestFrame frame{wxSize(400, 400)};
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog events{panel, wxEVT_COMMAND_COMBOBOX_SELECTED};

    IconicComboBox* Single(const wxArrayString& items) {
        return new IconicComboBox(panel, 41, "", items, ComboBox::SchemeDark, true, "iconic");
    }
    // Items that start with "@" are group headers. The labels list their texts in the same order
    // without that sign.
    IconicComboBox* TwoColumn(const wxArrayString& items, const wxArrayString& labels) {
        return new IconicComboBox(panel, 42, "", items, ComboBox::SchemeShadowed, true, labels,
                                  true, "iconic");
    }
    static IconicComboBoxPopup* Popup(IconicComboBox* box) {
        return dynamic_cast<IconicComboBoxPopup*>(box->GetPopupControl());
    }
    // Sets the current row of the list and nothing else; the selection of the box changes only
    // when the list commits that row. The cast picks the method of wxVListBox, which sends no
    // selection event when called from code.
    static void Highlight(IconicComboBox* box, int row) {
        static_cast<wxVListBox*>(Popup(box))->SetSelection(row);
    }
    std::vector<int> Events() {
        // Pending events are handled first, as otherwise a selection still in the queue would be
        // missed. The log is not emptied here, so the result covers everything since the bench was
        // made.
        lumo::guitest::Flush();
        std::vector<int> out;
        for (const auto& e : events.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
};

TEST(IconicComboBox, RowsMeasureByColumnModeAndPosition) {
    Bench bench;
    IconicComboBox* one = bench.Single(Items({"Only"}));
    IconicComboBox* three = bench.Single(Items({"A", "B", "C"}));
    IconicComboBox* grouped = bench.TwoColumn(Items({"@Glossy", "300", "600", "@Matte", "150"}),
                                              Items({"Glossy", "Matte"}));
    IconicComboBox* plainFirst = bench.TwoColumn(Items({"72", "@Fine", "1200"}), Items({"Fine"}));
    // An ordinary row is the character height plus 5, but at least 18. In one column the first row
    // adds 9 and the last 3. In two columns a header is a fixed 10 whatever the font, the last row
    // adds 6, and an item standing before the first header measures 9.
    const int base = std::max(three->GetCharHeight() + 5, 18);
    struct Case {
        IconicComboBox* box;
        size_t row;
        int height;
    } cases[] = {
        // The first-row gap wins over the last-row allowance.
        {one, 0, base + 9},   {three, 0, base + 9}, {three, 1, base},
        {three, 2, base + 3}, {grouped, 0, 10},     {grouped, 1, base},
        {grouped, 2, base},   {grouped, 3, 10},     {grouped, 4, base + 6},
        {plainFirst, 0, 9},   {plainFirst, 1, 10},  {plainFirst, 2, base + 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box->OnMeasureItem(c.row), c.height) << c.box->GetString(c.row);
    }
    // The picture-less two-column list: items, a gap, the widest header and a dot.
    int items = 0;
    int headers = 0;
    int w = 0;
    int h = 0;
    for (const char* text : {"300", "600", "150"}) {
        grouped->GetTextExtent(text, &w, &h);
        items = std::max(items, w);
    }
    // The headers are measured together with their "@", so the expected width includes that sign
    // although it is not part of the label.
    for (const char* text : {"@Glossy", "@Matte"}) {
        grouped->GetTextExtent(text, &w, &h);
        headers = std::max(headers, w);
    }
    EXPECT_EQ(grouped->OnMeasureItemWidth(1), items + 24 + headers + 5);
    // The qualified call skips the override: with one column and no pictures, the width must be
    // the one the base class computes.
    EXPECT_EQ(three->OnMeasureItemWidth(1), three->ComboBox::OnMeasureItemWidth(1));
}

TEST(IconicComboBox, FirstPictureSetsRowHeightSizeHintsAndSkin) {
    Bench bench;
    IconicComboBox* box = bench.Single(Items({"A", "B"}));
    const int skin = box->GetSize().y;
    wxBitmap big(30, 24);
    wxBitmap small(8, 8);
    box->SetItemBitmap(5, &big);  // outside the list: nothing
    EXPECT_EQ(box->GetItemBitmap(5), nullptr);
    EXPECT_EQ(box->GetItemBitmap(0), nullptr);
    // A null picture for a row that exists must not count as the first picture, so the size of the
    // box stays as it was.
    box->SetItemBitmap(0, nullptr);
    EXPECT_EQ(box->GetMinSize().y, skin);
    // The larger picture is set first, though on the second row. If the last one set decided
    // instead, the height would be 8 + 6 = 14. The box hands back the same pointers afterwards, so
    // both bitmaps have to stay alive while it uses them.
    box->SetItemBitmap(1, &big);
    box->SetItemBitmap(0, &small);
    EXPECT_EQ(box->GetItemBitmap(1), &big);
    EXPECT_EQ(box->GetItemBitmap(0), &small);
    // Only the first picture counts: 24 + 6.
    EXPECT_EQ(box->GetMaxSize().y, 30);
    EXPECT_EQ(box->GetMinSize().y, 30);
    // A row is as high as the taller of its text and its picture. The first-row gap of 9 is added
    // to both, but the last-row allowance of 3 goes to the text height alone, so the next row is
    // 30 and not 33 when the picture decides.
    EXPECT_EQ(box->OnMeasureItem(0), std::max(box->GetCharHeight() + 5 + 9, 30 + 9));
    EXPECT_EQ(box->OnMeasureItem(1), std::max(box->GetCharHeight() + 5 + 3, 30));
    const int index = box->AppendItem("C", "c", nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(box->GetString(2), "C");
}

TEST(IconicComboBox, SkinRecutKeepsTopStretchesQuarterRowAndSkipsRowsOutside) {
    // A 2 x 6 source whose row i has grey 10 i.
    wxImage source(2, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 2; ++x) {
            // The grey value names the source row, so every pixel of a result tells which row it
            // was copied from.
            source.SetRGB(x, y, 10 * y, 10 * y, 10 * y);
        }
    }
    struct Case {
        int height;
        std::vector<int> rows;
    } cases[] = {
        {8, {0, 10, 20, 20, 20, 30, 40, 50}},
        {6, {0, 10, 20, 30, 40, 50}},
        {3, {30, 40, 50}},
        // A quarter past the source: only the top is copied, the band stays black.
        {24, {0, 10, 20, 30, 40, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // For height 8 a quarter is row 2. The rows above it are copied from the top, the last three
    // from the bottom, and row 2 itself fills the three places between them. For height 3 just the
    // bottom three rows remain. For 24 the quarter is row 6, past the last source row 5, so there
    // is nothing to stretch.
    for (const Case& c : cases) {
        // The image is changed in place, so each case works on its own copy.
        wxImage image = source.Copy();
        IconicComboBox::ResizeImage(image, c.height);
        ASSERT_EQ(image.GetHeight(), c.height);
        ASSERT_EQ(image.GetWidth(), 2);
        for (int y = 0; y < c.height; ++y) {
            EXPECT_EQ(image.GetRed(1, y), c.rows[y]) << c.height << " row " << y;
        }
    }
}

TEST(IconicComboBox, ParameterValuesSelectAndReplaceItemsWithoutEvents) {
    Bench bench;
    IconicComboBox* box = bench.Single(Items({}));
    // Starts at a value that is no valid answer, so the -1 can only have been written by the call.
    // A type the box does not support returns false and leaves the variable alone.
    long value = 7;
    EXPECT_TRUE(box->GetDynamicValue("p", ParamTypeInt, &value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(box->GetDynamicValue("p", ParamTypeDouble, &value));
    EXPECT_EQ(value, -1);

    box->SetDynamicValue("p", ParamTypeString, "Screen;Inkjet;Laser");
    ASSERT_EQ(box->GetCount(), 3u);
    const long two = 2;
    box->SetDynamicValue("p", ParamTypeInt, &two);
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_TRUE(box->GetDynamicValue("p", ParamTypeInt, &value));
    EXPECT_EQ(value, 2);

    // Empty elements give no item; the selection stays while still in the list.
    box->SetDynamicValue("p", ParamTypeString, ";A;;B;C;");
    EXPECT_EQ(box->GetStrings(), Items({"A", "B", "C"}));
    EXPECT_EQ(box->GetSelection(), 2);
    const wxArrayString shorter = Items({"X", "Y"});
    // Two items are left, so the old selection 2 has no row any more and is dropped to -1. After
    // the text with three items above it was still valid and stayed.
    box->SetDynamicValue("p", ParamTypeStringArray, &shorter);
    EXPECT_EQ(box->GetStrings(), shorter);
    EXPECT_EQ(box->GetSelection(), -1);
    EXPECT_EQ(box->GetAltString(0), "");
    box->SetDynamicValue("p", ParamTypeBool, &two);
    box->SetDynamicValue("p", ParamTypeString, nullptr);
    EXPECT_EQ(box->GetStrings(), shorter);
    // Covers the whole test up to here: replacing items and selecting through parameters send no
    // selection event, unlike a choice made in the list.
    EXPECT_TRUE(bench.Events().empty());

    box->DynamicControlEnable(false);
    EXPECT_FALSE(box->IsEnabled());
}

TEST(IconicComboBox, PageSelectionSkipsHeadersAndIgnoresIndicesOutside) {
    Bench bench;
    IconicComboBox* box = bench.TwoColumn(Items({"@Glossy", "300", "600"}), Items({"Glossy"}));
    // Row 0 is a header and cannot be chosen, so the selection moves on to the next row, "300".
    box->NBCtrlISelectPage(0);
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(box->GetValue(), "300");
    // 3 is the item count, one past the last row. Like -1 it is ignored and does not clear the
    // selection.
    box->NBCtrlISelectPage(3);
    box->NBCtrlISelectPage(-1);
    EXPECT_EQ(box->GetSelection(), 1);
    box->NBCtrlISelectPage(2);
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_TRUE(bench.Events().empty());
    // Appended later: the two leading characters go, and the item is not classified.
    box->AppendItem("1:@x", "", nullptr);
    EXPECT_EQ(box->GetString(3), "@x");
    EXPECT_FALSE(box->IsGroupHeader(3));
}

TEST(IconicComboBox, ListCommitsAndAnnouncesOnlyChoosableRows) {
    Bench bench;
    IconicComboBox* box =
        bench.TwoColumn(Items({"@Glossy", "300", "", "600", "Off"}), Items({"Glossy"}));
    // Switches off the row "Off", so that the list has one row of each kind that cannot be chosen:
    // a header, an empty text and a disabled item.
    box->SetState(4, false);
    PageLog notebook;
    box->NBCtrlISetNotebook(&notebook);
    IconicComboBoxPopup* popup = Bench::Popup(box);
    ASSERT_NE(popup, nullptr);
    // The -1 stands for a list without a current row. For each row both ways out of the list are
    // tried, the commit on closing and the announcement while highlighted, and neither may reach
    // the box, the events or the notebook.
    for (int row : {0, 2, 4, -1}) {
        Bench::Highlight(box, row);
        popup->DismissWithEvent();
        popup->SendHighlightEvent(row);
    }
    popup->SendHighlightEvent(9);
    EXPECT_EQ(box->GetSelection(), -1);
    EXPECT_EQ(box->GetValue(), "");
    EXPECT_TRUE(bench.Events().empty());
    EXPECT_TRUE(notebook.pages.empty());

    Bench::Highlight(box, 3);
    popup->DismissWithEvent();
    EXPECT_EQ(box->GetSelection(), 3);
    EXPECT_EQ(box->GetValue(), "600");
    EXPECT_EQ(bench.Events(), std::vector<int>{3});
    // The notebook gets the row index in the whole list, headers and empty rows counted, and it
    // gets it once.
    EXPECT_EQ(notebook.pages, std::vector<int>{3});
    // The notebook is declared after the bench and so is destroyed first. Taking it off here keeps
    // the box from holding a pointer to it while the bench goes down.
    box->NBCtrlISetNotebook(nullptr);
}

TEST(IconicComboBox, ClickOverHeaderClosesListWithoutChoiceAndMotionIsSilent) {
    // With announcing off, moving over a row sends nothing, so the events seen below come from the
    // click alone. The setting is static and is switched on again at the end for the other tests.
    ComboBoxPopup::SetMotionAnnounces(false);
    Bench bench;
    IconicComboBox* box = bench.TwoColumn(Items({"@Glossy", "300", "600"}), Items({"Glossy"}));
    box->SetPosition(wxPoint(20, 20));
    box->SetSize(wxSize(160, box->GetMinSize().y));
    ASSERT_TRUE(bench.frame.Show());
    wxUIActionSimulator sim;
    const auto click = [&](int row) {
        box->Popup();
        auto* list = static_cast<wxVListBox*>(Bench::Popup(box));
        // The row positions are turned into screen coordinates below, so the list must already be
        // shown and stand directly under the box. Aiming earlier would send the mouse to a place
        // the list has not reached or is about to leave.
        ASSERT_TRUE(WaitFor([&] {
            const wxPoint under = box->ClientToScreen(wxPoint(0, box->GetSize().y));
            return box->IsPopupShown() && list->IsShownOnScreen() &&
                   box->GetPopupWindow()->GetScreenPosition() == under;
        }));
        const wxRect rect = list->GetItemRect(row);
        const wxPoint p =
            list->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        sim.MouseMove(p);
        // Waits until the list has followed the mouse, because the click commits the current row.
        // A header can become current in this way too, but a click on it just closes the list.
        ASSERT_TRUE(WaitFor([&] { return list->GetSelection() == row; }));
        sim.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return !box->IsPopupShown(); }));
        lumo::guitest::Flush();
    };
    click(0);
    EXPECT_EQ(box->GetSelection(), -1);
    EXPECT_EQ(box->GetValue(), "");
    EXPECT_TRUE(bench.Events().empty());
    click(2);
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(box->GetValue(), "600");
    EXPECT_EQ(bench.Events(), std::vector<int>{2});
    ComboBoxPopup::SetMotionAnnounces(true);
}

TEST(IconicComboBox, RowsPaintHighlightDotBorderAndGroupLabel) {
    Bench bench;
    IconicComboBox* box = bench.Single(Items({"First", "Second", "Third"}));
    // Makes row 1 the selection of the box, which the dot marks. The highlight is set separately
    // below, so the two can be told apart.
    box->NBCtrlISelectPage(1);
    const wxColour background = box->GetColour(ComboBox::ListBackground);
    const wxColour border = box->GetColour(ComboBox::ListBorder);
    const int w = 120;
    // Paints the background and then the item into a bitmap exactly as large as the row, so the
    // pixel positions below count from the row's own corner.
    const auto row = [&](int n, int h) {
        return RenderToBitmap(w, h, [&](wxDC& dc) {
            box->OnDrawBackground(dc, wxRect(0, 0, w, h), n, 0);
            box->OnDrawItem(dc, wxRect(0, 0, w, h), n, 0);
        });
    };
    // The current row: the strip's colours per pixel row, the dark dot at 7.
    Bench::Highlight(box, 1);
    const int h1 = box->OnMeasureItem(1);
    const wxBitmap current = row(1, h1);
    EXPECT_EQ(PixelAt(current, 60, 0), wxColour(0xa6, 0xa6, 0xa6));
    EXPECT_EQ(PixelAt(current, 60, 8), wxColour(0x9f, 0x9f, 0x9f));
    EXPECT_EQ(PixelAt(current, 60, 17), wxColour(0x8b, 0x8b, 0x8b));
    EXPECT_EQ(PixelAt(current, 0, 5), border);
    EXPECT_EQ(PixelAt(current, w - 1, 5), border);
    const int ch = box->GetCharHeight();
    // The text is centred in the row and the dot sits at half its height: the space above the text
    // plus half the character height, both in whole pixels.
    const int dotY = (h1 - ch) / 2 + ch / 2;
    EXPECT_EQ(PixelAt(current, 7, dotY), wxColour(0x40, 0x40, 0x40));

    // Not current: plain ground, light dot; first row has its top line and gap.
    Bench::Highlight(box, 2);
    const wxBitmap chosen = row(1, h1);
    EXPECT_EQ(PixelAt(chosen, 60, 0), background);
    EXPECT_EQ(PixelAt(chosen, 7, dotY), wxColour(0x9a, 0x9a, 0x9a));
    const wxBitmap first = row(0, box->OnMeasureItem(0));
    EXPECT_EQ(PixelAt(first, 50, 0), border);
    EXPECT_EQ(PixelAt(first, 50, 4), background);
    const int h2 = box->OnMeasureItem(2);
    // Row 2 is both highlighted and last, so the strip colour near the top and the closing border
    // line at the bottom must appear together.
    const wxBitmap last = row(2, h2);
    EXPECT_EQ(PixelAt(last, 50, h2 - 1), border);
    EXPECT_EQ(PixelAt(last, 50, 1), wxColour(0xa6, 0xa6, 0xa6));

    // Two columns: a header is never highlighted; its label shows beside the next row.
    IconicComboBox* grouped = bench.TwoColumn(Items({"@Glossy", "300", "600"}), Items({"Glossy"}));
    // Makes the header the current row on purpose. Its ground must still be the plain one, and
    // since row 1 is then neither current nor chosen, it has no strip that could be taken for the
    // label further down.
    Bench::Highlight(grouped, 0);
    const wxBitmap header = RenderToBitmap(w, 10, [&](wxDC& dc) {
        grouped->OnDrawBackground(dc, wxRect(0, 0, w, 10), 0, 0);
        grouped->OnDrawItem(dc, wxRect(0, 0, w, 10), 0, 0);
    });
    EXPECT_EQ(PixelAt(header, 60, 5), grouped->GetColour(ComboBox::ListBackground));
    int labelWidth = 0;
    int labelHeight = 0;
    grouped->GetTextExtent("Glossy", &labelWidth, &labelHeight);
    const int hg = grouped->OnMeasureItem(1);
    const wxBitmap labelled = RenderToBitmap(w, hg, [&](wxDC& dc) {
        grouped->OnDrawBackground(dc, wxRect(0, 0, w, hg), 1, 0);
        grouped->OnDrawItem(dc, wxRect(0, 0, w, hg), 1, 0);
    });
    const wxColour ground = grouped->GetColour(ComboBox::ListBackground);
    // Looks for a single pixel that differs from the ground within the label's width, from x 5 on.
    // Comparing with the ground and not with a text colour keeps the check independent of the font
    // and its smoothing.
    bool labelInk = false;
    for (int x = 5; x < 5 + labelWidth && !labelInk; ++x) {
        for (int y = 0; y < hg && !labelInk; ++y) {
            labelInk = PixelAt(labelled, x, y) != ground;
        }
    }
    EXPECT_TRUE(labelInk);
}

}  // namespace iconic_combo_box_test
