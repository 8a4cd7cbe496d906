/*
 * Checks a collapsible panel that pairs a header strip with one client widget: its sizes, signals,
 * animations, ownership and header drags. Tests move time by hand with advanceAnimations(), so a
 * state halfway through a collapse can be inspected. The fixture's watch() appends signals to a
 * shared log in order of arrival, and tests compare the whole list, so an extra or misplaced
 * signal fails too. Panels belong to the test even though a parent widget lists them, and a client
 * declared after its panel is destroyed first, while still attached to it.
 */
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/SnapPanel.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace snap_panel_test {

using namespace widgets_testing;
using lumo::gui::DraggableSnapPanel;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::SnapPanel;
using lumo::gui::WidgetAnimationEvent;

// A client that prefers a fixed size and counts its deaths.
class Content : public Widget {
public:
    // Auto-resize lets the widget take its preferred size, so a 100 by 60 client measures just
    // that until a panel stretches it. A counter passed as deaths must outlive the widget, because
    // the destructor writes through the pointer.
    Content(double w, double h, int* deaths = nullptr)
        : Widget(false, true), preferred(w, h), _deaths(deaths) {
        setAutoResize(true);
    }
    ~Content() override {
        if (_deaths) {
            ++*_deaths;
        }
    }
    // The offered size is ignored, so the expected panel sizes follow from the client's fixed size
    // plus strip and margins.
    Vec preferredSizeFor(const Vec&) override { return preferred; }
    Vec preferredSize() override { return preferred; }
    Vec preferred;

private:
    int* _deaths;
};

// Panels on a header strip 20 thick without margins, attached to the fixture's viewport.
class SnapPanelTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Goes in after the base SetUp() and before a test body builds a panel, so layouts work
        // with this thickness unless a test overrides it.
        style->metrics["Snap/ButtonSize"] = 20;
    }

    // The side is 0 for a header on the left, 1 right, 2 top and 3 bottom. The returned pointer
    // owns the panel while root holds only the raw pointer passed here, so the caller must keep it
    // for as long as the panel is used.
    std::unique_ptr<SnapPanel> makePanel(int side) {
        std::unique_ptr<SnapPanel> p(new SnapPanel(side, String(), str("Header"), str("Snap")));
        root->addChild(p.get());
        return p;
    }

    // An expansion logs two entries, "expanded" and then "OnExpanded", while a collapse logs only
    // "collapsed". Finished animations are counted separately. Signals sent before this call are
    // not recorded, so connect after any setup that should stay out of the log.
    void watch(SnapPanel& p) {
        p.OnExpandedChanged.connect(
            [this](bool e) { log.push_back(e ? "expanded" : "collapsed"); });
        p.OnExpanded.connect([this] { log.push_back("OnExpanded"); });
        p.OnAnimationEnded.connect([this](const WidgetAnimationEvent&) { ++animationsEnded; });
    }

    // Calls the handlers directly instead of routing the event through root. Press and release
    // share the point (2, 2), which lies inside the 20 thick toggle, so the pair counts as a
    // click.
    static void click(Widget& w) {
        MouseButtonEvent e({2, 2}, 0, 1, 1);
        w.onMouseDown(e);
        w.onMouseUp(e);
    }

    std::vector<std::string> log;
    int animationsEnded = 0;
};

TEST_F(SnapPanelTest, HeaderSideDecidesTheCollapseAxisAndThePlacement) {
    struct Case {
        const char* name;
        int side;
        Vec expanded;
        Vec collapsed;
        Vec headerAt;
        Vec headerSize;
        Vec clientAt;
    };
    // The strip adds 20 along one axis only: 100 + 20 = 120 wide for left and right, 60 + 20 = 80
    // high for top and bottom. Collapsing leaves 20 on that axis and keeps the other. A right or
    // bottom header starts where the client ends, at x = 100 or y = 60.
    const Case cases[] = {
        {"left", 0, Vec(120, 60), Vec(20, 60), Vec(0, 0), Vec(20, 60), Vec(20, 0)},
        {"right", 1, Vec(120, 60), Vec(20, 60), Vec(100, 0), Vec(20, 60), Vec(0, 0)},
        {"top", 2, Vec(100, 80), Vec(100, 20), Vec(0, 0), Vec(100, 20), Vec(0, 20)},
        {"bottom", 3, Vec(100, 80), Vec(100, 20), Vec(0, 60), Vec(100, 20), Vec(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = makePanel(c.side);
        Content client(100, 60);
        panel->setClient(&client);
        EXPECT_EQ(panel->size(), c.expanded);
        EXPECT_EQ(panel->header()->position(), c.headerAt);
        EXPECT_EQ(panel->header()->size(), c.headerSize);
        EXPECT_EQ(client.position(), c.clientAt);
        // The second argument turns animation off, so size and visibility can be read straight
        // away.
        panel->setCollapsed(true, false);
        EXPECT_EQ(panel->size(), c.collapsed);
        EXPECT_FALSE(client.visible());
        panel->setCollapsed(false, false);
        EXPECT_EQ(panel->size(), c.expanded);
        EXPECT_TRUE(client.visible());
    }
}

TEST_F(SnapPanelTest, HeaderClickCollapsesAnimatedAndHidesTheClientAtTheEnd) {
    auto panel = makePanel(2);
    Content client(100, 60);
    panel->setClient(&client);
    watch(*panel);
    click(panel->headerToggle());
    // Collapsed at once in state and signals; the client shows while the panel shrinks.
    EXPECT_TRUE(panel->isCollapsed());
    EXPECT_EQ(log, std::vector<std::string>{"collapsed"});
    EXPECT_TRUE(client.visible());
    EXPECT_TRUE(panel->isAnimating());
    // Halfway between 80 and 20 is 50. The next step brings the total to 0.35, past the end of the
    // collapse, so the final size is exact and needs no tolerance.
    panel->advanceAnimations(0.15);
    EXPECT_NEAR(panel->height(), 50, 0.5);
    EXPECT_TRUE(client.visible());
    panel->advanceAnimations(0.2);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(panel->size(), Vec(100, 20));
    EXPECT_FALSE(client.visible());
    EXPECT_EQ(animationsEnded, 1);

    // Opening shows the client and sends both signals before any time passes; only the size waits
    // for the animation.
    click(panel->headerToggle());
    EXPECT_FALSE(panel->isCollapsed());
    EXPECT_EQ(log, (std::vector<std::string>{"collapsed", "expanded", "OnExpanded"}));
    EXPECT_TRUE(client.visible());
    panel->advanceAnimations(0.5);
    EXPECT_EQ(panel->size(), Vec(100, 80));
}

// A frame that sizes itself to its panel follows an expansion to the end: laying the frame out
// while the panel still grows (each step of the panel resizes the frame) does not cut the
// panel's animation short, which left the frame at the height of the first step.
TEST_F(SnapPanelTest, AFrameFollowsAnExpandingPanelToTheEnd) {
    lumo::gui::FrameLayout frame(false, true);
    frame.setAutoResize(true);
    root->addChild(&frame);
    auto panel = makePanel(2);
    // makePanel() attaches to root, but here the frame has to be the parent. The panel is also
    // collapsed before it joins, so the frame starts at the bare strip height of 20.
    root->removeChild(panel.get());
    Content client(100, 60);
    panel->setClient(&client);
    panel->setCollapsed(true, false);
    frame.addWidget(panel.get(), lumo::gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    EXPECT_EQ(frame.height(), 20);
    panel->setCollapsed(false, true);
    // Advancing the frame also drives the panel inside it. The panel is halfway from 20 to 80, and
    // the frame must match its height exactly at this step, not just at the end.
    frame.advanceAnimations(0.15);
    EXPECT_TRUE(panel->isAnimating());
    EXPECT_NEAR(panel->height(), 50, 0.5);
    EXPECT_EQ(frame.height(), panel->height());
    frame.advanceAnimations(0.5);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(panel->height(), 80);
    EXPECT_EQ(frame.height(), 80);
    // Both widgets are owned by this function, so they are detached from their parents before they
    // go out of scope.
    frame.removeChild(panel.get());
    root->removeChild(&frame);
}

TEST_F(SnapPanelTest, ExpandDuringACollapseKeepsTheClientShown) {
    auto panel = makePanel(2);
    Content client(100, 60);
    panel->setClient(&client);
    watch(*panel);
    panel->collapse();
    panel->advanceAnimations(0.1);
    // Reverses a collapse that is still running. The step that would hide the client at the end of
    // that collapse must not run later, or the panel would finish open with an invisible client.
    panel->expand();
    EXPECT_EQ(animationsEnded, 0);  // the replaced collapse reports nothing
    panel->advanceAnimations(1.0);
    EXPECT_TRUE(client.visible());
    EXPECT_EQ(panel->size(), Vec(100, 80));
    EXPECT_EQ(animationsEnded, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"collapsed", "expanded", "OnExpanded"}));
}

TEST_F(SnapPanelTest, UnanimatedChangesApplyAtOnceAndRepeatsDoNothing) {
    auto panel = makePanel(0);
    Content client(100, 60);
    panel->setClient(&client);
    watch(*panel);
    // The panel starts expanded, so this request changes nothing and must send no signal.
    panel->expand();
    EXPECT_TRUE(log.empty());
    panel->setCollapsed(true, false);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_FALSE(client.visible());
    EXPECT_EQ(panel->size(), Vec(20, 60));
    // Already collapsed, so the log still holds a single entry.
    panel->collapse();
    EXPECT_EQ(log, std::vector<std::string>{"collapsed"});
    // Switches animation off for later calls, so the plain expand() below behaves like
    // setCollapsed(false, false).
    panel->setAnimated(false);
    panel->expand();
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(panel->size(), Vec(120, 60));
    EXPECT_EQ(log, (std::vector<std::string>{"collapsed", "expanded", "OnExpanded"}));
}

// Walks through the ways an owned widget can leave its panel. Taking it out with removeChild() or
// giving it another parent ends the ownership, replacing it deletes it, and deleting it from
// outside clears the panel's pointer so that it is not deleted twice.
TEST_F(SnapPanelTest, OwnedClientAndHeaderAreDeletedOnlyWhileTheyStay) {
    int deaths = 0;
    Content* removed = new Content(10, 10, &deaths);
    Content* replaced = new Content(10, 10, &deaths);
    Content* deletedOutside = new Content(10, 10, &deaths);
    Content* header = new Content(10, 10, &deaths);
    Content* kept = new Content(10, 10, &deaths);
    // Declared outside the block so that the header's new parent outlives the panel.
    Widget elsewhere(false, true);
    {
        auto panel = makePanel(2);
        panel->setOwnedClient(removed);
        // Hands the widget back alive: deaths is still 0 here, and the test deletes it at the end.
        panel->removeChild(removed);
        EXPECT_EQ(panel->client(), nullptr);
        EXPECT_FALSE(panel->ownsClient());

        panel->setOwnedClient(replaced);
        // Replacing an owned client, even with null, deletes it, which is the first death.
        panel->setClient(nullptr);
        EXPECT_EQ(deaths, 1);

        panel->setOwnedClient(deletedOutside);
        delete deletedOutside;
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(panel->client(), nullptr);

        // An owned header taken by another parent leaves the toggle as the header.
        panel->setOwnedHeader(header);
        EXPECT_FALSE(panel->headerToggle().visible());
        elsewhere.addChild(header);
        EXPECT_EQ(panel->header(), &panel->headerToggle());
        EXPECT_TRUE(panel->headerToggle().visible());

        panel->setOwnedClient(kept);
    }
    EXPECT_EQ(deaths, 3);  // kept, with the panel
    EXPECT_EQ(removed->parent(), nullptr);
    // Had the panel deleted either of the two released widgets, the count of 3 above would be
    // higher. Deleting them here brings it to 5, one for each Content made.
    delete removed;
    EXPECT_EQ(header->parent(), &elsewhere);
    delete header;
    EXPECT_EQ(deaths, 5);
}

TEST_F(SnapPanelTest, CustomHeaderReplacesTheToggleUntilCleared) {
    auto panel = makePanel(2);
    Content custom(50, 30);
    // setHeader() takes no ownership, unlike setOwnedHeader(), which is why a local can be passed.
    // Clearing it detaches the widget and brings the built-in toggle back.
    panel->setHeader(&custom);
    EXPECT_EQ(panel->header(), &custom);
    EXPECT_FALSE(panel->headerToggle().visible());
    EXPECT_EQ(custom.parent(), panel.get());
    panel->setHeader(nullptr);
    EXPECT_EQ(custom.parent(), nullptr);
    EXPECT_EQ(panel->header(), &panel->headerToggle());
    EXPECT_TRUE(panel->headerToggle().visible());
}

TEST_F(SnapPanelTest, ZeroButtonSizeHidesTheHeaderAndTakesNoRoom) {
    // With no strip the panel is exactly as large as its client, and is 0 by 0 without one.
    style->metrics["Snap/ButtonSize"] = 0;
    auto panel = makePanel(2);
    panel->updateStyle();
    EXPECT_FALSE(panel->headerToggle().visible());
    EXPECT_EQ(panel->preferredSize(), Vec(0, 0));
    Content client(100, 60);
    panel->setClient(&client);
    EXPECT_EQ(panel->size(), Vec(100, 60));
    EXPECT_EQ(client.position(), Vec(0, 0));
}

TEST_F(SnapPanelTest, MarginsAndFillClientShareOutThePanel) {
    // Eight different values, so that swapping two margins shifts at least one expected number.
    style->metrics["Snap/ButtonLeftMargin"] = 2;
    style->metrics["Snap/ButtonTopMargin"] = 3;
    style->metrics["Snap/ButtonRightMargin"] = 4;
    style->metrics["Snap/ButtonBottomMargin"] = 5;
    style->metrics["Snap/ClientLeftMargin"] = 6;
    style->metrics["Snap/ClientTopMargin"] = 7;
    style->metrics["Snap/ClientRightMargin"] = 8;
    style->metrics["Snap/ClientBottomMargin"] = 9;
    auto panel = makePanel(2);
    panel->updateStyle();
    Content client(100, 60);
    panel->setClient(&client);
    // 3 + 20 + 5 header strip, then 7 + 60 + 9 client.
    EXPECT_EQ(panel->size(), Vec(114, 104));
    EXPECT_EQ(panel->header()->position(), Vec(2, 3));
    EXPECT_EQ(panel->header()->size(), Vec(108, 20));
    EXPECT_EQ(client.position(), Vec(6, 35));
    EXPECT_EQ(client.width(), 100);

    // Without this the panel would follow its content instead of keeping the 200 by 300 set below.
    // The filling client then gets 200 - 14 = 186 by 300 - 16 - 28 = 256.
    panel->setAutoResize(false);
    panel->setFillClient(true);
    panel->resize(200, 300);
    EXPECT_EQ(client.size(), Vec(186, 300 - 16 - 28));

    panel->setFillClient(false);
    panel->setClientAnchoredToEnd(true);
    panel->relayout();
    // Measured from the far corner, inside the right margin of 8 and the bottom margin of 9. The
    // client's own size is used, so the check does not depend on what it was left at after
    // filling.
    EXPECT_EQ(client.position(), Vec(200 - 8 - client.width(), 300 - 9 - client.height()));
}

TEST_F(SnapPanelTest, DraggablePanelRelaysTheHeaderTogglesDrags) {
    DraggableSnapPanel panel(String(), str("Header"), str("Snap"));
    std::vector<std::string> seen;
    panel.OnHeaderDragStart.connect([&seen](const MouseEvent& e) {
        seen.push_back("start " + std::to_string(int(e.position.x)));
    });
    panel.OnHeaderDrag.connect([&seen](const MouseEvent& e) {
        seen.push_back("drag " + std::to_string(int(e.position.x)));
    });
    panel.OnHeaderDragFinish.connect([&seen](const MouseEvent& e) {
        seen.push_back("finish " + std::to_string(int(e.position.x)));
    });
    MouseEvent e({4, 1}, 0);
    // Emits the toggle's signals directly, so no mouse movement is simulated. The position changes
    // from 4 to 9 between emissions to show that the relayed event carries current data.
    panel.headerToggle().OnMouseDragStartEvent.emit(e);
    e.position.x = 9;
    panel.headerToggle().OnMouseDragEvent.emit(e);
    panel.headerToggle().OnMouseDragFinishEvent.emit(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"start 4", "drag 9", "finish 9"}));
}

}  // namespace snap_panel_test
