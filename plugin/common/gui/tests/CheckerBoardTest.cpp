/*
 * Checks how a box is covered with checkerboard tiles and how the busy indicator picks its look
 * and size. The tile tests call a plain function and compare the number and edges of its quads,
 * including sizes that must give none and a size that must hit the limit. The indicator test
 * changes the controller's background under a live widget and reads the label's style part.
 */
#include "plugin/common/gui/CheckerBoard.h"

#include <cmath>
#include <limits>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/BusyIndicatorWidget.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace checker_board_test {

using namespace gui_test_kit;
using Rect = lumo::math::GenRect<double>;
using Vec = lumo::math::GenVec<double, 2>;

TEST(CheckerBoardTest, TilesCoverTheBoxRowByRowAndBadScalesDrawNothing) {
    const Rect box(Vec(0, 0), Vec(1200, 400));
    // 1200 / 500 = 2.4 gives three columns and 400 / 500 gives one row; the third tile runs from
    // 1000 to 1500.
    const auto quads = pc::checkerBoardQuads(box, Vec(500, 500), 4096);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[2].maxs.x, 1500) << "the last one reaches 300 past the box";
    // 4.8 columns and 1.6 rows round up to 5 and 2.
    EXPECT_EQ(pc::checkerBoardQuads(box, Vec(250, 250), 4096).size(), 5u * 2u);

    EXPECT_TRUE(pc::checkerBoardQuads(Rect(Vec(0, 0), Vec(0, 400)), Vec(500, 500), 10).empty());
    // Capturing starts after the empty box, so the count of 4 below stands for one message per bad
    // tile size.
    LogCapture log;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Vec& tile : {Vec(0, 0), Vec(nan, 500), Vec(500, -1),
                            Vec(std::numeric_limits<double>::infinity(), 1)}) {
        EXPECT_TRUE(pc::checkerBoardQuads(box, tile, 4096).empty());
    }
    EXPECT_EQ(log.count("tile size > 0"), 4);
    // A nearly zero scale is bounded.
    EXPECT_EQ(pc::checkerBoardQuads(box, Vec(1e-6, 1e-6), 4096).size(), 4096u);
}

class BusyIndicatorTest : public PanelTest {};

TEST_F(BusyIndicatorTest, TheLookFollowsTheBackgroundAndTheBoxSetsTheSize) {
    pc::BusyIndicatorWidget busy(L("Calculating"), 70, 26);
    EXPECT_EQ(str(busy.label().stylePart()), "WaitIconLabelDark");
    // The widget already exists, so it has to follow the controller's change by itself.
    controller->backgroundColor.set(pc::ApplicationController::Black);
    EXPECT_EQ(str(busy.label().stylePart()), "WaitIconLabelLight");
    busy.applyBackgroundColor(5);
    EXPECT_EQ(str(busy.label().stylePart()), "WaitIconLabelLight");
    busy.setBoxed(false);
    // Without the box the size is the preferred one plus 15 by 4; with it, exactly the preferred
    // one.
    const Vec p = busy.preferredSize();
    EXPECT_EQ(busy.size(), Vec(p.x + 15, p.y + 4));
    busy.setBoxed(true);
    EXPECT_EQ(busy.size(), p);
}

}  // namespace checker_board_test
