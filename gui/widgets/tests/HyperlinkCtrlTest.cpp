#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace hyperlink_test {

using lumo::gui::HyperlinkCtrl;
using lumo::gui::MouseButtonEvent;
using lumo::gui::StaticWidget;
using namespace widgets_testing;

// A stand-in opener first in PATH records the arguments it is started with.
class HyperlinkTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        std::ofstream script(folder.path() + "/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record()
               << "'; done\n";
        script.close();
        chmod((folder.path() + "/xdg-open").c_str(), 0755);
        setenv("PATH", (folder.path() + ":" + _oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", _oldPath.c_str(), 1);
        WidgetsTest::TearDown();
    }
    std::string record() const { return folder.path() + "/arguments"; }
    std::string opened() {
        std::ifstream in(record());
        std::stringstream t;
        t << in.rdbuf();
        std::remove(record().c_str());
        return t.str();
    }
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

    TempFolder folder;

private:
    std::string _oldPath;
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
