/*
 * Drives a text field with recording fakes for the style, the font and the viewport. The field
 * holds an inner widget as its text area, and in that a pane with the text, the caret and the
 * selection; scrolling shows as the pane's x within the area. Input goes in through the fixture's
 * keys and clicks or the viewport's dispatch calls, and results are read from signals, positions
 * and drawn records. The expected numbers count 10 units for a character and 1 more at the end of
 * the pane.
 */
#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/tests/LineEditFixture.h"

namespace line_edit_test {

using namespace line_edit_testing;
using lumo::gui::KcA;
using lumo::gui::KcBackspace;
using lumo::gui::KcEnd;
using lumo::gui::KcHome;
using lumo::gui::LineEdit;
using lumo::gui::ModCommand;
using lumo::gui::ModControl;

// Fields of 100 x 20 at (10, 10) with margins 4, 5, 6, 5 from the style: a text area of 90 x 10
// at (4, 5), less the clear button's 14 when there is one.
class LineEditTest : public EditTest {
protected:
    // Each call attaches one more field at the same spot. Tests that need focus to leave a field
    // focus a second one; tests that click keep to one, as two would overlap.
    LineEdit* field(const char* clearPart = "", const char* placeholder = "Search") {
        return attach(new LineEdit(utf8("LineEdit"), utf8(placeholder), utf8("Default"),
                                   utf8("DialogText"), utf8(clearPart), false),
                      10, 10, 100, 20);
    }
    static double paneX(const LineEdit& edit) { return edit.pane()->position().x; }
    // What the field and its placeholder draw, as the edit font's records.
    std::vector<std::string> paintedTexts(LineEdit& edit) {
        // The cast relies on the pane using the fixture's EditFont. Records are cleared first, so
        // the result covers this one paint. The pane's own text is not among them: a field holding
        // "x" gives an empty list.
        auto& font = static_cast<EditFont&>(*edit.pane()->font());
        font.drawn.clear();
        lumo::gui::testing::RecordingCanvas canvas;
        edit.paint(canvas);
        std::vector<std::string> out;
        for (const auto& d : font.drawn) {
            out.push_back(d.text);
        }
        return out;
    }
};

TEST_F(LineEditTest, TheTextAreaSitsInsideTheStyleMarginsAndBesideTheClearButton) {
    LineEdit* plainField = field();
    EXPECT_EQ(plainField->innerWidget().position(), Vec(4, 5));
    EXPECT_EQ(plainField->innerWidget().size(), Vec(90, 10));
    EXPECT_EQ(plainField->pane()->parent(), &plainField->innerWidget());
    LineEdit* withButton = field("ClearButton");
    ASSERT_NE(withButton->clearButton(), nullptr);
    EXPECT_EQ(withButton->innerWidget().size(), Vec(76, 10));
    EXPECT_EQ(withButton->clearButton()->position(), Vec(80, 3.5));
    EXPECT_EQ(withButton->clearButton()->size(), Vec(14, 15));
    EXPECT_FALSE(withButton->clearButton()->currentState().visible);
    withButton->setText(utf8("abc"), false);
    // Three characters and the extra unit make 31; the margins add 4 + 6 across and 5 + 5 down.
    // The clear button's 14 is not counted.
    EXPECT_EQ(withButton->preferredSize(), Vec(31 + 10, 10 + 10)) << "the pane and the margins";
}

TEST_F(LineEditTest, ThePlaceholderShowsWhileTheFieldIsEmptyAndUnfocused) {
    LineEdit* edit = field();
    EXPECT_EQ(paintedTexts(*edit), std::vector<std::string>{"Search"});
    EXPECT_EQ(style->drawn.back().part, "LineEdit");
    EXPECT_EQ(style->drawn.back().state, "normal");
    edit->setFocus();
    EXPECT_TRUE(paintedTexts(*edit).empty()) << "focused, though still empty";
    EXPECT_EQ(style->drawn.back().state, "focused");
    field()->setFocus();
    edit->setText(utf8("x"), false);
    EXPECT_TRUE(paintedTexts(*edit).empty()) << "unfocused with a text";
    edit->setText(String(), false);
    EXPECT_EQ(paintedTexts(*edit), std::vector<std::string>{"Search"});
    EXPECT_EQ(style->drawn.back().state, "normal");
}

TEST_F(LineEditTest, TheClearButtonComesWithTheFirstCharacterAndEmptiesTheField) {
    LineEdit* edit = field("ClearButton");
    std::vector<std::string> log;
    edit->OnTextChanged.connect([&](const String& t) { log.push_back("changed:" + plain(t)); });
    edit->OnTextEdited.connect([&](const String& t) { log.push_back("edited:" + plain(t)); });
    edit->OnCleared.connect([&] { log.push_back("cleared"); });
    edit->setFocus();
    type("a");
    EXPECT_TRUE(edit->clearButton()->currentState().visible);
    // The button at (80, 3.5) of the field at (10, 10).
    click(95, 20);
    EXPECT_EQ(plain(edit->text()), "");
    EXPECT_FALSE(edit->clearButton()->currentState().visible);
    // The button reports a change and then the clear; OnTextEdited fires for the typed character
    // only.
    EXPECT_EQ(log, (std::vector<std::string>{"changed:a", "edited:a", "changed:", "cleared"}));
}

TEST_F(LineEditTest, ALongTextScrollsToKeepTheCaretInView) {
    LineEdit* edit = field();
    edit->setText(utf8(std::string(30, 'w')), false);
    edit->setFocus();
    key(KcHome);
    EXPECT_EQ(paneX(*edit), 0);
    key(KcEnd);
    // The caret 1 unit inside the right edge: 90 - 300 - 1.
    EXPECT_EQ(paneX(*edit), -211);
    EXPECT_EQ(paneX(*edit) + edit->pane()->caret().position().x, 89);
    for (int i = 0; i < 5; ++i) {
        key(KcBackspace);
    }
    // 25 characters make a pane 251 wide, which puts its x at -161. Left at -211, the text would
    // end at 40 with 50 units blank after it.
    EXPECT_EQ(paneX(*edit) + edit->pane()->width(), 90) << "no gap after the text's end";
}

struct AlignCase {
    int alignment;
    double x;
};

// "abc" is 31 wide in a text area of 90; 3 is no alignment of the field's and leaves the pane
// where the one before put it.
const AlignCase kAlignCases[] = {{1, 0}, {15, 30}, {2, 59}, {3, 59}};

TEST_F(LineEditTest, AShortTextIsPlacedByTheAlignment) {
    LineEdit* edit = field();
    edit->setText(utf8("abc"), false);
    // Starting from 2 makes the first case a real move, from 59 to 0. The free space is 90 - 31 =
    // 59; its half, 29.5, is expected as the whole number 30.
    edit->setAlignment(2);
    for (const AlignCase& c : kAlignCases) {
        edit->setAlignment(c.alignment);
        EXPECT_EQ(paneX(*edit), c.x) << c.alignment;
    }
}

TEST_F(LineEditTest, AStateOverrideOutlastsFocusChanges) {
    LineEdit* edit = field();
    edit->setStateOverride(utf8("activated"));
    edit->setFocus();
    EXPECT_EQ(plain(edit->styleState()), "activated");
    field()->setFocus();
    EXPECT_EQ(plain(edit->styleState()), "activated");
    edit->setFocus();
    // The field has focus again here, so dropping the override must bring out the present state
    // without another focus change.
    edit->clearStateOverride();
    EXPECT_EQ(plain(edit->styleState()), "focused");
}

TEST_F(LineEditTest, CommandShortcutsPassTheFieldAndOtherKeysStayInIt) {
    LineEdit* edit = field();
    edit->setText(utf8("abc"), false);
    edit->setFocus();
    edit->pane()->deselect();
    EXPECT_TRUE(key(KcA, ModControl)) << "taken by the field";
    EXPECT_TRUE(edit->pane()->selection().empty());
    EXPECT_TRUE(key(KcA, ModCommand)) << "the root widget's select all";
    EXPECT_EQ(edit->pane()->selection().end(), 3u);
    edit->pane()->deselect();
    int taken = 0;
    // The handler counts its calls and returns true, which takes the key before the root widget
    // can select all.
    LineEdit::setGlobalKeyHandler([&](const KeyEvent&) { return ++taken > 0; });
    EXPECT_TRUE(key(KcA, ModCommand));
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(edit->pane()->selection().empty()) << "the class-wide handler came first";
}

TEST_F(LineEditTest, APressOnTheMarginFocusesThePaneAndPlacesTheCaretThere) {
    LineEdit* edit = field();
    edit->setText(utf8(std::string(30, 'w')), false);
    edit->setFocus();
    key(KcEnd);
    // The field was focused before the click, so the focus widget alone would not show that the
    // press asked for focus.
    const int before = int(viewport.focusRequests.size());
    // At x 2 of the field, in its left margin: x 209 of the pane scrolled to -211.
    click(12, 20);
    EXPECT_EQ(viewport.focusWidget(), edit->pane());
    EXPECT_GT(int(viewport.focusRequests.size()), before);
    // 209 is nearer to the caret place at 210 than to the one at 200. With the pane at -211 that
    // place is 1 unit out of view, hence -210.
    EXPECT_EQ(edit->caretPosition(), 21u);
    EXPECT_EQ(paneX(*edit), -210) << "scrolled to the caret";
}

// 2 units each 0.01 s: 200 units a second while the pointer is held beyond the start.
TEST_F(LineEditTest, ADragBeyondTheStartScrollsTheTextBackWhileThePointerIsHeldThere) {
    LineEdit* edit = field();
    edit->setText(utf8(std::string(30, 'w')), false);
    edit->setFocus();
    key(KcEnd);
    // The press falls at x 257 of the pane (60 - 10 - 4 + 211); the move to 5 is left of the
    // field, which begins at 10.
    viewport.dispatchMouseDown(MouseButtonEvent({60, 20}, 0, 1, 1));
    viewport.dispatchMouseMove(MouseEvent({5, 20}, lumo::gui::ModLeftButton));
    const double held = paneX(*edit);
    EXPECT_GT(held, -211) << "the move itself scrolls";
    for (int i = 0; i < 3; ++i) {
        // Slightly over 0.01 s, so each step completes one scroll interval: three of 2 units make
        // 6.
        viewport.advanceTime(0.0101);
    }
    EXPECT_EQ(paneX(*edit), held + 6);
    viewport.dispatchMouseUp(MouseButtonEvent({5, 20}, 0, 1, 1));
    viewport.advanceTime(0.05);
    EXPECT_EQ(paneX(*edit), held + 6);
    EXPECT_LT(edit->pane()->selection().start(), 21u) << "the selection grew towards the start";
}

TEST_F(LineEditTest, SetCaretPositionFocusesTheFieldFirst) {
    LineEdit* edit = field();
    edit->setText(utf8("abcdef"), false);
    std::vector<std::string> log;
    edit->OnFocusIn.connect([&] { log.push_back("focusIn"); });
    edit->OnCaretMoved.connect([&] { log.push_back("caret"); });
    edit->setCaretPosition(2);
    EXPECT_EQ(edit->caretPosition(), 2u);
    // One caret move is reported before OnFocusIn and one after it, so a listener hears two for a
    // single call.
    EXPECT_EQ(log, (std::vector<std::string>{"caret", "focusIn", "caret"}));
}

}  // namespace line_edit_test
