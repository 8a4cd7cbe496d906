/*
 * Drives a film strip through its bars, wheel, scroll buttons and scroll bar and compares the
 * positions, visibility and callbacks that result. The fixture builds a strip whose container is
 * 460 wide, so expected positions can be worked out by hand: a wider bar of width w moves between
 * x = 460 - w and x = 0. Tests about the strip's calls add recording bars that write to one shared
 * log, while tests about items use a bar with evenly spaced slots. The last test checks the
 * layouter alone, without a strip.
 */
#include <memory>
#include <string>
#include <vector>

#include "gui/GuiTransform.h"
#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/filmstrip/Filmstrip.h"

namespace filmstrip_test {

using namespace widgets_testing;
using lumo::gui::GuiTransform;
using lumo::gui::MouseWheelEvent;
using lumo::gui::ScrollBar;
using lumo::gui::ScrollButton;
using lumo::guiext::FilmstripBar;
using lumo::guiext::FilmstripScrollButtonLeft;
using lumo::guiext::FilmstripScrollButtonRight;
using lumo::guiext::FilmstripWidget;
using lumo::guiext::ItemBar;
using lumo::guiext::SimpleItemLayouter;

// A bar that records the strip's calls to it.
class RecordingBar : public FilmstripBar {
public:
    // Bars of one test share the log, so it also shows the order of calls between bars, such as
    // one being deactivated before the next is activated.
    explicit RecordingBar(std::vector<std::string>* log, const char* name)
        : FilmstripBar(false, true), _log(log), _name(name) {}
    void activated() override { _log->push_back(_name + " activated"); }
    void deactivated() override { _log->push_back(_name + " deactivated"); }
    // Logs the direction and does not call the base class; the second argument is ignored.
    void scrollButtonRepeat(bool right, double) override {
        _log->push_back(_name + (right ? " right" : " left"));
    }

private:
    // Not owned. It points to the fixture's `log`, which is still alive when TearDown destroys the
    // strip.
    std::vector<std::string>* _log;
    std::string _name;
};

// Items of 100 x 80 with 10 before and after each and 5 above and below: slot i starts at
// x = 10 + 120 i.
ItemBar* itemBar(unsigned count) {
    auto* layouter = new SimpleItemLayouter;
    layouter->setItemSize(Vec(100, 80));
    layouter->setSpacing(10, 5, 10, 5);
    auto* bar = new ItemBar(false, true, layouter);
    // The layouter multiplies both axes by the count, so 10 items give 10 * 120 = 1200 across and
    // 10 * 90 = 900 down. The tests work with the width.
    bar->resize(layouter->contentSize(count, 0, 0));
    return bar;
}

// A 500 x 100 strip with two docked scroll buttons of 20 x 100 (the container is 460 wide).
class FilmstripTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        left = new FilmstripScrollButtonLeft(str("Left"));
        right = new FilmstripScrollButtonRight(str("Right"));
        for (ScrollButton* b : {left, right}) {
            // Equal minimum and maximum sizes pin each button at 20 wide, which leaves 500 - 2 *
            // 20 = 460 for the container. The expected positions below depend on it.
            b->setMinimumSize(Vec(20, 100));
            b->setMaximumSize(Vec(20, 100));
            b->resize(20, 100);
        }
        strip.reset(new FilmstripWidget(left, right, true, true));
        root->addChild(strip.get());
        strip->resize(500, 100);
    }
    void TearDown() override {
        // The strip goes before the base fixture is torn down, the reverse of the order in SetUp.
        strip.reset();
        WidgetsTest::TearDown();
    }

    double container() { return strip->container()->width(); }
    // Sends a vertical wheel movement only. A positive value moves the bar towards smaller x, a
    // negative one towards larger x.
    void wheel(double value) {
        strip->onMouseWheel(
            MouseWheelEvent({10, 10}, 0, lumo::math::GenVec<double, 3>(0, value, 0)));
    }
    // Puts the bar at `x` without going through the strip's scrolling, so a case can start from a
    // chosen position.
    void placeBar(FilmstripBar* bar, double x) {
        bar->setTransform(GuiTransform::fromTranslation(Vec(x, 0)));
    }

    ScrollButton* left = nullptr;
    ScrollButton* right = nullptr;
    std::unique_ptr<FilmstripWidget> strip;
    std::vector<std::string> log;
};

// Adding the first bar activates it at once, while adding the second logs nothing until it is
// named. The log is compared as a whole, so an extra or misplaced call fails the test too.
TEST_F(FilmstripTest, TheFirstBarIsCurrentAndAnotherShowsOnlyWhenNamed) {
    auto* first = new RecordingBar(&log, "first");
    auto* second = new RecordingBar(&log, "second");
    first->resize(300, 100);
    second->resize(300, 100);
    strip->addBar(str("first"), first);
    strip->addBar(str("second"), second);

    EXPECT_EQ(strip->currentBar(), first);
    EXPECT_TRUE(first->currentState().visible);
    EXPECT_FALSE(second->currentState().visible);
    EXPECT_EQ(first->overlay(), strip->overlay());
    EXPECT_EQ(strip->findBar(str("second")), second);
    EXPECT_EQ(strip->findBar(str("third")), nullptr);
    // The overlay and the strip's own layers stay above the bars.
    EXPECT_EQ(strip->lastChild(), strip->overlay());

    // The switch must hand the strip's one overlay from the old bar to the new one, and deactivate
    // the old bar before activating the new.
    strip->setCurrentBar(str("second"), -1);
    EXPECT_EQ(strip->currentBar(), second);
    EXPECT_FALSE(first->currentState().visible);
    EXPECT_TRUE(second->currentState().visible);
    EXPECT_EQ(first->overlay(), nullptr);
    EXPECT_EQ(second->overlay(), strip->overlay());
    EXPECT_EQ(log, (std::vector<std::string>{"first activated", "first deactivated",
                                             "second activated"}));

    // Naming the current bar again changes nothing; an unknown name is refused.
    log.clear();
    strip->setCurrentBar(str("second"), -1);
    strip->setCurrentBar(str("third"), -1);
    EXPECT_EQ(strip->currentBar(), second);
    EXPECT_TRUE(log.empty());
}

// A bar 250 wide fits the 460 of the container, so its visible fraction stops at 1.0 instead of
// reaching 460 / 250.
TEST_F(FilmstripTest, ABarNarrowerThanItsContainerDoesNotScroll) {
    strip->setAutoScrollButtons(true);
    auto* bar = itemBar(2);
    strip->addBar(str("items"), bar);
    bar->resize(250, 90);

    EXPECT_FALSE(bar->isScrollable());
    EXPECT_EQ(bar->visibleFraction(), 1.0);
    EXPECT_FALSE(left->currentState().visible);
    EXPECT_FALSE(right->isEnabled());
    // Read from the bar rather than assumed: the test asks only that the wheel leaves the position
    // alone, not where a narrow bar is put.
    const double before = bar->position().x;
    wheel(100);
    EXPECT_EQ(bar->position().x, before);

    // Growing past the container brings the buttons back.
    bar->resize(2000, 90);
    // Nothing but the bar's size has changed since the buttons were hidden, so the strip has to
    // notice the resize by itself.
    EXPECT_TRUE(bar->isScrollable());
    EXPECT_TRUE(left->currentState().visible);
    EXPECT_TRUE(right->isEnabled());
}

// With a container of 460 the bar is 1840 wide and starts at its lower limit, 460 - 1840 = -1380.
// The scroll position is the hidden part on the left over the width, 1380 / 1840 = 0.75, and the
// visible fraction is 460 / 1840 = 0.25.
TEST_F(FilmstripTest, TheWheelMovesAWideBarWithinItsLimits) {
    auto* bar = new RecordingBar(&log, "wide");
    strip->addBar(str("wide"), bar);
    bar->resize(4 * container(), 90);
    placeBar(bar, -3 * container());

    EXPECT_TRUE(bar->isScrollable());
    EXPECT_DOUBLE_EQ(bar->scrollPosition(), 0.75);
    EXPECT_DOUBLE_EQ(bar->visibleFraction(), 0.25);

    // Each step starts where the one before left the bar, so their order matters: -1380 stays,
    // then -780, then 0, then -1380 again.
    struct Step {
        double wheel;
        double x;
    } steps[] = {
        {600, -3 * container()},  // already at the lower limit
        {-600, -3 * container() + 600},
        {-1e6, 0},  // the upper limit
        {1e6, -3 * container()},
    };
    for (const Step& s : steps) {
        wheel(s.wheel);
        EXPECT_DOUBLE_EQ(bar->position().x, s.x) << "wheel " << s.wheel;
    }

    // The factor scales the movement: -600 * 0.5 moves the bar by 300, from -1380 to -1080.
    strip->setWheelFactor(0.5);
    wheel(-600);
    EXPECT_DOUBLE_EQ(bar->position().x, -3 * container() + 300);
}

TEST_F(FilmstripTest, TheScrollButtonsStepTheCurrentBar) {
    strip->addBar(str("first"), new RecordingBar(&log, "first"));
    strip->addBar(str("second"), new RecordingBar(&log, "second"));
    // A full click. The expected log holds one entry for each press, so the repeat is stopped
    // explicitly before the next step.
    const auto press = [](ScrollButton* b) {
        lumo::gui::MouseButtonEvent e({5, 50}, 0, 1, 1);
        b->onMouseDown(e);
        b->onMouseUp(e);
        b->stopRepeat();
    };
    press(left);
    strip->setCurrentBar(str("second"), -1);
    press(right);
    EXPECT_EQ(log, (std::vector<std::string>{"first activated", "first left", "first deactivated",
                                             "second activated", "second right"}));

    // A point on the edge is outside; insets shrink the hit area further.
    auto* button = static_cast<lumo::guiext::FilmstripScrollButton*>(left);
    EXPECT_TRUE(button->acceptsClicks(Vec(10, 50)));
    EXPECT_FALSE(button->acceptsClicks(Vec(0, 50)));
    // The inset of 12 moves the left edge of the hit area past x = 10, so the point accepted above
    // is now refused.
    button->setInsets(12, 0, 0, 0);
    EXPECT_FALSE(button->acceptsClicks(Vec(10, 50)));
}

TEST_F(FilmstripTest, EnsureVisibleScrollsTheItemInWithItsSpacingAndCentresABarThatFits) {
    auto* bar = itemBar(10);  // 1200 wide
    strip->addBar(str("items"), bar);
    // The cases are computed for these two widths, so a mismatch ends the test here. The lowest
    // position is 460 - 1200 = -740.
    ASSERT_EQ(bar->width(), 1200);
    ASSERT_EQ(container(), 460);
    const double lowest = container() - bar->width();

    // `right` is the direction the bar itself moves, true towards larger x. Item 5 spans 610 to
    // 710, and with its spacing of 10 it must end at 460, so x = 460 - 720 = -260. Item 6 starts
    // at 730 and at x = -740 is cut off by 10 on the left, so the bar goes to -720.
    struct Case {
        unsigned index;
        double startX;
        double x;
        bool right;
    } cases[] = {
        {0, 0, 0, false},       // visible already: left as it is
        {9, 0, lowest, false},  // beyond the right edge: the bar's end
        {5, 0, container() - 100 - 610 - 10, false},
        {0, lowest, 0, true},          // back to the left, s2 added
        {6, lowest, -730 + 10, true},  // beyond the left edge, s2 added
    };
    for (const Case& c : cases) {
        placeBar(bar, c.startX);
        bar->ensureVisible(c.index, nullptr);
        EXPECT_DOUBLE_EQ(bar->position().x, c.x) << "item " << c.index;
        // A case that does not move the bar has no direction of its own to check.
        if (c.x != c.startX) {
            EXPECT_EQ(bar->lastScrollRight(), c.right) << "item " << c.index;
        }
    }

    bar->resize(300, 90);
    bar->ensureVisible(1, nullptr);
    // A bar that fits is centred whichever item is asked for, and rounded to a whole position:
    // floor(80 + 0.5) = 80.
    EXPECT_EQ(bar->position().x, std::floor((container() - 300) / 2 + 0.5));
}

TEST_F(FilmstripTest, SelectingMovesTheMarkerOverTheItemAndTellsEveryTime) {
    auto* bar = itemBar(4);
    strip->addBar(str("items"), bar);
    std::vector<unsigned> told;
    bar->selectionChanged.connect([&](unsigned i) { told.push_back(i); });

    bar->select(2, nullptr);
    EXPECT_EQ(bar->currentIndex(), 2u);
    // Item 2 covers 250 to 350 across and 5 to 85 down, and the marker reaches 8 beyond it on each
    // side.
    EXPECT_EQ(bar->marker()->rectInParent(), Rect(Vec(250 - 8, 5 - 8), Vec(350 + 8, 85 + 8)));
    bar->select(2, nullptr);
    EXPECT_EQ(told, (std::vector<unsigned>{2, 2}));

    // Another child of the bar goes below the marker; hiding the marker is remembered.
    Widget tile(false, true);
    bar->addChild(&tile);
    EXPECT_EQ(bar->lastChild(), bar->marker());
    bar->setMarkerVisible(false);
    EXPECT_FALSE(bar->marker()->currentState().visible);
    // The tile lives on the stack while the bar stays in the strip until TearDown, so it has to be
    // taken out before it goes out of scope.
    bar->removeChild(&tile);
}

TEST_F(FilmstripTest, TheScrollBarFollowsTheBarAndMovesIt) {
    auto* bar = itemBar(10);  // 1200 wide
    strip->addBar(str("items"), bar);
    auto* scrollBar = new ScrollBar(0, str("SB"), String(), String(), String(), String(), String(),
                                    String(), String(), String(), String(), String());
    strip->setScrollBar(scrollBar, false);

    EXPECT_TRUE(scrollBar->currentState().visible);
    EXPECT_EQ(scrollBar->width(), container());
    EXPECT_DOUBLE_EQ(scrollBar->range(), 1.0);

    bar->ensureVisible(9, nullptr);
    // Emitted by hand, so the check of the scroll bar does not depend on `ensureVisible` having
    // sent the signal. The bar is at -740 here, hence 740 / 1200.
    bar->_changed.emit();
    EXPECT_NEAR(scrollBar->value(), 740.0 / 1200, 0.01);

    scrollBar->setValue(false, 0.25);
    // A value of 0.25 hides a quarter of the 1200 on the left, so x = -300. The tolerance of 12 is
    // one percent of the width.
    EXPECT_NEAR(bar->position().x, -300, 12);

    // An auto-hidden bar appears only while the pointer is over the strip.
    auto* hidden = new ScrollBar(0, str("SB"), String(), String(), String(), String(), String(),
                                 String(), String(), String(), String(), String());
    strip->setScrollBar(hidden, true);
    EXPECT_FALSE(hidden->currentState().visible);
    strip->onHoverEnter();
    // The hover checks read the target state, so they do not depend on the current state having
    // caught up with it.
    EXPECT_TRUE(hidden->targetState().visible);
    strip->onHoverLeave();
    EXPECT_FALSE(hidden->targetState().visible);
}

// Zero for width and height stands for the layouter's own item size. A slot is then 10 + 100 + 20
// = 130 by 5 + 80 + 7 = 92, and item 2 starts at 10 + 2 * 130 = 270.
TEST(SimpleItemLayouterTest, SlotsAndContentFollowTheItemSizeAndSpacing) {
    SimpleItemLayouter layouter;
    layouter.setItemSize(Vec(100, 80));
    layouter.setSpacing(10, 5, 20, 7);

    EXPECT_EQ(layouter.sizeFor(0, 0), Vec(100, 80));
    EXPECT_EQ(layouter.sizeFor(30, 40), Vec(30, 40));
    EXPECT_EQ(layouter.itemRect(0, 0, 0), Rect(Vec(10, 5), Vec(110, 85)));
    // Slots do not overlap, and the content ends with the last slot's spacing.
    EXPECT_EQ(layouter.itemRect(2, 0, 0), Rect(Vec(270, 5), Vec(370, 85)));
    EXPECT_EQ(layouter.itemRect(2, 0, 0).maxs.x + 20, layouter.contentSize(3, 0, 0).x);
    // A smaller size is centred on the slot.
    EXPECT_EQ(layouter.itemRect(1, 60, 40), Rect(Vec(160, 25), Vec(220, 65)));
    EXPECT_EQ(layouter.contentSize(3, 0, 0), Vec(3 * 130, 3 * 92));
    // With a given size the content is the count times that size, 3 * 50 by 3 * 60, with no
    // spacing added.
    EXPECT_EQ(layouter.contentSize(3, 50, 60), Vec(150, 180));
}

}  // namespace filmstrip_test
