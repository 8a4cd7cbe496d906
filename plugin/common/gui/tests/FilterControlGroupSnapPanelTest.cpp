/*
 * Drives a collapsible filter section from outside, as a user would, and checks its state, style
 * names and signals. The fixture builds a panel below the viewport's root and reaches the icon and
 * the reset button through the header's entries. Clicks go to the header as mouse events and the
 * main loop is pumped before anything is checked. A log capture counts the messages raised for
 * unknown section types and for missing content.
 */
#include "plugin/common/gui/FilterControlGroupSnapPanel.h"

#include <memory>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace filter_control_group_snap_panel_test {

using namespace gui_test_kit;
using Panel = pc::FilterControlGroupSnapPanel;
using Vec = gui::Widget::Vec;

// The constructor gets a placeholder position in whole numbers; the real one is written over it
// afterwards.
gui::MouseButtonEvent at(double x, double y) {
    gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, 1, 1);
    e.position = gui::MouseEvent::Vec(x, y);
    return e;
}

class FilterControlGroupSnapPanelTest : public PanelTest {
protected:
    std::unique_ptr<Panel> makePanel(int type) {
        auto panel =
            std::make_unique<Panel>(L("Tonality"), new pc::KeyboardFocusChangeLayout, type);
        // The root gets a plain pointer while the caller keeps ownership, so the panel goes at the
        // end of the test body, before TearDown() drops the viewport.
        root()->addChild(panel.get());
        panel->updateStyle();
        panel->resize(300, 200);
        return panel;
    }
    static gui::FrameLayout& header(Panel& p) {
        return *dynamic_cast<gui::FrameLayout*>(p.header());
    }
    // The header's order matters here: entry 0 is the icon and entry 1 the reset button. With
    // fewer entries at() throws.
    static gui::ToggleButton& icon(Panel& p) {
        return *dynamic_cast<gui::ToggleButton*>(header(p).entries().at(0).widget);
    }
    static gui::Pusher& reset(Panel& p) {
        return *dynamic_cast<gui::Pusher*>(header(p).entries().at(1).widget);
    }
    // A press and a release on the header bar at (x, y), delivered.
    void clickHeader(Panel& p, double x, double y) {
        header(p).onMouseDown(at(x, y));
        header(p).onMouseUp(at(x, y));
        pump();
    }
};

TEST_F(FilterControlGroupSnapPanelTest, AClickOnTheHeaderExpandsAndCollapses) {
    const auto panel = makePanel(1);
    EXPECT_TRUE(panel->isCollapsed());
    // The icon is checked while the section is collapsed and unchecked while it is open.
    EXPECT_TRUE(icon(*panel).isChecked());
    EXPECT_EQ(str(header(*panel).styleState()), "collapsed");
    EXPECT_EQ(str(header(*panel).stylePart()), "BigTwirler");
    EXPECT_EQ(str(icon(*panel).stylePart()), "ExposureButton");
    int expansions = 0;
    // Opening adds 1 and closing takes 1 away, so the two clicks below end at 0.
    panel->OnExpandedChanged.connect([&](bool expanded) { expansions += expanded ? 1 : -1; });
    clickHeader(*panel, 120, 10);  // on the caption
    EXPECT_FALSE(panel->isCollapsed());
    EXPECT_FALSE(icon(*panel).isChecked());
    EXPECT_EQ(str(header(*panel).styleState()), "expanded");
    // A point near the corner, off the caption, toggles just as well.
    clickHeader(*panel, 2, 2);
    EXPECT_TRUE(panel->isCollapsed());
    EXPECT_EQ(str(header(*panel).styleState()), "collapsed");
    EXPECT_EQ(expansions, 0);
}

TEST_F(FilterControlGroupSnapPanelTest, ResetAsksOnceAndLeavesTheSectionAsItIs) {
    const auto panel = makePanel(0);
    int resets = 0;
    panel->resetRequested.connect([&] { ++resets; });
    // Emitting the signal directly sends no mouse event through the header, so a change of the
    // collapsed state could come only from the reset itself.
    reset(*panel).OnClick.emit(1);
    pump();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(panel->isCollapsed());
    EXPECT_EQ(str(reset(*panel).stylePart()), "TwirlerButtonReset");
    EXPECT_EQ(reset(*panel).size(), Vec(14, 14));
    EXPECT_EQ(icon(*panel).size(), Vec(30, 30));
}

TEST_F(FilterControlGroupSnapPanelTest, IconsFollowTheSectionType) {
    struct Case {
        int type;
        const char* part;
        int assertions;
    };
    // Types 0, 2 and 3 have icons of their own. 4 and -1 lie on either side of the known range:
    // both fall back to the same part and log one message.
    for (const Case& c : {Case{0, "BrightnessButton", 0}, Case{2, "ContrastButton", 0},
                          Case{3, "SaturationButton", 0}, Case{4, "SplashScreenLabelButton", 1},
                          Case{-1, "SplashScreenLabelButton", 1}}) {
        ::LogCapture log;
        // The capture is declared first so that it hears what the constructor logs, and anew in
        // each round so that counts start at 0.
        const auto panel = makePanel(c.type);
        EXPECT_EQ(str(icon(*panel).stylePart()), c.part) << c.type;
        EXPECT_EQ(log.count("FilterControlGroupSnapPanel.cpp"), c.assertions) << c.type;
    }
}

TEST_F(FilterControlGroupSnapPanelTest, AMissingContentIsReported) {
    ::LogCapture log;
    // Null content logs one message but still leaves a usable panel, whose client layout exists
    // and has no entries.
    Panel panel(L("Color"), nullptr, 3);
    EXPECT_EQ(log.count("FilterControlGroupSnapPanel.cpp"), 1);
    EXPECT_TRUE(dynamic_cast<gui::FrameLayout*>(panel.client())->entries().empty());
}

}  // namespace filter_control_group_snap_panel_test
