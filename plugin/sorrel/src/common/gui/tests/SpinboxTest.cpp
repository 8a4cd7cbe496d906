/*
 * Checks the spin box in its two states, with and without a picture, and the wiring of its
 * buttons. Painting goes to a recording canvas, so the tests compare grid positions and paint
 * order as plain values. The buttons are private to the box and are reached through its child
 * list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/tests/TestFilters.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "plugin/sorrel/src/common/gui/spinbox.h"

namespace spinbox_test {

using lumo::sorrel::OrlenSpinbox;
using Vec = lumo::gui::Widget::Vec;

// A canvas that records the lines it is asked to draw, beside the recorded paints.
class LineCanvas : public lumo::gui::testing::PaintRecordingCanvas {
public:
    // Keeps one coordinate per line: x when both ends share it, otherwise y. Lines do not go on to
    // the base class, so `paints` holds just the other drawing calls.
    void drawLine(const lumo::gui::Pen&, const lumo::gui::CanvasPoint& from,
                  const lumo::gui::CanvasPoint& to) override {
        (from.x == to.x ? vertical : horizontal).push_back(from.x == to.x ? from.x : from.y);
    }
    std::vector<double> vertical;
    std::vector<double> horizontal;
};

OrlenSpinbox::ImagePtr picture(int w, int h) {
    return lumo::filtering::testing::PatternImage::create(lumo::math::Vec2i(w, h),
                                                          lumo::math::Vec2i(16, 16));
}

// Follows the order in which the constructor adds the children: the previous button comes first,
// the next button second. The tests index the result on that basis.
std::vector<lumo::gui::ScrollButton*> buttonsOf(OrlenSpinbox& box) {
    std::vector<lumo::gui::ScrollButton*> buttons;
    for (lumo::gui::Widget* child : box.children()) {
        if (auto* b = dynamic_cast<lumo::gui::ScrollButton*>(child)) {
            buttons.push_back(b);
        }
    }
    return buttons;
}

using SpinboxTest = widgets_testing::WidgetsTest;

TEST_F(SpinboxTest, WithoutAPictureItIsItsButtonsAndPaintsNothing) {
    OrlenSpinbox box;
    const auto buttons = buttonsOf(box);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(box.preferredSize(),
              Vec(buttons[0]->width() + buttons[1]->width(), buttons[1]->height()));
    LineCanvas canvas;
    box.paint(canvas);
    EXPECT_TRUE(canvas.paints.empty());
    EXPECT_TRUE(canvas.vertical.empty());
    // Capture starts right before the null image, so the single report counted comes from that
    // call.
    LogCapture log;
    box.setImage(OrlenSpinbox::ImagePtr());
    EXPECT_EQ(log.count("iconImage"), 1);
    EXPECT_FALSE(box.image());
}

TEST_F(SpinboxTest, APictureSitsCentredOnTheGridAboveTheButtons) {
    auto* box = new OrlenSpinbox;
    root->addChild(box);
    // The picture goes in before the geometry, because onResize moves no buttons while there is
    // none.
    box->setImage(picture(21, 10));
    box->setGeometry(lumo::gui::Widget::Rect(0, 0, 60, 84), nullptr);
    const auto buttons = buttonsOf(*box);
    EXPECT_EQ(buttons[0]->size(), Vec(22, 19));
    EXPECT_EQ(buttons[0]->position(), Vec(0, 65));
    EXPECT_EQ(buttons[1]->position(), Vec(38, 65));
    // The height is the 60 preview, a gap of 5 and the 19 of a button.
    EXPECT_EQ(box->preferredSize(), Vec(60, 84));

    LineCanvas canvas;
    box->paint(canvas);
    // A 60 extent gives step floor(60.5 / 16 + 0.5) = 4, so lines run from 4 in strides of 8; the
    // next one, 60, is no longer inside.
    const std::vector<double> grid{4, 12, 20, 28, 36, 44, 52};
    EXPECT_EQ(canvas.vertical, grid);
    EXPECT_EQ(canvas.horizontal, grid);
    ASSERT_EQ(canvas.paints.size(), 2u);
    EXPECT_EQ(canvas.paints[0].what, "fillRect");
    EXPECT_EQ(canvas.paints[1].what, "drawImage");
    // floor(30 - 10.5 + 0.5) and floor(30 - 5 + 0.5).
    EXPECT_EQ(canvas.paints[1].rect.mins, lumo::math::GuiRect::Vec(20, 25));
    delete box;
}

TEST_F(SpinboxTest, EachButtonEmitsItsOwnSignal) {
    OrlenSpinbox box;
    int previous = 0;
    int next = 0;
    box.previousClicked.connect([&] { ++previous; });
    box.nextClicked.connect([&] { ++next; });
    const auto buttons = buttonsOf(box);
    // Emitted directly in place of a mouse click; the box ignores the argument.
    buttons[0]->OnClick.emit(0);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(next, 0);
    buttons[1]->OnClick.emit(0);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(next, 1);
}

}  // namespace spinbox_test
