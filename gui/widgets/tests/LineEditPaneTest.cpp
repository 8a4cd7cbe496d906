/*
 * Drives a line edit pane with keys, typed characters, mouse events, time steps and paint calls,
 * and compares its text, caret, selection, signals and drawing with what is expected. Some events
 * go through the viewport as a user's would, and others call the pane directly where its own
 * return value matters. Focusing selects the whole text and puts the caret at its end, so tests
 * that need another start set the caret or selection first. The signal recorder is attached after
 * that setup, which keeps the expected logs down to the step under test. Positions rest on a font
 * with 10 units per character.
 */
#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/LineEditPane.h"
#include "gui/widgets/tests/LineEditFixture.h"

namespace line_edit_pane_test {

using namespace line_edit_testing;
using lumo::gui::KcBackspace;
using lumo::gui::KcDelete;
using lumo::gui::KcEnd;
using lumo::gui::KcEscape;
using lumo::gui::KcHome;
using lumo::gui::KcLeft;
using lumo::gui::KcReturn;
using lumo::gui::KcRight;
using lumo::gui::KcTab;
using lumo::gui::KcUp;
using lumo::gui::ModCommand;
using lumo::gui::ModControl;
using lumo::gui::ModShift;
using LineEditPaneTest = EditTest;

// The style's one font, which records what it draws.
EditFont& fontOf(const LineEditPane& pane) {
    // The cast is not checked at run time, so the pane must already have its font from the
    // fixture's style, and that font must be an EditFont.
    return static_cast<EditFont&>(*pane.font());
}

// One key press and its full outcome. Caret and selection are given separately because select()
// does not move the caret. The selection is described by its anchor and its moving end, so its
// direction is tested too. signals is the exact order of emission, and answer is what onKeyDown()
// returns.
struct KeyCase {
    const char* name;
    size_t caret;
    size_t marker;
    size_t current;
    int key;
    unsigned modifiers;
    const char* text;
    size_t caretAfter;
    size_t markerAfter;
    size_t currentAfter;
    const char* signals;
    bool answer;
};

// From "abcdef" with the caret and the selection (anchor, moving end) given.
const KeyCase kKeyCases[] = {
    {"home", 3, 3, 3, KcHome, 0, "abcdef", 0, 0, 0, "caret", true},
    {"shift home", 3, 3, 3, KcHome, ModShift, "abcdef", 0, 3, 0, "caret", true},
    {"end", 2, 2, 2, KcEnd, 0, "abcdef", 6, 6, 6, "caret", true},
    {"shift end", 2, 2, 2, KcEnd, ModShift, "abcdef", 6, 2, 6, "caret", true},
    {"left", 3, 3, 3, KcLeft, 0, "abcdef", 2, 2, 2, "caret", true},
    {"left at the start", 0, 0, 0, KcLeft, 0, "abcdef", 0, 0, 0, "caret atStart", true},
    {"left collapses to the start", 4, 1, 4, KcLeft, 0, "abcdef", 1, 1, 1, "caret", true},
    {"shift left", 3, 3, 3, KcLeft, ModShift, "abcdef", 2, 3, 2, "caret", true},
    {"shift control left moves plainly", 3, 1, 4, KcLeft, ModShift | ModControl, "abcdef", 1, 1, 1,
     "caret", true},
    {"right", 3, 3, 3, KcRight, 0, "abcdef", 4, 4, 4, "caret", true},
    {"right at the end without limit", 6, 6, 6, KcRight, 0, "abcdef", 6, 6, 6, "caret", true},
    {"right collapses to the end", 1, 4, 1, KcRight, 0, "abcdef", 4, 4, 4, "caret", true},
    {"shift right", 3, 3, 3, KcRight, ModShift, "abcdef", 4, 3, 4, "caret", true},
    {"backspace", 3, 3, 3, KcBackspace, 0, "abdef", 2, 2, 2, "caret edited changed", true},
    {"backspace at the start", 0, 0, 0, KcBackspace, 0, "abcdef", 0, 0, 0,
     "caret edited changed atStart", true},
    {"backspace removes the selection", 4, 1, 4, KcBackspace, 0, "aef", 1, 1, 1,
     "caret edited changed", true},
    {"delete", 3, 3, 3, KcDelete, 0, "abcef", 3, 3, 3, "caret edited changed", true},
    {"delete at the end", 6, 6, 6, KcDelete, 0, "abcdef", 6, 6, 6, "caret edited changed", true},
    {"delete removes the selection", 2, 5, 2, KcDelete, 0, "abf", 2, 2, 2, "caret edited changed",
     true},
    {"return", 2, 2, 2, KcReturn, 0, "abcdef", 2, 2, 2, "caret return", true},
    {"escape", 2, 2, 2, KcEscape, 0, "abcdef", 2, 2, 2, "caret escape", true},
    {"up is not handled", 2, 2, 2, KcUp, 0, "abcdef", 2, 2, 2, "", false},
    {"command left is not handled", 2, 2, 2, KcLeft, ModCommand, "abcdef", 2, 2, 2, "", false},
};

// A plain arrow collapses a selection to the edge on its side: Left on 1 to 4 gives 1, Right gives
// 4. Shift keeps the anchor, but Control together with Shift cancels that, so the same Left
// collapses to 1 again. Backspace and Delete announce an edit even at the ends, where nothing is
// removed. Keys the pane does not handle emit nothing.
TEST_F(LineEditPaneTest, KeysMoveTheCaretSelectAndDeleteAsTheTableSays) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        LineEditPane* pane = focusedPane("abcdef");
        pane->setCaretPosition(c.caret);
        pane->select(c.marker, c.current);
        PaneSignals signals(*pane);
        // Called on the pane itself, not through the viewport, so the answer tested is the pane's
        // own.
        EXPECT_EQ(pane->onKeyDown(KeyEvent(c.key, c.modifiers, false)), c.answer);
        EXPECT_EQ(plain(pane->text()), c.text);
        EXPECT_EQ(pane->caretPosition(), c.caretAfter);
        // The raw ends are compared because start() and end() come in ascending order and would
        // hide a reversed selection such as 3 to 2.
        EXPECT_EQ(pane->selection()._markerPos, c.markerAfter);
        EXPECT_EQ(pane->selection()._currentPos, c.currentAfter);
        EXPECT_EQ(signals.joined(), c.signals);
        owned.clear();
    }
}

// Shift+Left from 3 leaves the anchor at 3 and the caret at 2. Shift+End then starts anew at the
// caret, giving 2 to 6 and not 3 to 6.
TEST_F(LineEditPaneTest, ShiftEndAfterShiftLeftSelectsFromTheCaretBeforeEnd) {
    LineEditPane* pane = focusedPane("abcdef");
    pane->setCaretPosition(3);
    pane->select(3, 3);
    key(KcLeft, ModShift);
    key(KcEnd, ModShift);
    EXPECT_EQ(pane->selection()._markerPos, 2u);
    EXPECT_EQ(pane->selection()._currentPos, 6u);
    EXPECT_EQ(pane->caretPosition(), 6u);
}

TEST_F(LineEditPaneTest, ArrowsAndTypingSeeTheMaximumLength) {
    LineEditPane* pane = focusedPane("abcd");
    pane->setMaxLength(4);
    EXPECT_TRUE(pane->isFull());
    pane->setCaretPosition(4);
    pane->select(4, 4);
    PaneSignals signals(*pane);
    EXPECT_TRUE(key(KcRight));
    type("x");
    // Right at the end of a full field emits "caret full", while the table's field without a limit
    // emits only "caret". The refused "x" adds the second "full".
    EXPECT_EQ(signals.joined(), "caret full full") << "Right and a character at the end";
    EXPECT_EQ(plain(pane->text()), "abcd");
    // A selection in a full field is typed over.
    pane->select(1, 3);
    type("Z");
    EXPECT_EQ(plain(pane->text()), "aZd");
    EXPECT_EQ(pane->caretPosition(), 2u);
}

TEST_F(LineEditPaneTest, TypedCharactersAreInsertedAtTheCaretAndCountedInCharacters) {
    LineEditPane* pane = focusedPane("ab");
    pane->setCaretPosition(1);
    pane->select(1, 1);
    PaneSignals signals(*pane);
    // The three characters take 2, 3 and 4 bytes in UTF-8, yet each moves the caret by one, from 1
    // to 4, and each emits its own group of three signals.
    type("ü日😀");
    EXPECT_EQ(plain(pane->text()), "aü日😀b");
    EXPECT_EQ(pane->wideText().length(), 5u);
    EXPECT_EQ(pane->caretPosition(), 4u);
    EXPECT_EQ(signals.joined(), "changed edited caret changed edited caret changed edited caret");
    // The caret stands after the fourth character, on the edit font's 10-unit grid.
    EXPECT_EQ(pane->caret().position().x, 40);
}

TEST_F(LineEditPaneTest, ControlPrivateUseAndInvalidCharactersAreNotTyped) {
    LineEditPane* pane = focusedPane("ab");
    pane->deselect();
    // The values sit at the edges of the refused ranges: 0xE000 and 0xF8FF are the first and last
    // of the private use area, 0xD800 is a surrogate and 0x110000 is one past the last code point.
    // 0xF900, just after the private area, must still be accepted.
    for (const unsigned c : {0x01u, 0x1Fu, 0x7Fu, 0xE000u, 0xF702u, 0xF8FFu, 0xD800u, 0x110000u}) {
        EXPECT_FALSE(pane->onChar(c)) << std::hex << c;
    }
    EXPECT_TRUE(pane->onChar(0xF900));
    EXPECT_EQ(pane->wideText().length(), 3u);
}

TEST_F(LineEditPaneTest, SetTextKeepsTheFirstCharactersWithinTheLimitAndNotifiesOnlyWhenAsked) {
    LineEditPane* pane = focusedPane("");
    pane->setMaxLength(3);
    PaneSignals signals(*pane);
    // The limit counts characters, so three of the five stay whole although they take 9 bytes.
    pane->setText(utf8("日本語です"), false);
    EXPECT_EQ(plain(pane->text()), "日本語");
    EXPECT_TRUE(signals.log->empty());
    pane->setText(utf8("abcdef"), true);
    EXPECT_EQ(plain(pane->text()), "abc");
    EXPECT_EQ(signals.joined(), "changed");
    // setText() does not send the caret to the end of the new text; it is still at 0 from the
    // empty one.
    EXPECT_EQ(pane->caretPosition(), 0u);
}

TEST_F(LineEditPaneTest, ARefusingValidatorLeavesEverythingAndAFilterRewritesTheCandidate) {
    LineEditPane* pane = focusedPane("ab");
    pane->deselect();
    // The validator sees the candidate "ab1" as a whole. A refusal drops the character before
    // anything is stored or signalled, which is why the log stays empty.
    pane->setValidator([](const String& t) { return plain(t).find('1') == std::string::npos; });
    PaneSignals signals(*pane);
    type("1");
    EXPECT_EQ(plain(pane->text()), "ab");
    EXPECT_TRUE(signals.log->empty());
    // The filter may rewrite the candidate through its reference, so typing "c" also changes the
    // two letters already there.
    pane->setInputFilter([](String& t) {
        std::string s = plain(t);
        for (char& ch : s) {
            // The cast matters because std::toupper is undefined for negative values, which a
            // plain char can hold for bytes above 0x7F.
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        }
        t = utf8(s);
        return true;
    });
    type("c");
    EXPECT_EQ(plain(pane->text()), "ABC");
    EXPECT_EQ(pane->caretPosition(), 3u);
}

TEST_F(LineEditPaneTest, AFilterThatShortensTheTextPullsTheCaretBack) {
    LineEditPane* pane = focusedPane("abc");
    pane->setInputFilter([](String& t) {
        t = utf8("x");
        return true;
    });
    // Typing would put the caret at 4, but the filtered text has one character, so the caret is
    // clamped to 1.
    type("d");
    EXPECT_EQ(plain(pane->text()), "x");
    EXPECT_EQ(pane->caretPosition(), 1u);
}

// Control reverses the tabInsertsTab setting: without the setting it inserts a tab, with it the
// focus moves on. ignoreTab leaves the key alone, and the false answer lets it travel on to
// others.
struct TabCase {
    const char* name;
    bool tabInsertsTab;
    bool ignoreTab;
    unsigned modifiers;
    bool inserted;
    int focusMove;  // -1 previous, 0 stays, 1 next
    bool answer;
};

const TabCase kTabCases[] = {
    {"tab moves on", false, false, 0, false, 1, true},
    {"shift tab moves back", false, false, ModShift, false, -1, true},
    {"control tab inserts", false, false, ModControl, true, 0, true},
    {"tab inserts when asked", true, false, 0, true, 0, true},
    {"control tab then moves on", true, false, ModControl, false, 1, true},
    {"an ignored tab bubbles", false, true, 0, false, 0, false},
};

// Three panes stand one below the other at y 10, 40 and 70, so the middle one has a neighbour in
// both directions.
TEST_F(LineEditPaneTest, TabInsertsATabOrMovesTheFocusAsTheTableSays) {
    for (const TabCase& c : kTabCases) {
        SCOPED_TRACE(c.name);
        LineEditPane* before = focusedPane("x");
        before->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(10, 10)));
        LineEditPane* pane = focusedPane("ab");
        pane->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(10, 40)));
        LineEditPane* after = focusedPane("y");
        after->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(10, 70)));
        // Needed because creating the third pane took the focus. It also selects everything again,
        // so deselect() must follow, or the tab would replace "ab" instead of being added after
        // it.
        pane->setFocus();
        pane->deselect();
        pane->setTabInsertsTab(c.tabInsertsTab);
        pane->setIgnoreTab(c.ignoreTab);
        EXPECT_EQ(pane->onKeyDown(KeyEvent(KcTab, c.modifiers, false)), c.answer);
        EXPECT_EQ(plain(pane->text()), c.inserted ? "ab\t" : "ab");
        Widget* expected = c.focusMove < 0 ? before : c.focusMove > 0 ? after : pane;
        EXPECT_EQ(viewport.focusWidget(), expected);
        owned.clear();
    }
}

// global is what the process-wide handler would answer, and globalAsked whether it should be
// called at all. In the row where both are set, the pane's handler takes the key first, so the
// other one must not be asked.
struct FallbackCase {
    const char* name;
    bool local;
    bool globalSet;
    bool global;
    bool answer;
    bool globalAsked;
};

const FallbackCase kFallbackCases[] = {
    {"no handlers", false, false, false, false, false},
    {"the pane's handler", true, false, false, true, false},
    {"the pane's handler first", true, true, false, true, false},
    {"then the process-wide one", false, true, true, true, true},
    {"neither takes it", false, true, false, false, true},
};

TEST_F(LineEditPaneTest, UnhandledAndCommandKeysGoToThePaneHandlerThenTheProcessWideOne) {
    for (const FallbackCase& c : kFallbackCases) {
        SCOPED_TRACE(c.name);
        LineEditPane* pane = focusedPane("abc");
        pane->setKeyHandler([&c](const KeyEvent&) { return c.local; });
        bool asked = false;
        if (c.globalSet) {
            LineEditPane::setGlobalKeyHandler([&](const KeyEvent&) {
                asked = true;
                return c.global;
            });
        } else {
            // The setting outlives a pane, so rows without a process-wide handler install an empty
            // one instead of relying on what was set earlier.
            LineEditPane::setGlobalKeyHandler(LineEditPane::KeyHandler());
        }
        // Command+C is never taken by the built-in cases, nor is Command+Left.
        for (const int code : {int(lumo::gui::KcC), int(KcLeft)}) {
            // Cleared for each key, or the second key could pass on the call made for the first.
            asked = false;
            EXPECT_EQ(pane->onKeyDown(KeyEvent(code, ModCommand, false)), c.answer);
            EXPECT_EQ(asked, c.globalAsked);
        }
        // The caret is still where focusing put it, so Command+Left did not fall through to the
        // plain Left movement.
        EXPECT_EQ(pane->caretPosition(), 3u);
    }
}

// Up appears among the announced keys although the pane does not handle it, so OnKey does not
// depend on the answer. Its key-up, on the other hand, is answered with true and goes no further.
TEST_F(LineEditPaneTest, EveryKeyDownIsAnnouncedFirstAndKeyUpsNeverBubble) {
    LineEditPane* pane = focusedPane("abc");
    std::vector<int> announced;
    pane->OnKey.connect([&](const KeyEvent& e) { announced.push_back(e.keyCode); });
    key(KcLeft);
    key(KcUp);
    EXPECT_EQ(announced, (std::vector<int>{KcLeft, KcUp}));
    EXPECT_TRUE(pane->onKeyUp(KeyEvent(KcUp, 0, false)));
}

struct FocusCase {
    const char* text;
    size_t caret;
};

// The caret goes to the character length: for ASCII text too, and for an empty text.
const FocusCase kFocusCases[] = {{"abc", 3}, {"", 0}, {"日本語", 3}, {"aü", 2}};

// The pane is attached without the focus so that the recorder is already listening when setFocus()
// runs. "日本語" takes 9 bytes but puts the caret at 3, x 30.
TEST_F(LineEditPaneTest, FocusingSelectsAllAndPutsTheCaretAtTheEndOfTheCharacters) {
    for (const FocusCase& c : kFocusCases) {
        SCOPED_TRACE(c.text);
        LineEditPane* pane = attach(new LineEditPane(utf8("Default"), utf8("DialogText")), 10, 10);
        pane->setText(utf8(c.text), false);
        PaneSignals signals(*pane);
        pane->setFocus();
        EXPECT_EQ(pane->caretPosition(), c.caret);
        EXPECT_EQ(pane->selection().start(), 0u);
        EXPECT_EQ(pane->selection().end(), c.caret);
        EXPECT_EQ(pane->caret().position().x, 10.0 * c.caret);
        EXPECT_EQ(signals.joined(), "caret focusIn");
        owned.clear();
    }
}

// Focusing a second pane takes the focus from the first. Its selection 1 to 2 stays as it was, and
// "focusOut" is the only signal.
TEST_F(LineEditPaneTest, LosingTheFocusHidesTheCaretAndKeepsTheSelection) {
    LineEditPane* first = focusedPane("abc");
    first->select(1, 2);
    PaneSignals signals(*first);
    focusedPane("other");
    EXPECT_FALSE(first->caret().isActive());
    EXPECT_EQ(first->selection().start(), 1u);
    EXPECT_EQ(first->selection().end(), 2u);
    EXPECT_EQ(signals.joined(), "focusOut");
}

TEST_F(LineEditPaneTest, ClicksPlaceTheCaretAtTheNearestBoundaryAndADoubleClickSelectsAll) {
    LineEditPane* pane = attach(new LineEditPane(utf8("Default"), utf8("DialogText")), 10, 10);
    pane->setText(utf8("abcdef"), false);
    // 10 + 24: past the middle of the third character.
    click(34, 15);
    EXPECT_EQ(viewport.focusWidget(), pane);
    // Inside the pane the press is at x 24, nearer to boundary 2 at x 20 than to boundary 3 at x
    // 30. The later clicks at 36 fall on x 26 and round to 3.
    EXPECT_EQ(pane->caretPosition(), 2u);
    // Focusing selects all, so the press has to come after it and clear that selection again.
    EXPECT_TRUE(pane->selection().empty());
    EXPECT_TRUE(pane->caret().isActive());
    EXPECT_EQ(viewport.compositionsStopped, 2) << "the focus change and the press";
    click(36, 15, 2);
    EXPECT_EQ(pane->selection().start(), 0u);
    EXPECT_EQ(pane->selection().end(), 6u);
    EXPECT_FALSE(pane->caret().isActive());
    // A third click in a row acts like a single one: it places the caret and drops the full
    // selection.
    click(36, 15, 3);
    EXPECT_EQ(pane->caretPosition(), 3u);
    EXPECT_TRUE(pane->selection().empty());
}

// The pane starts at x 10. The press at 21 is x 11, nearest to boundary 1, and becomes the anchor;
// the last move to 52 is x 42, nearest to 4. The move between them passes through without being
// checked.
TEST_F(LineEditPaneTest, ADragSelectsFromThePressToThePointer) {
    LineEditPane* pane = attach(new LineEditPane(utf8("Default"), utf8("DialogText")), 10, 10);
    pane->setText(utf8("abcdef"), false);
    viewport.dispatchMouseDown(MouseButtonEvent({21, 15}, 0, 1, 1));
    viewport.dispatchMouseMove(MouseEvent({45, 15}, lumo::gui::ModLeftButton));
    viewport.dispatchMouseMove(MouseEvent({52, 15}, lumo::gui::ModLeftButton));
    viewport.dispatchMouseUp(MouseButtonEvent({52, 15}, 0, 1, 1));
    EXPECT_EQ(pane->selection()._markerPos, 1u);
    EXPECT_EQ(pane->selection()._currentPos, 4u);
}

TEST_F(LineEditPaneTest, ADragBeyondTheVisibleEdgeAsksToScrollEveryHundredthOfASecond) {
    // A parent 60 wide clips the pane's 20 characters.
    Widget* clip = attach(new Widget(false, true), 0, 0, 60, 20);
    // This pane goes into the clipping parent by hand, so the test also has to hand it to owned
    // and load its style, without which it would have no font to measure the text with.
    auto* pane = new LineEditPane(utf8("Default"), utf8("DialogText"));
    owned.emplace_back(pane);
    clip->addChild(pane);
    pane->updateStyle();
    pane->setText(utf8("abcdefghijklmnopqrst"), false);
    std::vector<bool> asked;
    pane->OnAutoScroll.connect([&](bool towardsEnd) { asked.push_back(towardsEnd); });
    viewport.dispatchMouseDown(MouseButtonEvent({10, 5}, 0, 1, 1));
    // x 70 is 10 beyond the visible edge at 60, so the move itself already asks for a scroll
    // towards the end.
    viewport.dispatchMouseMove(MouseEvent({70, 5}, lumo::gui::ModLeftButton));
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(asked.front());
    // The later counts are relative to this one, so the test does not fix how often the move alone
    // asks.
    const size_t afterMove = asked.size();
    for (int i = 0; i < 3; ++i) {
        // Slightly more than 0.01 s, so that rounding cannot leave a step just short of the
        // interval.
        viewport.advanceTime(0.0101);
    }
    EXPECT_EQ(asked.size(), afterMove + 3) << "one step each 0.01 s";
    // 70 + 6 = 76, which is nearest to the boundary at 80, character 8. The selection grows
    // although the pointer does not move.
    EXPECT_EQ(pane->selection()._currentPos, 8u) << "x 70 + 3 steps of 2";
    viewport.dispatchMouseUp(MouseButtonEvent({70, 5}, 0, 1, 1));
    // Time for five more steps, none of which may happen once the button is up.
    viewport.advanceTime(0.05);
    EXPECT_EQ(asked.size(), afterMove + 3) << "the drag's end stops the repetition";
}

TEST_F(LineEditPaneTest, KeepSelectionOnClickKeepsItWhileFocused) {
    LineEditPane* pane = focusedPane("abcdef");
    pane->setKeepSelectionOnClick(true);
    pane->select(1, 4);
    // The click falls at x 30, inside the selection 1 to 4. Without the setting it would have
    // collapsed the selection to a caret.
    click(40, 15);
    EXPECT_EQ(pane->selection().start(), 1u);
    EXPECT_EQ(pane->selection().end(), 4u);
}

TEST_F(LineEditPaneTest, SelectClampsBothEndsToTheText) {
    LineEditPane* pane = focusedPane("abc");
    // The anchor 100 becomes 3 and the moving end stays 2, so the order is kept. Painting and
    // deleting then run on the clamped range, and Delete removes just "c".
    pane->select(100, 2);
    EXPECT_EQ(pane->selection()._markerPos, 3u);
    EXPECT_EQ(pane->selection()._currentPos, 2u);
    lumo::gui::testing::RecordingCanvas canvas;
    pane->paint(canvas);
    EXPECT_TRUE(key(KcDelete));
    EXPECT_EQ(plain(pane->text()), "ab");
}

// Four characters give 4 * 10 + 1 = 41. An empty text is a case of its own and gets 2 instead of
// 1.
TEST_F(LineEditPaneTest, ThePaneIsAsWideAsItsTextPlusTheCaret) {
    LineEditPane* pane = focusedPane("");
    EXPECT_EQ(pane->size(), Vec(2, 10)) << "empty: caret width + 1, ascent + descent";
    pane->setText(utf8("abcd"), false);
    EXPECT_EQ(pane->size(), Vec(41, 10));
    EXPECT_EQ(pane->caret().size(), Vec(1, 10));
}

TEST_F(LineEditPaneTest, PaintingDrawsTheRunsAroundAHighlightedSelection) {
    LineEditPane* pane = focusedPane("abcdef");
    pane->select(1, 4);
    lumo::gui::testing::RecordingCanvas canvas;
    EditFont& font = fontOf(*pane);
    // Both logs are emptied right before painting, so the indices below refer to this paint alone.
    font.drawn.clear();
    style->drawn.clear();
    pane->paint(canvas);
    // The selection 1 to 4 splits the text into three runs that start at x 0, 10 and 40, and the
    // highlight spans exactly the middle one.
    ASSERT_EQ(font.drawn.size(), 3u);
    // Baseline (10 + cap height 6) / 2 = 8.
    EXPECT_EQ(font.drawn[0].text, "a");
    EXPECT_EQ(font.drawn[0].rect.mins, Vec(0, 8));
    EXPECT_EQ(font.drawn[1].text, "bcd");
    EXPECT_EQ(font.drawn[1].rect.mins, Vec(10, 8));
    EXPECT_EQ(font.drawn[2].text, "ef");
    EXPECT_EQ(font.drawn[2].rect.mins, Vec(40, 8));
    ASSERT_EQ(style->drawn.size(), 1u);
    EXPECT_EQ(style->drawn[0].part, "LineEditSelectedText");
    EXPECT_EQ(style->drawn[0].rect, Rect(Vec(10, 0), Vec(40, 10)));
    // Unfocused, the selection is drawn without its highlight.
    focusedPane("other");
    font.drawn.clear();
    style->drawn.clear();
    pane->paint(canvas);
    EXPECT_EQ(font.drawn.size(), 3u);
    EXPECT_TRUE(style->drawn.empty());
}

TEST_F(LineEditPaneTest, AMaskedPaneShowsAsterisksAndKeepsItsText) {
    LineEditPane* pane = focusedPane("");
    pane->setMasked(true);
    pane->setText(utf8("pässwd"), false);
    lumo::gui::testing::RecordingCanvas canvas;
    EditFont& font = fontOf(*pane);
    font.drawn.clear();
    pane->paint(canvas);
    ASSERT_EQ(font.drawn.size(), 1u);
    // One asterisk stands for each character, not each byte: "pässwd" has 6 characters but 7 bytes
    // in UTF-8.
    EXPECT_EQ(font.drawn[0].text, "******");
    EXPECT_EQ(plain(pane->text()), "pässwd");
}

TEST_F(LineEditPaneTest, ALongTextIsPaintedOnlyWhereItIsVisible) {
    LineEditPane* pane = focusedPane(std::string(500, 'a'));
    pane->deselect();
    lumo::gui::testing::RecordingCanvas canvas;
    EditFont& font = fontOf(*pane);
    // Moved so that characters 200 to 239 fill the root's 400 units.
    pane->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(-2000, 10)));
    font.drawn.clear();
    pane->paint(canvas);
    ASSERT_EQ(font.drawn.size(), 1u);
    const double from = font.drawn[0].rect.mins.x;
    const double to = from + 10.0 * font.drawn[0].text.size();
    // The drawn run may reach a little past the visible part on either side but must cover it, and
    // fewer than 60 characters means that the rest was skipped.
    EXPECT_LE(from, 2000);
    EXPECT_GE(to, 2400);
    EXPECT_LT(font.drawn[0].text.size(), 60u);
}

}  // namespace line_edit_pane_test
