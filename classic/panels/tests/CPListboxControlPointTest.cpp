// A control point pushed into the control-point list by its owner sets the
// value column of the point's row. The point is a parameter-layer type, which
// the list reads through the reader that layer registers.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/params/ControlPoint.h"

namespace cplistbox_point_test {

TEST(CPListboxControlPoint, PushedPointSetsItsRowsRadius) {
    lumo::guitest::TestFrame frame;
    auto* list =
        new CPListbox(frame.frame(), 42, wxPoint(0, 0), wxSize(200, 120), 0, wxDefaultValidator,
                      "CPListBox", true, true, false, true, true, true);
    list->AppendItem();
    list->AppendItem();
    list->SetFormattedSizeValue(1, "n/a");

    struct Case {
        int nr;
        int radius;
    };
    for (const Case c : {Case{1, 37}, Case{0, 0}, Case{2, 99}, Case{-1, 99}}) {
        ControlPoint point(0, wxPoint(5, 5), c.radius, 200, nullptr);
        point.SetNr(c.nr);
        list->SetDynamicValue("any", ParamTypeControlPoint, &point);
    }
    EXPECT_EQ(list->GetItem(1)->sizeValue, 37);
    EXPECT_TRUE(list->GetItem(1)->sizeText.empty());
    EXPECT_EQ(list->GetItem(0)->sizeValue, 0);
    EXPECT_EQ(list->GetCount(), 2u);
    list->SetDynamicValue("any", ParamTypeControlPoint, nullptr);
    EXPECT_EQ(list->GetItem(1)->sizeValue, 37);
}

}  // namespace cplistbox_point_test
