/*
 * Drives an EditableLabel with simulated clicks, typing and focus changes, and checks whether it
 * is editing, which of its two parts is visible, and what text results. The fixture's label()
 * connects the label's start and finish signals to a shared log, and PressTarget writes to the
 * same log, so a test can compare the order of a press and a commit as well as their number.
 * Coordinates given to click() are those of the scene, so a label at (10, 10) sees them reduced by
 * 10 each way.
 */
#include <string>
#include <vector>

#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/tests/LineEditFixture.h"

namespace editable_label_test {

using namespace line_edit_testing;
using lumo::gui::EditableLabel;
using lumo::gui::KcEscape;
using lumo::gui::KcReturn;
using lumo::gui::SizeCappedEditableLabel;
using lumo::gui::StaticWidget;

// A widget that takes presses and the focus, and logs the presses it gets.
class PressTarget : public Widget {
public:
    explicit PressTarget(std::vector<std::string>* log) : Widget(true, true), _log(log) {}
    // Logs before calling the base handler, so the entry comes ahead of anything the base does
    // with the press. The result is true whatever the base returns, which is what stops the press
    // from bubbling further.
    bool onMouseDown(const MouseButtonEvent& e) override {
        _log->push_back("pressed");
        Widget::onMouseDown(e);
        return true;
    }

private:
    // Borrowed; the log has to exist for as long as presses can arrive.
    std::vector<std::string>* _log;
};

// Labels of 120 x 20 at (10, 10) whose field has margins 4, 5, 6, 5: the caption is 110 x 10 at
// (4, 5) inside the label.
class EditableLabelTest : public EditTest {
protected:
    // Attaches a 120 x 20 label and wires it to the log. The text is set before the signals are
    // connected, so nothing from the setup can end up in the log.
    template <class L = EditableLabel>
    L* label(const char* text) {
        L* l =
            attach(new L(utf8("StaticWidget"), utf8("LineEdit"), utf8("Default")), 10, 10, 120, 20);
        l->setText(utf8(text), false);
        l->setEditOnClick(true);
        l->OnEditFinished.connect([this](bool changed) {
            log.push_back(changed ? "finished:changed" : "finished:unchanged");
        });
        l->OnEditStarted.connect([this] { log.push_back("started"); });
        return l;
    }

    std::vector<std::string> log;
};

TEST_F(EditableLabelTest, APressOnTheCaptionOrTheMarginOpensTheEditorFocusedWithAllSelected) {
    // On the caption (at 4..114 x 5..15 in the label), then on the label's top margin.
    for (const int y : {20, 12}) {
        EditableLabel* l = label("Name");
        log.clear();
        // For y = 20 the press is at (30, 10) in the label, inside the caption's 5..15; for y = 12
        // it is at (30, 2), above the caption and so on the margin.
        click(40, y);
        ASSERT_TRUE(l->isEditing()) << y;
        EXPECT_TRUE(l->lineEdit()->currentState().visible);
        EXPECT_FALSE(l->caption()->currentState().visible);
        EXPECT_EQ(viewport.focusWidget(), l->lineEdit()->pane());
        // "Name" has four characters, so a selection of the whole text ends at 4.
        EXPECT_EQ(l->lineEdit()->pane()->selection().end(), 4u);
        EXPECT_EQ(log, std::vector<std::string>{"started"}) << "the opening press commits nothing";
        // Drops this round's label so that the next one doesn't share its place with an old label
        // that is still editing.
        owned.clear();
    }
}

TEST_F(EditableLabelTest, ReturnCommitsAndTellsWhetherTheCaptionChanged) {
    EditableLabel* l = label("Name");
    l->startEditing();
    // Return with nothing typed still ends the editing and still signals, but with false.
    key(KcReturn);
    EXPECT_FALSE(l->isEditing());
    EXPECT_TRUE(l->caption()->currentState().visible);
    l->startEditing();
    // Editing starts with the whole text selected, so typing replaces "Name" instead of adding to
    // it.
    type("Title");
    EXPECT_EQ(plain(l->text()), "Title") << "the field's text while editing";
    key(KcReturn);
    EXPECT_EQ(plain(l->caption()->caption()), "Title");
    EXPECT_EQ(log, (std::vector<std::string>{"started", "finished:unchanged", "started",
                                             "finished:changed"}));
}

TEST_F(EditableLabelTest, EscapeRestoresTheCaptionsText) {
    EditableLabel* l = label("Name");
    int textChanges = 0;
    l->OnEditTextChanged.connect([&] { ++textChanges; });
    l->startEditing();
    type("X");
    key(KcEscape);
    EXPECT_FALSE(l->isEditing());
    // The hidden field's own text goes back too, not just what the label reports. That is why the
    // restore counts as a second text change.
    EXPECT_EQ(plain(l->lineEdit()->text()), "Name");
    EXPECT_EQ(plain(l->text()), "Name");
    EXPECT_EQ(textChanges, 2) << "the typed X and the restore";
    EXPECT_EQ(log.back(), "finished:unchanged");
}

// The typed "Nom" must survive the press inside the field and be committed by the press outside
// it.
TEST_F(EditableLabelTest, APressElsewhereReachesItsTargetThenCommitsAndOneInsideDoesNot) {
    EditableLabel* l = label("Name");
    auto* other = attach(new PressTarget(&log), 10, 100, 50, 20);
    l->startEditing();
    type("Nom");
    click(40, 20);
    EXPECT_TRUE(l->isEditing()) << "a press inside the field";
    // Lands on the PressTarget, which covers 10..60 by 100..120 in the scene.
    click(20, 110);
    EXPECT_FALSE(l->isEditing());
    EXPECT_EQ(plain(l->caption()->caption()), "Nom");
    // The order matters: the target handles the press first and the commit follows. The press
    // inside the field leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"started", "pressed", "finished:changed"}));
    EXPECT_EQ(viewport.focusWidget(), other);
}

TEST_F(EditableLabelTest, LosingTheFocusCommitsOnceAndTheFocusLeavesTheHiddenField) {
    EditableLabel* l = label("Name");
    LineEditPane* elsewhere = focusedPane("x");
    // Moved away from the label, which occupies 10..130 by 10..30, so the two don't overlap.
    elsewhere->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(10, 100)));
    l->startEditing();
    type("A");
    // Here the focus is taken by code, without a press, so the commit comes from the loss of focus
    // alone.
    elsewhere->setFocus();
    EXPECT_FALSE(l->isEditing());
    EXPECT_EQ(plain(l->text()), "A");
    // Return commits; the focus then leaves the hidden field without a second commit.
    l->startEditing();
    key(KcReturn);
    // Two starts and two finishes: a second commit while the focus leaves the hidden field would
    // add a fifth entry. The last one is unchanged because the caption already reads "A".
    EXPECT_EQ(log, (std::vector<std::string>{"started", "finished:changed", "started",
                                             "finished:unchanged"}));
    EXPECT_NE(viewport.focusWidget(), l->lineEdit()->pane());
}

// A hidden field cannot take the focus; asked for it, the viewport would hand it to the next
// focusable widget below the label.
TEST_F(EditableLabelTest, OpeningTheEditorFocusesNoOtherWidgetOnTheWay) {
    LineEditPane* below = focusedPane("t");
    below->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(10, 50)));
    LineEditPane* focused = focusedPane("x");
    focused->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(10, 100)));
    EditableLabel* l = label("Name");
    // The recorders are created after the setup, so they hold just what startEditing() causes.
    PaneSignals belowSignals(*below);
    PaneSignals focusedSignals(*focused);
    l->startEditing();
    EXPECT_EQ(viewport.focusWidget(), l->lineEdit()->pane());
    // An empty record shows that the focus did not pass through this pane, even briefly; checking
    // the final focus widget alone would miss that.
    EXPECT_EQ(belowSignals.joined(), "");
    EXPECT_EQ(focusedSignals.joined(), "focusOut");
}

TEST_F(EditableLabelTest, WithoutEditOnClickPressesBubbleToTheParent) {
    auto* parent = attach(new PressTarget(&log), 0, 0, 200, 50);
    // Built by hand instead of with label(), since the press must find edit-on-click unset and the
    // label must be a child of the PressTarget.
    auto* l = new EditableLabel(utf8("StaticWidget"), utf8("LineEdit"), utf8("Default"));
    owned.emplace_back(l);
    parent->addChild(l);
    l->updateStyle();
    l->setGeometry(10, 10, 120, 20);
    click(40, 20);
    EXPECT_FALSE(l->isEditing());
    EXPECT_EQ(log, std::vector<std::string>{"pressed"});
}

TEST_F(EditableLabelTest, TheEndOfALongTextIsInViewWhenEditingStarts) {
    // The second text contains characters that take two bytes in UTF-8, so a caret placed by byte
    // count would not match the wide text's length checked below.
    for (const char* text : {"wwwwwwwwwwwwwwwwwwwwwwwwwwwwww", "ÜberÜberÜberÜberÜberÜberÜberÜ"}) {
        EditableLabel* l = label(text);
        l->startEditing();
        const LineEditPane* pane = l->lineEdit()->pane();
        // 110 is the label's 120 less the side margins 4 and 6. A pane wider than that has to
        // start at a negative x for its right edge, and with it the end of the text, to be in
        // view.
        EXPECT_EQ(pane->position().x + pane->width(), 110) << text;
        EXPECT_EQ(pane->caretPosition(), pane->wideText().length());
        owned.clear();
    }
    EditableLabel* empty = label("");
    empty->startEditing();
    EXPECT_EQ(empty->lineEdit()->caretPosition(), 0u);
}

TEST_F(EditableLabelTest, TheCaptionSitsWhereTheEditedTextWillAppear) {
    EditableLabel* l = label("Name");
    EXPECT_EQ(l->caption()->position(), Vec(4, 5));
    EXPECT_EQ(l->caption()->size(), Vec(110, 10));
    // The field covers the whole label and the caption only the part inside the field's margins,
    // so the text doesn't jump when one replaces the other.
    EXPECT_EQ(l->lineEdit()->size(), Vec(120, 20));
    l->setLabelState(utf8("disabled"));
    EXPECT_EQ(plain(l->labelState()), "disabled");
}

TEST_F(EditableLabelTest, TheDefaultPartsAreAStaticCaptionAndALineEditThatFollowTheText) {
    // Null names select the default parts, and with no size given the label sizes itself to its
    // text.
    auto* l = attach(new EditableLabel(nullptr, nullptr), 10, 10);
    EXPECT_TRUE(l->autoResize());
    ASSERT_NE(dynamic_cast<StaticWidget*>(l->caption()), nullptr);
    EXPECT_EQ(plain(l->caption()->stylePart()), "StaticWidget");
    EXPECT_EQ(plain(l->lineEdit()->fontName()), "Default");
    l->setText(utf8("abc"), false);
    // Three characters measure 31 by 10 here; the margins add 4 + 6 across and 5 + 5 down.
    EXPECT_EQ(l->size(), Vec(31 + 10, 10 + 10));
}

TEST_F(EditableLabelTest, ASizeCappedLabelIgnoresPressesBesideItsParts) {
    auto* l = new SizeCappedEditableLabel(utf8("StaticWidget"), utf8("LineEdit"), utf8("Default"));
    l->setText(utf8("ab"), false);
    l->setEditOnClick(true);
    attach(l, 10, 10, 120, 20);
    // The parts are no larger than the field's preferred size: 21 + 10 by 10 + 10.
    EXPECT_EQ(l->lineEdit()->size(), Vec(31, 20));
    EXPECT_EQ(l->caption()->size(), Vec(31, 20));
    // The events go straight to the label, so these positions are in its own coordinates. (60, 5)
    // is inside the 120 x 20 label but right of the 31-wide parts, while (30, 19) is just inside
    // them.
    lumo::gui::MouseButtonEvent beside({0, 0}, 0, 1, 1);
    beside.position = Vec(60, 5);
    EXPECT_FALSE(l->onMouseDown(beside));
    EXPECT_FALSE(l->isEditing());
    lumo::gui::MouseButtonEvent on({0, 0}, 0, 1, 1);
    on.position = Vec(30, 19);
    EXPECT_TRUE(l->onMouseDown(on));
    EXPECT_TRUE(l->isEditing());
}

TEST_F(EditableLabelTest, ALabelThatLeavesItsViewportOrGoesStopsWatchingPresses) {
    EditableLabel* l = label("Name");
    l->startEditing();
    root->removeChild(l);
    click(200, 200);
    // Removal from the viewport neither commits nor cancels: the label stays in its editing state.
    EXPECT_TRUE(l->isEditing()) << "no longer told of presses";
    root->addChild(l);
    // Destroys the label while it is back in the viewport and still editing, so the next press
    // must not reach it.
    owned.clear();
    click(200, 200);
    EXPECT_EQ(log, std::vector<std::string>{"started"});
}

}  // namespace editable_label_test
