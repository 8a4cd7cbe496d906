/*
 * Runs a focused line edit pane through its clipboard commands, its paste decoding and its
 * input-method composition, and checks text, caret, selection and emitted signals after the steps.
 * The fixture supplies the pane, a clipboard store held in memory and a viewport that counts how
 * often a composition was stopped. Table-driven tests walk an array of cases, and the others
 * script one sequence in which later steps build on the state left by earlier ones. Characters are
 * 10 units wide in the edit font, so expected widths and rectangles follow directly from character
 * counts.
 */
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/LineEditPane.h"
#include "gui/widgets/tests/LineEditFixture.h"

namespace line_edit_pane_commands_test {

using namespace line_edit_testing;
using lumo::gui::KcA;
using lumo::gui::KcC;
using lumo::gui::KcRight;
using lumo::gui::KcV;
using lumo::gui::KcX;
using lumo::gui::MarkedTextSegment;
using lumo::gui::ModCommand;
using LineEditPaneCommandsTest = EditTest;
using Formats = std::map<std::string, std::string>;

enum Command { Copy, Cut, Paste };

// One row of the command table. marker and current go to select() as they stand, so a row may run
// backwards, as "cut" does with 4 and 1. A maxLength of 0 means no limit: the line break row grows
// to 12 characters with it. signals lists the emitted names in order, joined by spaces, and an
// empty string demands silence.
struct CommandCase {
    const char* name;
    size_t marker;
    size_t current;
    Formats clipboard;
    Command command;
    size_t maxLength;
    bool masked;
    bool refuseDigits;
    const char* text;
    const char* clipboardAfter;  // its "text/plain"; null: not there
    size_t caret;
    const char* signals;
};

// From "abcdef" with the selection given.
const CommandCase kCommandCases[] = {
    {"copy", 1, 4, {}, Copy, 0, false, false, "abcdef", "bcd", 6, ""},
    {"copy with nothing selected",
     2,
     2,
     {{"text/plain", "old"}},
     Copy,
     0,
     false,
     false,
     "abcdef",
     "",
     6,
     ""},
    {"cut", 4, 1, {}, Cut, 0, false, false, "aef", "bcd", 1, "changed"},
    {"masked copy", 1, 4, {{"text/plain", "old"}}, Copy, 0, true, false, "abcdef", "old", 6, ""},
    {"masked cut", 1, 4, {{"text/plain", "old"}}, Cut, 0, true, false, "abcdef", "old", 6, ""},
    {"paste over a selection",
     1,
     4,
     {{"text/plain", "X"}},
     Paste,
     0,
     false,
     false,
     "aXef",
     "X",
     2,
     "changed edited caret"},
    {"paste turns line breaks into single spaces",
     6,
     6,
     {{"text/plain", "a\r\n\r\nb\n\rc\r"}},
     Paste,
     0,
     false,
     false,
     "abcdefa b c ",
     "a\r\n\r\nb\n\rc\r",
     12,
     "changed edited caret"},
    {"paste beyond the limit keeps the first characters",
     6,
     6,
     {{"text/plain", "12345"}},
     Paste,
     8,
     false,
     false,
     "abcdef12",
     "12345",
     8,
     "changed edited caret"},
    {"paste into a full field",
     6,
     6,
     {{"text/plain", "xyz"}},
     Paste,
     6,
     false,
     false,
     "abcdef",
     "xyz",
     6,
     "changed edited caret"},
    {"paste of nothing still removes the selection",
     1,
     4,
     {},
     Paste,
     0,
     false,
     false,
     "aef",
     nullptr,
     1,
     "changed edited"},
    {"paste that the validator refuses",
     1,
     4,
     {{"text/plain", "42"}},
     Paste,
     0,
     false,
     true,
     "aef",
     "42",
     1,
     "changed edited"},
};

// Copy never moves the caret, so it stays at 6, where focusing left it, while a cut from 1 to 4
// puts it at 1. Paste removes the selection before it inserts, which is why a refused or absent
// text still turns "abcdef" into "aef" and announces the change without "caret". In a masked pane,
// copy and cut touch neither the text nor the clipboard.
TEST_F(LineEditPaneCommandsTest, CopyCutAndPasteGoThroughTheClipboardAsTheTableSays) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        LineEditPane* pane = focusedPane("abcdef");
        pane->setMaxLength(c.maxLength);
        pane->setMasked(c.masked);
        if (c.refuseDigits) {
            // The validator is handed the whole candidate text, not just the pasted part, so
            // "a42ef" is turned down as a unit.
            pane->setValidator([](const String& t) {
                return plain(t).find_first_of("0123456789") == std::string::npos;
            });
        }
        pane->select(c.marker, c.current);
        clipboardStore().formats = c.clipboard;
        // Listening starts only after the limit, the mask and the selection are in place, so that
        // the log holds nothing but what the command itself emits.
        PaneSignals signals(*pane);
        switch (c.command) {
            case Copy:
                pane->copy();
                break;
            case Cut:
                pane->cut();
                break;
            case Paste:
                pane->paste();
                break;
        }
        EXPECT_EQ(plain(pane->text()), c.text);
        const auto held = clipboardStore().formats.find("text/plain");
        if (c.clipboardAfter) {
            // This has to be an ASSERT: it leaves the test when the entry is absent, and the next
            // line would otherwise dereference the end iterator.
            ASSERT_NE(held, clipboardStore().formats.end());
            EXPECT_EQ(held->second, c.clipboardAfter);
        } else {
            EXPECT_EQ(held, clipboardStore().formats.end());
        }
        EXPECT_EQ(pane->caretPosition(), c.caret);
        EXPECT_EQ(signals.joined(), c.signals);
        // The extra 1 is the caret's width, so "abcdef" gives 61. The formula fits here because no
        // row ends with an empty text, for which the pane is 2 wide instead.
        EXPECT_EQ(pane->width(), 1 + 10.0 * pane->wideText().length()) << "resized to the text";
        // Drops this row's pane so that the next row starts from a fresh one. It comes last
        // because the checks above still read the pane.
        owned.clear();
    }
}

struct CanCase {
    const char* name;
    Formats clipboard;
    bool canPaste;
};

const CanCase kCanPasteCases[] = {
    {"text", {{"text/plain", "x"}}, true},
    {"an empty text", {{"text/plain", ""}}, false},
    {"file paths with their names", {{"text/uri-list", "file:///a"}, {"text/plain", "/a"}}, false},
    {"nothing", {}, false},
};

// A plain text entry alone is not enough: it must be non-empty, and a "text/uri-list" beside it
// withdraws the offer even though the paths are there as text.
TEST_F(LineEditPaneCommandsTest, PasteIsOfferedForNonEmptyTextThatIsNoFileList) {
    LineEditPane* pane = focusedPane("abc");
    for (const CanCase& c : kCanPasteCases) {
        clipboardStore().formats = c.clipboard;
        EXPECT_EQ(pane->canPaste(), c.canPaste) << c.name;
    }
    // An empty maker leaves the pane without a clipboard. The replacement lasts for the rest of
    // the test, so this step must follow the table. Focusing had selected all of "abc", hence
    // paste() leaves an empty text although there is nothing to insert.
    lumo::gui::setClipboardMaker(std::function<lumo::gui::Clipboard*()>());
    EXPECT_FALSE(pane->canPaste()) << "without a clipboard";
    pane->paste();
    EXPECT_EQ(plain(pane->text()), "") << "the selection still goes";
}

// Starts from the full selection that focusing makes. The mask withdraws only the two commands
// that would reveal the text, and deleting stays possible until the selection is gone. Selecting
// all depends on there being text, not on a selection.
TEST_F(LineEditPaneCommandsTest, TheQueriesFollowTheSelectionAndTheMask) {
    LineEditPane* pane = focusedPane("abc");
    EXPECT_TRUE(pane->canCut() && pane->canCopy() && pane->canDelete() && pane->canDeselect());
    EXPECT_TRUE(pane->canSelectAll());
    pane->setMasked(true);
    EXPECT_FALSE(pane->canCut() || pane->canCopy());
    EXPECT_TRUE(pane->canDelete());
    pane->deselect();
    EXPECT_FALSE(pane->canDelete() || pane->canDeselect());
    pane->setText(String(), false);
    EXPECT_FALSE(pane->canSelectAll());
}

TEST_F(LineEditPaneCommandsTest, SelectAllHidesTheCaretAtTheEndAndTheNextRightCollapsesThere) {
    LineEditPane* pane = focusedPane("abcdef");
    pane->setCaretPosition(2);
    // deselect() leaves an empty selection at the caret, here at 2, and hides the caret rather
    // than showing it.
    pane->deselect();
    EXPECT_FALSE(pane->caret().isActive());
    EXPECT_EQ(pane->selection().start(), 2u);
    PaneSignals signals(*pane);
    pane->selectAll();
    EXPECT_TRUE(signals.log->empty());
    EXPECT_FALSE(pane->caret().isActive());
    EXPECT_EQ(pane->caretPosition(), 6u);
    // With 0 to 6 selected, Right collapses to the end of the selection instead of moving one
    // further, and the caret becomes visible again.
    key(KcRight);
    EXPECT_TRUE(pane->selection().empty());
    EXPECT_EQ(pane->caretPosition(), 6u);
    EXPECT_TRUE(pane->caret().isActive());
}

TEST_F(LineEditPaneCommandsTest, DeleteWithNothingSelectedChangesNothingButAnnouncesAChange) {
    LineEditPane* pane = focusedPane("abc");
    pane->deselect();
    PaneSignals signals(*pane);
    // Listeners of "changed" must therefore not assume that the text differs from what they saw
    // last.
    pane->deleteSelection();
    EXPECT_EQ(plain(pane->text()), "abc");
    EXPECT_EQ(signals.joined(), "changed");
}

// Each shortcut works on what the one before left: the cut empties 0 to 3 and leaves the caret at
// 0, so two pastes of "abc" stack up before "def", and selecting all then covers 3 + 3 + 3 = 9
// characters.
TEST_F(LineEditPaneCommandsTest, CommandShortcutsReachThePaneThroughTheRootWidget) {
    LineEditPane* pane = focusedPane("abcdef");
    pane->select(0, 3);
    EXPECT_TRUE(key(KcC, ModCommand));
    EXPECT_EQ(clipboardStore().formats["text/plain"], "abc");
    EXPECT_TRUE(key(KcX, ModCommand));
    EXPECT_EQ(plain(pane->text()), "def");
    EXPECT_TRUE(key(KcV, ModCommand));
    EXPECT_TRUE(key(KcV, ModCommand));
    EXPECT_EQ(plain(pane->text()), "abcabcdef");
    EXPECT_TRUE(key(KcA, ModCommand));
    EXPECT_EQ(pane->selection().end() - pane->selection().start(), 9u);
}

// bytes is a std::string, not a C string, so that a case can contain a zero byte. expected holds
// one code point per element.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<unsigned> expected;
};

const unsigned R = 0xFFFD;

// Some literals are split because a hex escape swallows all the hex digits that follow: "\x82a"
// would be one escape, not a byte and a letter. The zero byte case passes its length, since
// construction from a plain literal would stop after "a".
const std::vector<DecodeCase>& decodeCases() {
    static const std::vector<DecodeCase> cases = {
        {"ascii", "abc", {'a', 'b', 'c'}},
        {"line breaks", "\n\nx\r\n", {' ', 'x', ' '}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"cut short at the end", "a\xC3", {'a', R}},
        {"cut short before a letter",
         "\xE2\x82"
         "a",
         {R, 'a'}},
        {"a lone continuation byte", "\x80x", {R, 'x'}},
        {"an overlong form", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"a byte UTF-8 never uses",
         "\xFF"
         "b",
         {R, 'b'}},
        {"a zero byte", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    return cases;
}

// A sequence that begins well and breaks off gives one replacement for the part read: E2 82 before
// "a" yields R, 'a'. Bytes that cannot form a valid start are replaced singly, so the surrogate ED
// A0 80 yields three. Runs of line breaks become one space in the same pass.
TEST_F(LineEditPaneCommandsTest, ClipboardBytesThatAreNotUtf8BecomeReplacementCharacters) {
    for (const DecodeCase& c : decodeCases()) {
        const WString w = lumo::gui::singleLineText(c.bytes);
        EXPECT_EQ(std::vector<unsigned>(w.begin(), w.end()), c.expected) << c.name;
    }
}

// Each round of "ok\xC3(\xFF" decodes to five characters, o, k, R, ( and R, so 1000 rounds give
// 5000, and index 2 is the first replacement. Back in UTF-8 a replacement takes three bytes, which
// makes 9 bytes a round.
TEST_F(LineEditPaneCommandsTest, PastingInvalidUtf8InsertsReplacementsQuietly) {
    LineEditPane* pane = focusedPane("");
    LogCapture log;
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += "ok\xC3(\xFF";
    }
    clipboardStore().formats = {{"text/plain", bytes}};
    pane->paste();
    EXPECT_EQ(pane->wideText().length(), 5000u);
    EXPECT_EQ(pane->wideText()[2], R);
    EXPECT_EQ(log.count("", lumo::debug::CRITICAL), 0) << "no report per broken byte";
    EXPECT_EQ(pane->text().length(), 1000u * (2 + 3 + 1 + 3));
}

TEST_F(LineEditPaneCommandsTest, AMegabytePasteArrivesWholeOrCutToTheLimit) {
    std::string bytes;
    while (bytes.size() < (2u << 20)) {
        bytes += "0123456789abcdefghijklmnopqrstuvwxyz 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.\r\n";
    }
    clipboardStore().formats = {{"text/plain", bytes}};
    // A line is 36 + 1 + 36 + 1 characters and a two-byte line break, 76 bytes in all. The break
    // becomes one space, leaving 75 characters. Appending stops at the first whole line past 2
    // MiB, so the division has no remainder.
    const size_t lines = bytes.size() / 76;
    LineEditPane* pane = focusedPane("");
    pane->paste();
    EXPECT_EQ(pane->wideText().length(), lines * 75);
    EXPECT_EQ(pane->caretPosition(), lines * 75);
    EXPECT_EQ(pane->width(), 1 + 10.0 * lines * 75);
    LineEditPane* capped = focusedPane("");
    capped->setMaxLength(100);
    // Pasting leaves the clipboard as it was, so the second pane gets the same bytes and keeps the
    // first 100 characters.
    capped->paste();
    EXPECT_EQ(capped->wideText().length(), 100u);
    EXPECT_EQ(capped->caretPosition(), 100u);
}

TEST_F(LineEditPaneCommandsTest, ComposedTextIsMarkedThenCommittedInPlace) {
    LineEditPane* pane = focusedPane("abcd");
    pane->setCaretPosition(2);
    pane->deselect();
    // Taken after the setup, since focusing may itself stop a composition. The last check then
    // shows that an ordinary commit does not ask the platform to stop.
    const int stopped = viewport.compositionsStopped;
    PaneSignals signals(*pane);
    pane->setMarkedText(wide("か"), {MarkedTextSegment()}, 1);
    EXPECT_EQ(plain(pane->text()), "abかcd");
    EXPECT_EQ(pane->markedStart(), 2u);
    EXPECT_EQ(pane->markedLength(), 1u);
    // The new marked text replaces the old one instead of adding to it. The last argument is the
    // caret's place within the marked text, so the caret lands at 2 + 2 = 4.
    pane->setMarkedText(wide("かな"), {MarkedTextSegment()}, 2);
    EXPECT_EQ(plain(pane->text()), "abかなcd");
    EXPECT_EQ(pane->caretPosition(), 4u);
    pane->insertText(wide("仮名"));
    EXPECT_EQ(plain(pane->text()), "ab仮名cd");
    EXPECT_EQ(pane->markedLength(), 0u);
    EXPECT_EQ(pane->caretPosition(), 4u);
    EXPECT_EQ(signals.joined(), "changed caret changed caret changed caret")
        << "committed text is no typed edit";
    EXPECT_EQ(viewport.compositionsStopped, stopped);
}

// From "aΩdef" with the caret at 2, Right moves it to 3, and the next text goes in between "d" and
// "e".
TEST_F(LineEditPaneCommandsTest, CommittedTextWithoutAMarkedRangeReplacesTheSelection) {
    LineEditPane* pane = focusedPane("abcdef");
    pane->select(1, 3);
    pane->insertText(wide("Ω"));
    EXPECT_EQ(plain(pane->text()), "aΩdef");
    EXPECT_EQ(pane->caretPosition(), 2u);
    // After an arrow key the caret's empty selection is where the text goes.
    key(KcRight);
    pane->insertText(std::u32string(U"é"));
    EXPECT_EQ(plain(pane->text()), "aΩdéef");
}

TEST_F(LineEditPaneCommandsTest, ACompositionReachingTheLimitStopsWithTheCutText) {
    LineEditPane* pane = focusedPane("abc");
    pane->setMaxLength(5);
    pane->deselect();
    const int stopped = viewport.compositionsStopped;
    // 3 + 2 characters exactly fill the limit of 5. Reaching it is enough to stop the composition
    // and clear the marked range; the text need not exceed it.
    pane->setMarkedText(wide("de"), {}, 2);
    EXPECT_EQ(plain(pane->text()), "abcde");
    EXPECT_EQ(viewport.compositionsStopped, stopped + 1);
    EXPECT_EQ(pane->markedLength(), 0u);
}

// The platform's stop commits the last composition: an empty composition, then the text.
TEST_F(LineEditPaneCommandsTest, ACompositionLongerThanTheFieldIsCommittedOnceAndCut) {
    LineEditPane* pane = focusedPane("abCD");
    pane->setMaxLength(6);
    pane->setCaretPosition(2);
    pane->deselect();
    std::u32string composing;
    // This runs inside the pane's own setComposition(), so the pane must cope with being called
    // again from there. The empty composition removes the marked text before insertText() puts the
    // same characters back as ordinary text.
    viewport.onStopComposing = [&] {
        pane->setComposition(std::u32string(), {}, 0);
        pane->insertText(composing);
    };
    const auto compose = [&](const std::u32string& text) {
        // Must be set before setComposition(), because the stop handler may read it during that
        // call.
        composing = text;
        pane->setComposition(text, {lumo::gui::CompositionUnderline{0, int(text.size()), false}},
                             0);
    };
    compose(U"x");
    EXPECT_EQ(plain(pane->text()), "abxCD");
    // "abxyzCD" would be 7 characters against a limit of 6, so the tail loses its "D". After the
    // commit the caret stands at 5, and of the next 16 composed characters only "u" fits.
    compose(U"xyz");
    EXPECT_EQ(plain(pane->text()), "abxyzC");
    EXPECT_EQ(pane->markedLength(), 0u);
    compose(U"uvwxyz0123456789");
    EXPECT_EQ(plain(pane->text()), "abxyzu") << "the first characters are kept";
    EXPECT_EQ(pane->caretPosition(), 6u);
}

// Four segments go in and one line comes out: the first is clipped to the text, the next two start
// beyond it, and the last has its underline turned off. The huge one also checks that adding
// location and length, which would wrap around in 64 bits, does not bring it back into range.
TEST_F(LineEditPaneCommandsTest, UnderlinesOfTheCompositionStayWithinTheText) {
    LineEditPane* pane = focusedPane("ab");
    pane->deselect();
    MarkedTextSegment inside;
    inside.location = 1;
    inside.length = 50;
    inside.color = lumo::gui::CanvasColor(1, 0, 0, 1);
    MarkedTextSegment beyond;
    beyond.location = 40;
    beyond.length = 3;
    MarkedTextSegment huge;
    huge.location = ~uint64_t(0);
    huge.length = ~uint64_t(0);
    MarkedTextSegment plainRun;
    plainRun.underline = false;
    pane->setMarkedText(wide("かなA"), {inside, beyond, huge, plainRun}, 3);
    lumo::gui::testing::RecordingCanvas canvas;
    pane->paint(canvas);
    std::vector<lumo::gui::testing::RecordingCanvas::Call> lines;
    for (const auto& call : canvas.calls) {
        if (call.what == "drawLine") {
            lines.push_back(call);
        }
    }
    // From the second composed character to the end of the text, 0.7 in from both ends, on
    // ascent 8 + underline offset 1.
    ASSERT_EQ(lines.size(), 1u);
    // The composed text starts at character 2, so location 1 is character 3 at x 30, and the text
    // ends at 5 characters, x 50.
    EXPECT_NEAR(lines[0].points[0].x, 30.7, 1e-9);
    EXPECT_NEAR(lines[0].points[1].x, 49.3, 1e-9);
    EXPECT_EQ(lines[0].points[0].y, 9.5);
    EXPECT_EQ(lines[0].colors[0], lumo::gui::CanvasColor(1, 0, 0, 1));
}

// With "xy" marked at 2, the text is "abxycd". Index 0 therefore lies at x 20, and a range that is
// too long stops at the end of the whole text, x 60, not at the end of the marked part. Negative
// indices are clamped to the marked start, which gives a rectangle of no width.
TEST_F(LineEditPaneCommandsTest, TheCandidateWindowRectangleCountsFromTheMarkedStart) {
    LineEditPane* pane = focusedPane("abcd");
    pane->setCaretPosition(2);
    pane->deselect();
    pane->setMarkedText(wide("xy"), {}, 2);
    EXPECT_EQ(pane->firstRectForCharacterRange(0, 2), Rect(Vec(20, 0), Vec(40, 10)));
    EXPECT_EQ(pane->firstRectForCharacterRange(1, 100), Rect(Vec(30, 0), Vec(60, 10)));
    EXPECT_EQ(pane->characterRect(-4, -1), Rect(Vec(20, 0), Vec(20, 10)));
}

TEST_F(LineEditPaneCommandsTest, APressEndsTheComposition) {
    LineEditPane* pane = focusedPane("ab");
    pane->deselect();
    pane->setMarkedText(wide("x"), {}, 1);
    // Read after the composition began. The pane already has the focus, so the click adds just the
    // one stop that comes from the press.
    const int before = viewport.compositionsStopped;
    click(15, 15);
    EXPECT_EQ(viewport.compositionsStopped, before + 1);
    EXPECT_EQ(pane->markedLength(), 0u);
}

}  // namespace line_edit_pane_commands_test
