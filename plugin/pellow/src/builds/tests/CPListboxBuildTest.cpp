// The application's control-point list: grouped rows (sub rows take no space and no
// clicks, parent rows show their group's number), the best height of the shown rows,
// rows named after the translated label and laid out only on request, and control
// points refused without an exception.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <vector>

#include "classic/controls/CPListbox.h"
#include "classic/controls/ControlPointRow.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

namespace {

// The two translated words the list puts before its numbers. Tests that check names install this
// table before adding rows, since a row gets its name when it is added.
const std::string kListTexts =
    panels_screen_testing::Texts::Key("Toolbar.ControlPointList.NameControlPoint.Label",
                                      "Control Point") +
    panels_screen_testing::Texts::Key("Toolbar.ControlPointList.NameGroup.Label", "Group");

enum RowKind { Plain, Parent, Sub };

}  // namespace

// Make builds a list from row kinds and lays it out, so a test can go straight to rectangles,
// clicks or pixels. The lists are children of the panel.
class CPListboxBuild : public PellowForms {
protected:
    CPListbox* Make(const std::vector<RowKind>& kinds) {
        auto* list = new CPListbox(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 0), wxArrayString(),
                                   wxBORDER_NONE, wxDefaultValidator, "CPListbox");
        for (RowKind kind : kinds) {
            const int row = list->AppendItem();
            // Both flags are written for every row, so a Plain row has them explicitly cleared.
            list->SetIsSubValue(row, kind == Sub);
            list->SetIsParentValue(row, kind == Parent);
        }
        list->SetSize(200, 300);
        // Appending does not place rows, and the list is created with no height, so the size and
        // then the layout must come after the last row.
        list->CalcGeometry();
        return list;
    }

    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

TEST_F(CPListboxBuild, SubRowsTakeNoSpaceAndTheBestHeightCountsShownRows) {
    struct Case {
        // The first row starts at 27, the caption's 26 and one pixel of border. In {Parent, Sub,
        // Plain, Plain} the parent fills 27 to 45, the sub row sits at 45 with no height, and the
        // next row also starts at 45.
        std::vector<RowKind> rows;
        std::vector<int> tops;
        std::vector<int> heights;
        // Empty and all-sub lists still get two rows' height, 26 + 36 + 2 = 64, while three shown
        // rows give 82.
        int bestHeight;  // caption 26, 18 a shown row, at least two rows, border 2
    } cases[] = {
        {{}, {}, {}, 26 + 36 + 2},
        {{Parent, Sub, Sub, Plain}, {27, 45, 45, 45}, {18, 0, 0, 18}, 26 + 36 + 2},
        {{Parent, Sub, Plain, Plain}, {27, 45, 45, 63}, {18, 0, 18, 18}, 26 + 54 + 2},
        {{Sub, Sub, Sub}, {27, 27, 27}, {0, 0, 0}, 26 + 36 + 2},
        {{Plain, Plain, Plain, Plain}, {27, 45, 63, 81}, {18, 18, 18, 18}, 26 + 72 + 2},
    };
    for (const Case& c : cases) {
        CPListbox* list = Make(c.rows);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int row = static_cast<int>(i);
            EXPECT_EQ(list->GetLabelRect(row).y, c.tops[i]) << c.rows.size() << " row " << i;
            EXPECT_EQ(list->GetLabelRect(row).height, c.heights[i]) << c.rows.size() << " " << i;
            const CPListboxItem* item = list->GetItem(row);
            const bool sub = c.rows[i] == Sub;
            // A sub row's two boxes are given a negative width, which no point can fall inside, so
            // they cannot be hit at the place they share with the next row.
            EXPECT_EQ(item->effectRect.width < 0, sub) << i;
            EXPECT_EQ(item->inkingRect.width < 0, sub) << i;
            if (!sub) {
                // The box is 10 pixels high in a row of 18, leaving 4 above and 4 below.
                EXPECT_EQ(item->effectRect, wxRect(4, c.tops[i] + 4, 10, 10)) << i;
            }
        }
        EXPECT_EQ(list->GetBestSize(), wxSize(2, c.bestHeight)) << c.rows.size();
        list->Destroy();
    }
}

TEST_F(CPListboxBuild, ClicksNeverReachASubRow) {
    CPListbox* list = Make({Parent, Sub, Plain});
    // 45 + 9 is the middle of the row drawn from 45 to 63. Both row 1 and row 2 start at 45, so a
    // search by top edge alone could pick the sub row.
    lumo::guitest::SendMouse(list, wxEVT_LEFT_DOWN, 60, 45 + 9);
    lumo::guitest::SendMouse(list, wxEVT_LEFT_UP, 60, 45 + 9);
    EXPECT_FALSE(list->IsSelected(1));
    EXPECT_TRUE(list->IsSelected(2)) << "the row below took the sub row's place";
}

TEST_F(CPListboxBuild, ParentRowsShowTheirGroupNumber) {
    panels_screen_testing::Texts texts("@VUZUzaz", kListTexts);
    CPListbox* list = Make({Plain, Parent, Sub, Parent});
    EXPECT_EQ(list->GetItem(0)->label, "Control Point 1");
    // The stored label keeps its row number, sub rows counted, although this row is painted as
    // "Group 2"; the group number exists in the drawing alone.
    EXPECT_EQ(list->GetItem(3)->label, "Control Point 4");
    // Rendered twice, the labels of the two groups cover the same pixels as "Group 1"
    // and "Group 2" drawn by a list of plain rows with those names.
    const auto render = [](CPListbox* l) {
        return lumo::guitest::RenderToBitmap(200, 300, [&](wxDC& dc) { l->Render(dc); });
    };
    const wxBitmap grouped = render(list);
    CPListbox* named = Make({});
    for (const char* name : {"Control Point 1", "Group 1", "Group 2"}) {
        named->Append(name);
    }
    // Append leaves new rows without rectangles, so the named rows would not be painted in their
    // places without this.
    named->CalcGeometry();
    const wxBitmap plain = render(named);
    int differing = 0;
    // The sub row takes no height, so the grouped list's three shown rows line up with the three
    // plain ones from 27 to 81. Columns from 150 on are left out of the comparison.
    for (int y = 27; y < 27 + 3 * 18; ++y) {
        for (int x = 0; x < 150; ++x) {
            differing +=
                lumo::guitest::PixelAt(grouped, x, y) != lumo::guitest::PixelAt(plain, x, y) ? 1
                                                                                             : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(CPListboxBuild, AppendingLeavesTheLayoutToTheCaller) {
    CPListbox* list = Make({Plain});
    const int row = list->Append("New");
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list->GetLabelRect(1), wxRect()) << "not laid out yet";
    const CPListboxItem* item = list->GetItem(1);
    EXPECT_EQ(item->colour, wxColour(0, 255, 150));
    EXPECT_EQ(item->sizeValue, 50);
    EXPECT_TRUE(item->effect);
    list->CalcGeometry();
    EXPECT_EQ(list->GetLabelRect(1).y, 45);

    // A new row is named after the count of rows before it.
    panels_screen_testing::Texts texts("@VUZUzaz", kListTexts);
    // Two rows are there already, so the last of these eight has index 9 and is numbered 9 + 1.
    for (int i = 0; i < 8; ++i) {
        list->AppendItem();
    }
    EXPECT_EQ(list->GetItem(9)->label, "Control Point 10");
}

TEST_F(CPListboxBuild, ControlPointsAreRefusedWithoutAnException) {
    CPListbox* list = Make({Plain, Plain});
    // 30 differs both from the 50 a new row starts with and from the point's 77, so a reset would
    // show as clearly as a taken radius.
    list->SetSizeValue(1, 30);
    // With a reader registered, the common list would take the point's radius.
    SetControlPointReader([](const void* p) { return *static_cast<const ControlPointRow*>(p); });
    ControlPointRow point{};
    point.nr = 1;
    point.radius = 77;
    EXPECT_NO_THROW(list->SetDynamicValue("anything", ParamTypeControlPoint, &point));
    EXPECT_NO_THROW(list->SetDynamicValue("size", ParamTypeControlPoint, nullptr));
    // The reader is registered apart from any list, so it is taken back here and not left in place
    // for later tests.
    SetControlPointReader(nullptr);
    EXPECT_EQ(list->GetItem(1)->sizeValue, 30);

    // Other values still reach the rows; a row outside the list changes nothing.
    long index = 1;
    list->SetDynamicValue("select", ParamTypeInt, &index);
    EXPECT_TRUE(list->IsSelected(1));
    // With two rows, 2 is the first index past the end; it must not be turned into a selection of
    // row 0.
    index = 2;
    list->SetDynamicValue("select", ParamTypeInt, &index);
    EXPECT_FALSE(list->IsSelected(0));
    list->SetIsSubValue(5, true);
    list->SetIsParentValue(-1, true);
    EXPECT_FALSE(list->GetItem(0)->isSub || list->GetItem(1)->isParent);
}

TEST_F(CPListboxBuild, ChildFocusGoesOnToTheParents) {
    CPListbox* list = Make({Plain});
    bool reached = false;
    panel->Bind(wxEVT_CHILD_FOCUS, [&](wxChildFocusEvent& event) {
        reached = true;
        // Without Skip the event would count as handled here and go no further up.
        event.Skip();
    });
    // Child focus events travel up through the parents by default, so the panel hears this one
    // unless the list handles it without skipping.
    wxChildFocusEvent event(list);
    list->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(reached);
}

}  // namespace pellow_builds_test
