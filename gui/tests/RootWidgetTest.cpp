/*
 * Checks how a viewport's root widget lays out its children and turns command shortcuts into
 * select-all, copy, paste and cut calls. Key events enter through dispatchKeyDown, start at the
 * focus widget and look upwards for a widget that supports the action. Two logs in the fixture
 * show the outcome: one holds the actions a field carried out, the other the codes of keys that
 * nothing handled. Widgets are stack objects, so a test that attaches them to the viewport
 * detaches them before it returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/EditInterfaces.h"
#include "gui/SimpleLayout.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/TestApplication.h"

namespace root_widget_test {

using lumo::gui::KeyEvent;
using lumo::gui::Widget;
using lumo::gui::testing::HeadlessViewport;
using Vec = Widget::Vec;
using Log = std::vector<std::string>;

// A widget of a fixed preferred size.
class Sized : public Widget {
public:
    explicit Sized(const Vec& preferred) : Widget(false, true), _preferred(preferred) {}
    Vec preferredSize() override { return _preferred; }

private:
    Vec _preferred;
};

// A text field: it selects, copies, pastes and cuts when its flags allow.
class Field : public Widget, public lumo::gui::ISelectAll, public lumo::gui::ICutCopyPaste {
public:
    Field(const char* name, Log* log) : Widget(true, true), _name(name), _log(log) {}

    bool canSelectAll() override { return able; }
    void selectAll() override { _log->push_back(_name + " selectAll"); }
    bool canCopy() override { return able; }
    void copy() override { _log->push_back(_name + " copy"); }
    bool canPaste() override { return able; }
    void paste() override { _log->push_back(_name + " paste"); }
    bool canCut() override { return able; }
    void cut() override { _log->push_back(_name + " cut"); }

    // One switch answers all four can-queries, so a test can turn the whole field into a widget
    // that supports the interfaces but refuses every action.
    bool able = true;

private:
    std::string _name;
    Log* _log;
};

class RootWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        viewport = std::make_unique<HeadlessViewport>();
        viewport->resize(HeadlessViewport::Size(300, 200));
        // The signal fires for keys that no widget or shortcut took, so an entry here means the
        // dispatch fell through.
        viewport->OnKeyDown.connect(
            [this](const KeyEvent& e) { unhandled.push_back(std::to_string(e.keyCode)); });
    }
    void TearDown() override {
        // The viewport goes before the application it was created under, the reverse of the order
        // in SetUp.
        viewport.reset();
        lumo::gui::releaseApplication();
    }

    std::unique_ptr<HeadlessViewport> viewport;
    Log log;
    Log unhandled;
};

TEST_F(RootWidgetTest, TheFillLayoutCoversItselfWithEveryChildAndPrefersTheLargestChild) {
    lumo::gui::SimpleLayout layout(viewport.get());
    EXPECT_EQ(layout.preferredSizeFor(Vec(10, 10)), Vec(0, 0));
    Sized wide(Vec(100, 40));
    Sized tall(Vec(80, 60));
    layout.addChild(&wide);
    layout.addChild(&tall);
    // An odd geometry is set first so that the checks below can pass only if resize really
    // overwrites position and size.
    tall.setGeometry(7, 7, 1, 1);
    layout.resize(300, 200);
    for (Widget* w : {static_cast<Widget*>(&wide), static_cast<Widget*>(&tall)}) {
        EXPECT_EQ(w->size(), Vec(300, 200));
        EXPECT_EQ(w->position(), Vec(0, 0));
    }
    // The maximum is taken for each axis on its own: width 100 comes from one child, height 60
    // from the other.
    EXPECT_EQ(layout.preferredSize(), Vec(100, 60));
    EXPECT_EQ(std::string(layout.stylePart().c_str()), "WindowBackground");
    layout.removeChild(&wide);
    layout.removeChild(&tall);
}

// The focused button is a plain widget without the edit interfaces, so a command has to climb to
// its parent panel to be carried out.
TEST_F(RootWidgetTest, CommandShortcutsGoToTheNearestSupportingWidgetOfTheFocus) {
    Field panel("panel", &log);
    Widget button(true, true);
    viewport->rootWidget()->addChild(&panel);
    panel.addChild(&button);
    button.setGeometry(10, 10, 20, 20);
    button.setFocus();
    ASSERT_EQ(viewport->focusWidget(), &button);
    struct Case {
        int key;
        unsigned modifiers;
        bool able;
        // The expected log entry; null means the key must stay unhandled.
        const char* done;
    };
    const unsigned cmd = lumo::gui::ModCommand;
    // The modifiers must match exactly: adding Shift to the command key, or using Control or
    // nothing in its place, leaves the key unhandled. A panel that implements copy but answers
    // false from canCopy does the same.
    const Case cases[] = {
        {lumo::gui::KcA, cmd, true, "panel selectAll"},
        {lumo::gui::KcC, cmd, true, "panel copy"},
        {lumo::gui::KcV, cmd, true, "panel paste"},
        {lumo::gui::KcX, cmd, true, "panel cut"},
        {lumo::gui::KcC, cmd, false, nullptr},
        {lumo::gui::KcC, cmd | lumo::gui::ModShift, true, nullptr},
        {lumo::gui::KcC, lumo::gui::ModControl, true, nullptr},
        {lumo::gui::KcC, 0, true, nullptr},
        {lumo::gui::KcZ, cmd, true, nullptr},
    };
    for (const Case& k : cases) {
        log.clear();
        unhandled.clear();
        panel.able = k.able;
        const bool handled = viewport->dispatchKeyDown(KeyEvent(k.key, k.modifiers, false));
        EXPECT_EQ(handled, k.done != nullptr) << k.key << " " << k.modifiers;
        EXPECT_EQ(log, k.done ? Log{k.done} : Log{}) << k.key << " " << k.modifiers;
        // Handling and announcing exclude each other: a key that ran a command adds nothing here,
        // any other adds one entry.
        EXPECT_EQ(unhandled.size(), k.done ? 0u : 1u) << k.key << " " << k.modifiers;
    }
    panel.removeChild(&button);
    viewport->rootWidget()->removeChild(&panel);
}

TEST_F(RootWidgetTest, ShortcutsNeedAFocusWidgetAndCanBeSwitchedOff) {
    Field field("field", &log);
    viewport->rootWidget()->addChild(&field);
    const KeyEvent selectAll(lumo::gui::KcA, lumo::gui::ModCommand, false);
    // Nothing has the focus yet, so there is no widget from which the search for a supporting one
    // could start.
    EXPECT_FALSE(viewport->dispatchKeyDown(selectAll));
    field.setFocus();
    viewport->setShortcutsEnabled(false);
    EXPECT_FALSE(viewport->dispatchKeyDown(selectAll));
    viewport->setShortcutsEnabled(true);
    EXPECT_TRUE(viewport->dispatchKeyDown(selectAll));
    EXPECT_EQ(log, (Log{"field selectAll"}));
    // The two refused attempts, without focus and with shortcuts off, were both announced as key
    // 65; the third was consumed.
    EXPECT_EQ(unhandled, (Log{"65", "65"}));
    viewport->rootWidget()->removeChild(&field);
}

}  // namespace root_widget_test
