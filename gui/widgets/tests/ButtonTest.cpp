/*
 * Checks which signals, style states and sizes the push, check, toggle, radio and multi-line
 * buttons give in response to clicks and to calls from code. The tests hang widgets under the
 * fixture's root, connect them to a string log through record, act on them with clickOn or the
 * setters, and compare the complete log. That way the order of the signals and the absence of
 * unwanted ones are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/Button.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace button_test {

using lumo::gui::Button;
using lumo::gui::Checkbox;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MultiLineTextButton;
using lumo::gui::Pusher;
using lumo::gui::RadioButton;
using lumo::gui::ToggleButton;
using namespace widgets_testing;

class ButtonTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The plain button below shows the minimum height: it comes out 20 high although a line of
        // text is only 10.
        for (const char* name : {"Button", "Checkbox", "Toggle"}) {
            style->metrics[std::string(name) + "/MinWidth"] = 30;
            style->metrics[std::string(name) + "/MinHeigth"] = 20;
        }
    }

    static void clickOn(Pusher& p) {
        MouseButtonEvent e({2, 2}, 0, 1, 1);
        p.onMouseDown(e);
        p.onMouseUp(e);
    }

    // The slots keep a reference to log, so it has to stay alive while p can still emit; name is
    // copied into each of them.
    static void record(Pusher& p, const std::string& name, std::vector<std::string>& log) {
        p.OnUserChecked.connect(
            [&log, name](bool on) { log.push_back(name + ":user" + (on ? "1" : "0")); });
        p.OnCheckedChanged.connect(
            [&log, name](bool on) { log.push_back(name + ":changed" + (on ? "1" : "0")); });
        p.OnClick.connect([&log, name](int) { log.push_back(name + ":click"); });
    }
};

class OtherRadio : public RadioButton {
public:
    using RadioButton::RadioButton;
};

TEST_F(ButtonTest, RadioClickUnchecksCheckedSiblingsOfItsOwnClassOnly) {
    Widget group(false, true);
    root->addChild(&group);
    RadioButton a(str("a"), str("Radio")), b(str("b"), str("Radio")), c(str("c"), str("Radio"));
    OtherRadio other(str("o"), str("Radio"));
    // The element type is spelled out because a bare list of RadioButton and OtherRadio pointers
    // has no single type to deduce.
    for (Pusher* p : std::vector<Pusher*>{&a, &b, &c, &other}) {
        group.addChild(p);
    }
    // Done before record, so this setup leaves nothing in the log. Two checked buttons show that
    // one click clears more than one sibling.
    a.setChecked(true, false);
    b.setChecked(true, false);  // code sets one button and leaves the siblings alone
    other.setChecked(true, false);
    EXPECT_TRUE(a.isChecked());
    std::vector<std::string> log;
    record(a, "a", log);
    record(b, "b", log);
    record(c, "c", log);
    record(other, "o", log);
    clickOn(c);
    // The siblings are unchecked first and report only a change, since the user did not act on
    // them; then c reports user, changed and click. The checked button of the derived class has
    // the same parent but logs nothing, so the exact class decides who belongs to the group.
    EXPECT_EQ(log, (std::vector<std::string>{"a:changed0", "b:changed0", "c:user1", "c:changed1",
                                             "c:click"}));
    EXPECT_TRUE(other.isChecked());

    // Clicking the checked one keeps it checked and still reports it.
    log.clear();
    // The siblings are already unchecked, so they add nothing to the log this time.
    clickOn(c);
    EXPECT_TRUE(c.isChecked());
    EXPECT_EQ(text(c.styleState()), "activated.focused");  // it took the focus
    EXPECT_EQ(log, (std::vector<std::string>{"c:user1", "c:changed1", "c:click"}));

    // Without a parent there is no group.
    RadioButton alone(str("x"), str("Radio"));
    // It never joins a widget tree here, so its size is set by hand to hold the click at (2, 2).
    alone.resize(10, 10);
    clickOn(alone);
    EXPECT_TRUE(alone.isChecked());
}

TEST_F(ButtonTest, CheckboxSignalsOnlyOnRequestedChanges) {
    Checkbox box(str("c"), str("Check"), str("Checkbox"), false);
    root->addChild(&box);
    std::vector<std::string> log;
    record(box, "c", log);
    // Redraw requests from before this point would otherwise satisfy the check further down.
    viewport.redrawRects.clear();
    box.setChecked(false, true);  // no change: nothing
    EXPECT_TRUE(log.empty());
    box.setChecked(true, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(text(box.styleState()), "activated");
    EXPECT_FALSE(viewport.redrawRects.empty());
    // Unlike setChecked with false as its second argument, these two signal the change, but not as
    // one made by the user.
    box.uncheck();
    box.check();
    EXPECT_EQ(log, (std::vector<std::string>{"c:changed0", "c:changed1"}));
    log.clear();
    clickOn(box);
    EXPECT_EQ(log, (std::vector<std::string>{"c:user0", "c:changed0", "c:click"}));
}

TEST_F(ButtonTest, ToggleReportsEveryToggleButOnlyRealChangesOfSetChecked) {
    ToggleButton t(str("t"), str("Toggle"), str("Toggle"), false);
    root->addChild(&t);
    std::vector<std::string> log;
    record(t, "t", log);
    // The button starts unchecked, so this call and the second check() change nothing and stay out
    // of the log; the other four calls give one line each.
    t.setChecked(false);
    t.toggle();
    t.toggle();
    t.check();
    t.check();
    t.uncheck();
    EXPECT_EQ(log,
              (std::vector<std::string>{"t:changed1", "t:changed0", "t:changed1", "t:changed0"}));
    t.setStylePartAndRepaint(str("ToggleLeft"));
    EXPECT_EQ(text(t.stylePart()), "ToggleLeft");
}

TEST_F(ButtonTest, PlainButtonsResizeThemselvesAndNeverCheck) {
    Button b(str("Apply"), str("Push"), false);
    root->addChild(&b);
    // The test font is 10 wide per character: five give 50, and the nine of the longer caption
    // give 90 without a resize call.
    EXPECT_EQ(b.size(), Vec(50, 20));
    b.setCaption(str("Apply all"));
    EXPECT_EQ(b.size(), Vec(90, 20));
    clickOn(b);
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(text(b.styleState()), "normal");
}

TEST_F(ButtonTest, MultiLineButtonMeasuresWrappedLines) {
    style->metrics["Multi/LeftMargin"] = 2;
    style->metrics["Multi/RightMargin"] = 3;
    MultiLineTextButton m(str("aaa bbb ccc"), str("Push"), str("Multi"), false);
    m.resize(33, 44);
    EXPECT_EQ(m.preferredSizeFor(Vec(10, 10)), Vec(33, 44));  // no font yet: its size
    // Joining the tree gives the button its font. The 11 characters then take 110, and the margins
    // of 2 and 3 make it 115.
    root->addChild(&m);
    // One line when it fits: ascent plus descent high.
    EXPECT_EQ(m.preferredSizeFor(Vec(500, 100)), Vec(115, 10));
    // A width of 40 leaves 35 inside the margins, room for one word of 30 but not for two. Three
    // lines of 10 are 30 high, and 30 plus the margins is 35 wide.
    const Vec narrow = m.preferredSizeFor(Vec(40, 100));
    EXPECT_EQ(narrow.y, 30);
    EXPECT_EQ(narrow.x, 35);
    m.setCaption(String());
    EXPECT_EQ(m.preferredSizeFor(Vec(40, 100)), Vec(5, 10));
}

}  // namespace button_test
