/*
 * Checks when a scroll area shows its bars, where it puts its client and who owns the widgets it
 * holds. The fixture puts an unanimated area under the shared root, styles it, sizes it and
 * records its bar signals in shown. A test then attaches a client, scrolls the area or resizes the
 * client, and reads back the bars, the scroll position and the client's translation, which is the
 * negated position. Clients that are locals of a test are detached again before they go out of
 * scope.
 */
#include <memory>
#include <vector>

#include "gui/widgets/ScrollArea.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace scroll_area_test {

using namespace widgets_testing;
using lumo::gui::MouseWheelEvent;
using lumo::gui::ScrollArea;
using lumo::gui::ScrollBar;

// The caller owns the result, even after adding it to root: both users here hold it in a
// unique_ptr. With animated set, a wheel turn moves the target first and the client follows as
// frames advance.
ScrollArea* makeArea(bool animated) {
    return new ScrollArea(false, animated, str("ScrollBar"), str("VDown"), str("VUp"), str("VBack"),
                          str("VThumb"), str("VBackground"), str("HRight"), str("HLeft"),
                          str("HBack"), str("HThumb"), str("HBackground"));
}

// A client that wants a fixed height for whatever width it is offered.
class TextLike : public Widget {
public:
    explicit TextLike(double area) : Widget(false, true), _area(area) { setAutoResize(true); }
    Vec preferredSizeFor(const Vec& bounds) override {
        // The height follows from the offered width: an area of 20001 gives ceil(100.005) = 101 at
        // 200 wide and ceil(105.27) = 106 at 190. The lower limit of 1 keeps a zero or negative
        // width out of the division.
        return Vec(bounds.x, std::ceil(_area / std::max(bounds.x, 1.0)));
    }

private:
    double _area;
};

// A scroll area of 200 x 100 with bars 10 thick.
class ScrollAreaTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The metrics go in before updateStyle and resize, so that the first layout already
        // reckons with bars of 10.
        style->metrics["ScrollBar/Size"] = 10;
        style->metrics["ScrollBar/ButtonSize"] = 10;
        area.reset(makeArea(false));
        root->addChild(area.get());
        root->updateStyle();
        area->resize(200, 100);
        area->OnScrollBarsShown.connect(
            [this](bool h, bool v) { shown.push_back(std::make_pair(h, v)); });
    }
    void TearDown() override {
        area.reset();
        WidgetsTest::TearDown();
    }

    static Vec at(const Widget& w) { return w.transform().translation(); }

    std::unique_ptr<ScrollArea> area;
    std::vector<std::pair<bool, bool>> shown;
};

TEST_F(ScrollAreaTest, BarsShowOnlyForALargerClient) {
    struct Case {
        const char* name;
        bool fitWidth;
        Vec client;
        bool h;
        bool v;
        Vec clientSize;
    };
    // The view is 200 x 100 without bars, and a bar takes 10 from the other direction. In "one
    // taller", 101 > 100 brings the vertical bar, while 150 still fits the remaining 190, so no
    // horizontal bar follows. In "taller, fit width" the client is narrowed to 200 - 10 = 190.
    const Case cases[] = {
        {"smaller both ways", false, Vec(150, 80), false, false, Vec(150, 80)},
        {"exactly the view", false, Vec(200, 100), false, false, Vec(200, 100)},
        {"one taller", false, Vec(150, 101), false, true, Vec(150, 101)},
        {"wider", false, Vec(300, 50), true, false, Vec(300, 50)},
        {"wider and taller", false, Vec(300, 300), true, true, Vec(300, 300)},
        {"wider, fit width", true, Vec(300, 50), false, false, Vec(200, 50)},
        {"taller, fit width", true, Vec(300, 300), false, true, Vec(190, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->setFitClientToView(c.fitWidth, false);
        Widget client(false, true);
        client.resize(c.client);
        // Cleared after the previous client was taken out and the fit was set, so that just the
        // signals of the coming attachment are counted.
        shown.clear();
        area->setClientWidget(&client);
        EXPECT_EQ(area->horizontalScrollBar()->visible(), c.h);
        EXPECT_EQ(area->verticalScrollBar()->visible(), c.v);
        EXPECT_EQ(client.size(), c.clientSize);
        EXPECT_EQ(at(client), Vec(0, 0));
        if (c.h || c.v) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], std::make_pair(c.h, c.v));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        if (c.v) {
            EXPECT_EQ(area->verticalScrollBar()->range(), c.clientSize.y);
            EXPECT_EQ(at(*area->verticalScrollBar()), Vec(190, 0));
            EXPECT_EQ(area->verticalScrollBar()->size().y, c.h ? 90 : 100);
        }
        // The client lives for one pass of the loop, the area for the whole test, so it is
        // detached here. The next case then starts without a client and without bars.
        area->setClientWidget(nullptr);
    }
}

TEST_F(ScrollAreaTest, AutoResizingClientGetsTheNarrowerWidth) {
    TextLike text(200 * 100 + 1);  // 101 high at 200 wide, so the vertical bar is needed
    area->setClientWidget(&text);
    EXPECT_TRUE(area->verticalScrollBar()->visible());
    EXPECT_FALSE(area->horizontalScrollBar()->visible());
    // The bar takes 10 of the width and the text is measured again at 190, which makes it 106
    // high. Its width follows the view, so no horizontal bar is needed.
    EXPECT_EQ(text.size(), Vec(190, std::ceil(20001.0 / 190)));
    area->setClientWidget(nullptr);
}

TEST_F(ScrollAreaTest, ScrollingMovesTheClientAndResetsWhenBarsGo) {
    Widget client(false, true);
    client.resize(150, 400);
    area->setMargins(5, 5, 3, 7);  // view 190 - 10 wide, 90 high
    area->setClientWidget(&client);
    std::vector<double> scrolled;
    area->OnScrolled.connect([&scrolled](double v) { scrolled.push_back(v); });
    area->scrollTo(false, 50, 120);
    EXPECT_EQ(area->scrollPosition(), Vec(0, 120)) << "no horizontal bar: x is left alone";
    EXPECT_EQ(at(client), Vec(0, -120));
    EXPECT_EQ(scrolled.back(), 120);
    area->scrollTo(false, 0, 1000);
    EXPECT_EQ(area->scrollPosition().y, 400 - 90);

    // Resizing the client is enough; the area reacts without being called. 60 fits into the view
    // of 90, so the bar goes and the offset of 310 with it. A kept offset would leave the client
    // out of sight with no bar to bring it back.
    client.resize(150, 60);
    EXPECT_FALSE(area->verticalScrollBar()->visible());
    EXPECT_EQ(area->scrollPosition(), Vec(0, 0));
    EXPECT_EQ(at(client), Vec(0, 0));

    Widget other(false, true);
    other.resize(150, 400);
    client.resize(150, 400);
    area->scrollTo(false, 0, 100);
    area->setClientWidget(&other);
    EXPECT_EQ(area->scrollPosition(), Vec(0, 0)) << "a new client starts at its top";
    EXPECT_EQ(client.parent(), nullptr);
    area->setClientWidget(nullptr);
}

TEST_F(ScrollAreaTest, WheelIsAlwaysConsumedAndAddsUpDuringAnimation) {
    MouseWheelEvent down({0, 0}, 0, lumo::math::GenVec<double, 3>(0, -1, 0));
    EXPECT_TRUE(area->onMouseWheel(down)) << "no client, no bars";
    EXPECT_EQ(area->scrollPosition(), Vec(0, 0));

    std::unique_ptr<ScrollArea> animated(makeArea(true));
    root->addChild(animated.get());
    animated->updateStyle();
    animated->resize(200, 100);
    Widget client(false, true);
    client.resize(100, 500);
    animated->setClientWidget(&client);
    EXPECT_TRUE(animated->onMouseWheel(down));
    EXPECT_TRUE(animated->onMouseWheel(down));
    // The second turn adds to the target of the first: 10 + 10 = 20. Counted from the shown
    // position, which is still 0 because no frame has run, it would end at 10.
    EXPECT_NEAR(animated->targetScrollPosition().y, 20, 1e-9);
    EXPECT_EQ(animated->scrollPosition(), Vec(0, 0));
    root->advanceAnimations(1);
    EXPECT_EQ(animated->scrollPosition(), Vec(0, 20));
    animated->scrollBy(0, 15);
    root->advanceAnimations(1);
    EXPECT_EQ(animated->scrollPosition(), Vec(0, 35));
    animated->setClientWidget(nullptr);
}

TEST_F(ScrollAreaTest, RectanglesAndWidgetsAreScrolledIntoView) {
    Widget client(false, true);
    client.resize(150, 1000);
    area->setClientWidget(&client);
    struct Case {
        const char* name;
        double from;
        double top;
        double bottom;
        uint8_t flags;
        double position;
    };
    // The view is 100 high. With flags 0 the edge that sticks out decides: a bottom below the view
    // gives 180 - 100 = 80 or 400 - 100 = 300, a top above it gives that top, 250 or 100. With an
    // alignment the place is fixed: start gives the top, 150, end gives 180 - 100 = 80, and centre
    // gives 320 - 50 = 270.
    const Case cases[] = {
        {"already visible", 0, 10, 50, 0, 0},
        {"below", 0, 150, 180, 0, 80},
        {"above", 300, 250, 280, 0, 250},
        {"taller, extends below", 0, 50, 400, 0, 300},
        {"taller, starts above", 500, 100, 550, 0, 100},
        {"align start", 0, 150, 180, 0x1 | 0x8, 150},
        {"align end", 500, 150, 180, 0x4 | 0x8, 80},
        {"centre", 0, 300, 340, 0x2 | 0x8, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->scrollTo(false, 0, c.from);
        area->ensureRectVisible(false, c.flags, Rect(Vec(0, c.top), Vec(10, c.bottom)));
        EXPECT_EQ(area->scrollPosition().y, c.position);
    }

    Widget inner(false, true);
    client.addChild(&inner);
    inner.setGeometry(Rect(Vec(10, 600), Vec(40, 630)), nullptr);
    area->scrollTo(false, 0, 0);
    EXPECT_TRUE(area->ensureWidgetVisible(&inner, 0));
    EXPECT_EQ(area->scrollPosition().y, 530);
    EXPECT_FALSE(area->ensureWidgetVisible(nullptr, 0));
    EXPECT_FALSE(area->ensureWidgetVisible(root, 0)) << "no scroll area around it";
    client.removeChild(&inner);
    area->setClientWidget(nullptr);
}

TEST_F(ScrollAreaTest, ClientsThatGoAwayAreForgotten) {
    auto* client = new Widget(false, true);
    client->resize(100, 500);
    area->setClientWidget(client);
    delete client;  // the caller's, deleted while set
    EXPECT_EQ(area->clientWidget(), nullptr);
    // With the client gone, these calls must get by without it; with no client and no margins the
    // preferred size is 0 x 0.
    area->updateScrollBars();
    area->scrollTo(false, 0, 10);
    EXPECT_EQ(area->preferredSize(), Vec(0, 0));

    Widget plain(false, true);
    area->setClientWidget(&plain);
    area->setClientWidget(nullptr);  // taken out again: leaves the caller's widget alone
    EXPECT_EQ(plain.parent(), nullptr);

    // Owned clients: a replaced one is deleted, one deleted by someone else is not deleted
    // again, and the last one goes with the scroll area (the sanitizers watch all three).
    area->setOwnedClientWidget(new Widget(false, true));
    area->setOwnedClientWidget(new Widget(false, true));
    // An owned client deleted from outside: the area has to drop its pointer, or the next
    // setOwnedClientWidget would delete the widget twice.
    delete area->clientWidget();
    EXPECT_EQ(area->clientWidget(), nullptr);
    area->setOwnedClientWidget(new Widget(false, true));
    Widget kept(false, true);
    // Replaces the last owned client, so the area is destroyed with a caller's widget set. kept is
    // on the stack, so the area must detach it and not delete it.
    area->setClientWidget(&kept);
    area.reset();
    EXPECT_EQ(kept.parent(), nullptr) << "a caller's client outlives the scroll area";
}

TEST_F(ScrollAreaTest, AnAreaSmallerThanItsMarginsStillWorks) {
    area->setMargins(20, 20, 10, 10);
    // The margins of 20 + 20 and 10 + 10 are larger than the area, and both bars show even without
    // a client. Their range stops at 1 and does not fall to 0 or below.
    area->resize(0, 0);
    EXPECT_TRUE(area->horizontalScrollBar()->visible());
    EXPECT_TRUE(area->verticalScrollBar()->visible());
    EXPECT_EQ(area->verticalScrollBar()->range(), 1);
    area->scrollTo(false, 5, 5);
    EXPECT_EQ(area->preferredSize(), Vec(40, 20));
    Widget client(false, true);
    client.resize(30, 30);
    area->setClientWidget(&client);
    area->resize(40, 20);
    area->setClientWidget(nullptr);
}

TEST_F(ScrollAreaTest, ChildrenComeOnlyThroughTheAreasOwnOperations) {
    Widget overlay(false, true);
    area->addNonScrollingChild(&overlay);
    const std::vector<Widget*> children = area->children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[1], area->horizontalScrollBar());
    EXPECT_EQ(children[3], &overlay);
    area->removeChild(&overlay);  // recorded: leaves quietly

    ScrollBar* replacement =
        new ScrollBar(1, str("ScrollBar"), str("a"), str("b"), str("c"), str("d"), str("e"),
                      str("f"), str("g"), str("h"), str("i"), str("j"));
    area->setVerticalScrollBar(replacement);
    EXPECT_EQ(area->verticalScrollBar(), replacement);
    EXPECT_FALSE(replacement->visible()) << "hidden as the old one was";
    area->setVerticalScrollBar(nullptr);  // reported, and the bar is kept
    EXPECT_EQ(area->verticalScrollBar(), replacement);

    Widget client(false, true);
    client.resize(100, 500);
    area->setClientWidget(&client);
    std::vector<double> scrolled;
    // Connected on the area and not on the bar, so a report proves that the area listens to the
    // replacement bar.
    area->OnVerticalScrolled.connect([&scrolled](double v) { scrolled.push_back(v); });
    area->scrollTo(false, 0, 40);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_NEAR(scrolled[0], 40, 1e-9) << "the new bar reports";
    EXPECT_NEAR(at(client).y, -40, 1e-9);
    area->setClientWidget(nullptr);
}

}  // namespace scroll_area_test
