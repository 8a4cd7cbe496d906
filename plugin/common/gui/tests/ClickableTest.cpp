/*
 * Drives a small clickable widget with hand-made mouse events and checks when a press and a
 * release count as a click. The handlers report at once whether they consumed the event, but the
 * clicked signal arrives only when the posted work is pumped. The tests therefore look at the
 * counter both before and after pumping, and once destroy the widget in between.
 */
#include "plugin/common/gui/Clickable.h"

#include <memory>

#include "plugin/common/gui/tests/GuiTestKit.h"

namespace clickable_test {

using namespace gui_test_kit;

// A 100 x 50 clickable widget.
class ClickableBox : public gui::Widget, public pc::Clickable {
public:
    ClickableBox() : Widget(false, true) { resize(100, 50); }
    // The area is 100 x 50 with its right and bottom edges excluded: (0, 0) is inside, x = 100 or
    // y = 50 is not.
    lumo::math::GenRect<double> clickableArea() const override {
        return lumo::math::GenRect<double>(Vec(0, 0), Vec(width(), height()));
    }
};

gui::MouseButtonEvent at(double x, double y, int button = 1) {
    gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, button, 1);
    // The constructor takes whole numbers, so the position under test is set afterwards.
    e.position = gui::MouseEvent::Vec(x, y);
    return e;
}

class ClickableTest : public PanelTest {};

TEST_F(ClickableTest, APressAndAReleaseInsideGiveOneClickLater) {
    struct Step {
        const char* what;  // "down" or "up"
        double x, y;
        int button;
        // The return value expected from the handler for this one event.
        bool consumed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    // A release outside is not consumed, yet it does not forget the press: in "outside keeps the
    // press" the second release, back inside, still gives the click.
    const std::vector<Case> cases = {
        {"inside", {{"down", 5, 5, 1, true}, {"up", 10, 10, 1, true}}, 1},
        {"left and top edges are inside", {{"down", 0, 0, 1, true}, {"up", 0, 0, 1, true}}, 1},
        {"right edge is outside", {{"down", 5, 5, 1, true}, {"up", 100, 10, 1, false}}, 0},
        {"bottom edge is outside", {{"down", 5, 5, 1, true}, {"up", 10, 50, 1, false}}, 0},
        {"outside keeps the press",
         {{"down", 5, 5, 1, true}, {"up", 150, 10, 1, false}, {"up", 10, 10, 1, true}},
         1},
        {"right button", {{"down", 5, 5, 2, false}, {"up", 5, 5, 2, false}}, 0},
        {"release without press", {{"up", 5, 5, 1, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickableBox box;
        int clicks = 0;
        box.clicked.connect([&clicks] { ++clicks; });
        for (const Step& s : c.steps) {
            const gui::MouseButtonEvent e = at(s.x, s.y, s.button);
            const bool down = std::string(s.what) == "down";
            EXPECT_EQ(down ? box.handleMouseDown(e) : box.handleMouseUp(e), s.consumed);
        }
        EXPECT_EQ(clicks, 0) << "never inside the handler";
        pump();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ClickableTest, AClickOnAWidgetDestroyedBeforeDeliveryReachesNobody) {
    int clicks = 0;
    auto box = std::make_unique<ClickableBox>();
    box->clicked.connect([&clicks] { ++clicks; });
    box->handleMouseDown(at(1, 1));
    box->handleMouseUp(at(1, 1));
    // The click is already posted when the box goes; pumping must drop it without touching the
    // destroyed widget.
    box.reset();
    pump();
    EXPECT_EQ(clicks, 0);
}

}  // namespace clickable_test
