// The applications' control-point list: built with three flags, its rows and
// columns where they lie at a width of 200, sizes only ever shown as whole
// percentages (refills and the indexed "size"), and inking boxes that keep
// answering when asked to stop.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/builds/tests/window/CommonForms.h"

namespace keswick_builds_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// The list's form is chosen by static setters, not per object, so SetUp selects it before a test
// makes a list and TearDown puts the common form back for tests that run later in the same
// process.
class CPListboxBuild : public ::testing::Test {
protected:
    void SetUp() override { UseSharpeningBuilds(); }
    void TearDown() override { UseCommonForms(); }

    // As the output-sharpening panel makes it: no frame, no swatch, the reset button.
    CPListbox* Make(bool frame = false, bool reset = true, int rows = 0) {
        // The panel is the parent and owns the list, so a test need not delete it. The width of
        // 200 is what the column positions expected below depend on.
        auto* list = new CPListbox(panel, 9, wxPoint(0, 0), wxSize(200, 120), 0, wxDefaultValidator,
                                   "CPListBox", frame, false, reset);
        for (int i = 0; i < rows; ++i) {
            list->AppendItem();
        }
        return list;
    }
    // The value travels as an untyped address with its type named beside it, so the variable must
    // really be a long for ParamTypeInt. It is a local copy that lives only until the call
    // returns.
    static void Push(CPListbox* list, const wxString& name, long value) {
        list->SetDynamicValue(name, ParamTypeInt, &value);
    }

    lumo::guitest::TestFrame frame;
    // Members are initialised in the order they are declared, so frame has to stay above the panel
    // that takes it as parent.
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

TEST_F(CPListboxBuild, BestSizeCountsRowsUnderTheCaption) {
    struct Case {
        bool frame;
        int rows;
        // The heights fit 26 pixels of caption plus 18 for each row, with room for at least two
        // rows: 26 + 3 * 18 = 80 and 26 + 5 * 18 = 116, while none and one both give 26 + 36 = 62.
        // A frame adds 2 in each direction, and the width asks for nothing beyond it.
        wxSize best;
    } cases[] = {
        {false, 0, {0, 62}}, {false, 3, {0, 80}}, {true, 0, {2, 64}},
        {true, 3, {2, 82}},  {false, 1, {0, 62}}, {false, 5, {0, 116}},
    };
    for (const Case& c : cases) {
        CPListbox* list = Make(c.frame, true, c.rows);
        EXPECT_EQ(list->GetBestSize(), c.best) << c.frame << " " << c.rows;
        list->Destroy();
    }
}

TEST_F(CPListboxBuild, ColumnsLieWhereTheWidthPutsThem) {
    struct Case {
        bool reset;
        // Without the reset button the toggle, size and inking columns all move 10 pixels to the
        // right, for example 150 to 160 for the size, and the row's reset rectangle is all -1.
        int toggleX, sizeX, inkingX;
        wxRect resetRect;
    } cases[] = {
        {true, 169, 150, 171, {186, 31, 8, 8}},
        {false, 179, 160, 181, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        CPListbox* list = Make(false, c.reset, 2);
        EXPECT_EQ(list->GetHeaderButtonRect().GetPosition(), wxPoint(c.toggleX, 7)) << c.reset;
        const CPListboxItem* row = list->GetItem(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(list->GetLabelRect(0).y, 26);
        // GetBottom is the last pixel inside the rectangle, so 26 to 43 is a row of 18 pixels and
        // the next one starts at 44 without a gap.
        EXPECT_EQ(list->GetLabelRect(0).GetBottom(), 43);
        EXPECT_EQ(list->GetLabelRect(1).y, 44);
        EXPECT_EQ(row->effectRect, wxRect(3, 30, 10, 10));
        EXPECT_EQ(row->sizePos.x, c.sizeX);
        EXPECT_EQ(row->inkingRect.GetPosition(), wxPoint(c.inkingX, 30));
        EXPECT_EQ(row->resetRect, c.resetRect);
        // The row area runs from the name to 20 pixels before the size column.
        EXPECT_EQ(list->GetLabelRect(0).GetRight() + 1, c.sizeX - 20);
        list->Destroy();
    }
}

// The rightmost column holding text ink (brighter than the row bands) in a row.
int TextEnd(const wxBitmap& bitmap, int top, int from, int to) {
    // The result stays -1 when no pixel is bright enough. Two lines at the top and bottom of the
    // 18-pixel row are left out, and the column `to` itself is not examined.
    int end = -1;
    for (int x = from; x < to; ++x) {
        for (int y = top + 2; y < top + 16; ++y) {
            if (PixelAt(bitmap, x, y).Red() > 90) {
                end = x;
            }
        }
    }
    return end;
}

TEST_F(CPListboxBuild, SizesAreWholePercentagesWhateverTheRefillSays) {
    CPListbox* list = Make();
    wxArrayString pairs;
    // A refill is a flat list of label and size in turn, so five strings make two rows. The %d in
    // a label becomes the row's number counted from one: row 0 reads "Point 1".
    for (const char* s : {"Point %d", "35", "Point %d", "wide", "Odd"}) {
        pairs.Add(s);
    }
    list->SetDynamicValue("refill", ParamTypeStringArray, &pairs);
    ASSERT_EQ(list->GetCount(), 2u) << "the trailing odd string is ignored";
    EXPECT_EQ(list->GetItem(0)->label, "Point 1");
    EXPECT_EQ(list->GetItem(1)->label, "Point 2");
    EXPECT_EQ(list->GetItem(0)->sizeValue, 35);
    EXPECT_EQ(list->GetItem(1)->sizeValue, 50) << "a size text that is no number keeps 50";
    EXPECT_TRUE(list->GetItem(1)->sizeText.empty());

    Push(list, "size[1]", 72);
    EXPECT_EQ(list->GetItem(1)->sizeValue, 72);
    // Only rows 0 and 1 exist, so these are an index just past the end, a negative one, one that
    // is no number and a name with no index. The two checks that follow show that the 9 reached
    // neither row.
    for (const char* name : {"size[2]", "size[-1]", "size[x]", "size"}) {
        Push(list, name, 9);
    }
    EXPECT_EQ(list->GetItem(0)->sizeValue, 35);
    EXPECT_EQ(list->GetItem(1)->sizeValue, 72);

    // "50%" at a width of 200 ends at x 162, right-aligned to the caption's size picture.
    Push(list, "size[0]", 50);
    const wxBitmap drawn = RenderToBitmap(
        200, 120, [&](wxDC& dc) { list->Render(dc); }, wxColour(0, 0, 0));
    // 26 is the top of row 0. The scan stops at 168, short of the inking box that starts at 171,
    // so the box's own bright pixels cannot be taken for text.
    EXPECT_EQ(TextEnd(drawn, 26, 120, 168), 161) << "the last column of ink is 161";
    // An empty refill leaves the list empty.
    wxArrayString none;
    list->SetDynamicValue("refill", ParamTypeStringArray, &none);
    EXPECT_EQ(list->GetCount(), 0u);
}

TEST_F(CPListboxBuild, InkingBoxesKeepAnsweringWhenAskedToStop) {
    CPListbox* list = Make(false, true, 3);
    EventLog events(panel, wxEVT_COMMAND_CHECKBOX_CLICKED);
    const bool stop = true;
    list->SetDynamicValue("disableInkings", ParamTypeBool, &stop);
    EXPECT_FALSE(list->IsInkingDisabled());
    const wxRect box = list->GetItem(1)->inkingRect;
    // Four pixels in from the corner is well inside the box. The click ticks row 1 and leaves rows
    // 0 and 2 off, which is the mixed state that the header button then meets; it turns all three
    // on and reports -1 in place of a row.
    SendMouse(list, wxEVT_LEFT_DOWN, box.x + 4, box.y + 4);
    const wxRect toggle = list->GetHeaderButtonRect();
    SendMouse(list, wxEVT_LEFT_DOWN, toggle.x + 3, toggle.y + 3);
    lumo::guitest::Flush();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.entries()[0].integer, 1);
    EXPECT_EQ(events.entries()[1].integer, -1) << "two of three were off: all on";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(list->GetItem(i)->inking) << i;
    }
}

}  // namespace keswick_builds_test
