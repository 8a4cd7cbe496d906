#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/DragData.h"
#include "gui/ExchangeContext.h"
#include "gui/MenuItem.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StandInOpener.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace hyperlink_test {

using lumo::gui::HyperlinkCtrl;
using lumo::gui::MouseButtonEvent;
using lumo::gui::StaticWidget;
using lumo::gui::testing::FakeMenu;
using namespace widgets_testing;

// What was put on the clipboard, through any of the clipboard objects the maker made.
struct ClipboardRecord {
    std::vector<std::pair<std::string, std::string>> texts;
    int lists = 0;
};

class RecordingClipboard : public lumo::gui::Clipboard {
public:
    explicit RecordingClipboard(ClipboardRecord& record) : _record(record) {}

    bool hasFormat(const std::string&) override { return false; }
    bool getText(const std::string&, std::string&) override { return false; }
    bool getList(const std::string&, std::vector<std::string>&) override { return false; }
    void setText(const std::string& mimeType, const std::string& text) override {
        _record.texts.emplace_back(mimeType, text);
    }
    void setList(const std::string&, const std::vector<std::string>&) override { ++_record.lists; }

private:
    ClipboardRecord& _record;
};

class HyperlinkTest : public WidgetsTest {
protected:
    // What the opener was started with; `runs` is how many starts to wait for.
    std::string opened(int runs = 1) { return opener.takeArguments(runs); }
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
    link.OnClick.connect([&](int) { order += opened(0).empty() ? "click-before-open " : "late "; });

    press(link, 5, 1);
    EXPECT_TRUE(release(link, 5, 1));
    EXPECT_EQ(order, "click-before-open ");
    EXPECT_EQ(opened(), "https://example.org/usage?a=1&b=2\n");

    // Pressed on the link, dragged off and released outside: no click, nothing opened.
    press(link, 5, 1);
    EXPECT_TRUE(release(link, link.width() + 3, 1));
    // A release that no press on the link preceded opens nothing either.
    release(link, 5, 1);
    // The secondary button opens the context menu, not the link.
    press(link, 5, 2);
    EXPECT_TRUE(release(link, 5, 2));
    EXPECT_EQ(opened(0), "");
    EXPECT_EQ(order, "click-before-open ");
    ASSERT_EQ(viewport.menus.size(), 1u);
    EXPECT_EQ(viewport.menus[0]->popups.size(), 1u);
    // Neither opens the middle button.
    press(link, 5, 4);
    EXPECT_FALSE(release(link, 5, 4));
    EXPECT_EQ(opened(0), "");

    link.linkTarget = str("/tmp/a file.txt");
    link.linkIsFilePath = true;
    press(link, 1, 1);
    release(link, 1, 1);
    EXPECT_EQ(opened(), "/tmp/a file.txt\n");
}

class HyperlinkMenuTest : public HyperlinkTest {
protected:
    void SetUp() override {
        HyperlinkTest::SetUp();
        lumo::gui::setClipboardMaker([this] { return new RecordingClipboard(record); });
        // The user picks the menu's one item while it is open.
        viewport.onMenuPopup = [](FakeMenu& menu) { menu.fakeItem(0)->activate(); };
    }
    void TearDown() override {
        lumo::gui::setClipboardMaker(std::function<lumo::gui::Clipboard*()>());
        HyperlinkTest::TearDown();
    }

    ClipboardRecord record;
};

TEST_F(HyperlinkMenuTest, CopyLinkLocationPutsExactlyTheTargetOnTheClipboardAsText) {
    HyperlinkCtrl link(str("Statistics"), str("Link"), str("Link"));
    EXPECT_EQ(link.contextMenu(), nullptr);
    link.linkTarget = str("https://example.org/a b?x=1&y=\"2\"#\xC3\xA9");
    int clicks = 0;
    link.OnClick.connect([&](int) { ++clicks; });
    root->addChild(&link);
    ASSERT_NE(link.contextMenu(), nullptr);
    ASSERT_EQ(link.contextMenu()->itemCount(), 1u);
    lumo::gui::MenuItem* copy = link.contextMenu()->item(0);
    EXPECT_EQ(text(copy->title()), "Copy Link Location");
    EXPECT_EQ(copy->shortcut(), lumo::gui::KeyShortcut());

    // A secondary click through the viewport's dispatch reaches the link.
    MouseButtonEvent secondary({5, 2}, 0, 2, 1);
    viewport.dispatchMouseDown(secondary);
    viewport.dispatchMouseUp(secondary);
    ASSERT_EQ(viewport.menus.size(), 1u);
    const auto& popups = viewport.menus[0]->popups;
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, &link);
    // Where the mouse event happened.
    EXPECT_EQ(popups[0].second, Vec(-1e100, -1e100));
    ASSERT_EQ(record.texts.size(), 1u);
    EXPECT_EQ(record.texts[0].first, "text/plain");
    EXPECT_EQ(record.texts[0].second, "https://example.org/a b?x=1&y=\"2\"#\xC3\xA9");
    EXPECT_EQ(record.lists, 0);
    EXPECT_EQ(opened(0), "");
    EXPECT_EQ(clicks, 0);

    // Attached again: the same menu with its one item and the pointing hand.
    root->removeChild(&link);
    root->addChild(&link);
    EXPECT_EQ(viewport.menus.size(), 1u);
    EXPECT_EQ(link.contextMenu()->itemCount(), 1u);
    EXPECT_EQ(link.cursorId(), 6u);
    // A file target is copied as its path.
    link.linkTarget = str("/tmp/notes.txt");
    link.linkIsFilePath = true;
    press(link, 5, 2);
    release(link, 5, 2);
    ASSERT_EQ(record.texts.size(), 2u);
    EXPECT_EQ(record.texts[1].second, "/tmp/notes.txt");
}

TEST_F(HyperlinkMenuTest, CopyWithoutAClipboardIsReportedAndCopiesNothing) {
    lumo::gui::setClipboardMaker(std::function<lumo::gui::Clipboard*()>());
    HyperlinkCtrl link(str("Statistics"), str("Link"), str("Link"));
    link.linkTarget = str("https://example.org/");
    root->addChild(&link);
    LogCapture log;
    press(link, 5, 2);
    EXPECT_TRUE(release(link, 5, 2));
    EXPECT_EQ(log.count("assertion failed"), 1);
    EXPECT_TRUE(record.texts.empty());
    EXPECT_EQ(opened(0), "");
}

// A viewport whose platform has no native menus, as the desktop back end for now.
class MenulessViewport : public lumo::gui::testing::FakeViewport {
public:
    lumo::gui::Menu* createMenu() override { return nullptr; }
};

TEST_F(HyperlinkMenuTest, WithoutNativeMenusASecondaryClickDoesNothingUntilAViewportMakesOne) {
    MenulessViewport menuless;
    menuless.currentStyle = viewport.currentStyle;
    menuless.resize(lumo::gui::GenericViewport::Size(200, 100));
    HyperlinkCtrl link(str("Statistics"), str("Link"), str("Link"));
    link.linkTarget = str("https://example.org/");
    menuless.rootWidget()->addChild(&link);
    EXPECT_EQ(link.contextMenu(), nullptr);
    EXPECT_EQ(link.cursorId(), 6u);
    MouseButtonEvent secondary({5, 2}, 0, 2, 1);
    menuless.dispatchMouseDown(secondary);
    menuless.dispatchMouseUp(secondary);
    EXPECT_TRUE(record.texts.empty());
    EXPECT_EQ(opened(0), "");
    // Moved to a viewport that makes menus, it gets its menu there.
    menuless.rootWidget()->removeChild(&link);
    root->addChild(&link);
    ASSERT_NE(link.contextMenu(), nullptr);
    viewport.dispatchMouseDown(secondary);
    viewport.dispatchMouseUp(secondary);
    ASSERT_EQ(record.texts.size(), 1u);
    EXPECT_EQ(record.texts[0].second, "https://example.org/");
    root->removeChild(&link);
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
