#include <gtest/gtest.h>

#include <string>

#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StandInOpener.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace hyperlink_test {

using lumo::gui::HyperlinkCtrl;
using lumo::gui::MouseButtonEvent;
using lumo::gui::StaticWidget;
using namespace widgets_testing;

class HyperlinkTest : public WidgetsTest {
protected:
    std::string opened() { return opener.takeArguments(); }
    static void press(HyperlinkCtrl& l, double x, int button) {
        MouseButtonEvent e({0, 0}, 0, button, 1);
        e.position = Vec(x, 2);
        l.onMouseDown(e);
    }
    static bool release(HyperlinkCtrl& l, double x, int button) {
        MouseButtonEvent e({0, 0}, 0, button, 1);
        e.position = Vec(x, 2);
        return l.onMouseUp(e);
    }

    lumo::gui::testing::StandInOpener opener;
};

TEST_F(HyperlinkTest, OpensOnlyForAClickOnTheLink) {
    HyperlinkCtrl link(str("Statistics"), str("Link"), str("Link"));
    link.linkTarget = str("https://example.org/usage?a=1&b=2");
    root->addChild(&link);
    EXPECT_EQ(link.cursorId(), 6u);
    std::string order;
    link.OnClick.connect([&](int) { order += opened().empty() ? "click-before-open " : "late "; });

    press(link, 5, 1);
    EXPECT_TRUE(release(link, 5, 1));
    EXPECT_EQ(order, "click-before-open ");
    EXPECT_EQ(opened(), "https://example.org/usage?a=1&b=2\n");

    // Pressed on the link, dragged off and released outside: no click, nothing opened.
    press(link, 5, 1);
    EXPECT_TRUE(release(link, link.width() + 3, 1));
    // A release that no press on the link preceded opens nothing either.
    release(link, 5, 1);
    // The secondary button is not the link's.
    press(link, 5, 2);
    EXPECT_FALSE(release(link, 5, 2));
    EXPECT_EQ(opened(), "");

    link.linkTarget = str("/tmp/a file.txt");
    link.linkIsFilePath = true;
    press(link, 1, 1);
    release(link, 1, 1);
    EXPECT_EQ(opened(), "/tmp/a file.txt\n");
}

TEST_F(HyperlinkTest, StaticWidgetPaintsInTheStateItsOwnerSets) {
    StaticWidget face(str("EditableLabel"), false, true);
    face.setCaption(str("name"));
    lumo::gui::testing::RecordingCanvas canvas;
    face.paint(canvas);  // no style yet: nothing
    EXPECT_TRUE(style->drawn.empty());
    root->addChild(&face);
    face.paint(canvas);
    face.state = str("hover");
    face.paint(canvas);
    ASSERT_EQ(style->drawn.size(), 2u);
    EXPECT_EQ(style->drawn[0].state, "normal");
    EXPECT_EQ(style->drawn[1].state, "hover");
    EXPECT_EQ(style->drawn[1].part, "EditableLabel");
    EXPECT_EQ(style->drawn[1].text, "name");
}

}  // namespace hyperlink_test
