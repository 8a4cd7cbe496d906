/*
 * Tests the path from HTML text to a stack of labels, first in its parts and then as a whole. The
 * text is normalised so that an XML-like reader accepts it, style sheet rules are parsed into text
 * styles, and styles are merged and finally resolved to defaults. The view tests then set whole
 * documents and inspect the docked labels, their margins, the fonts requested and the links. Unset
 * style fields hold negative markers until they are resolved, which is why many expectations
 * compare with -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/testing/FixedFontManager.h"
#include "plugin/common/gui/HtmlEntities.h"
#include "plugin/common/gui/SimpleHTMLView.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
namespace html = lumo::plugin_common::html;
using gui_test_kit::L;
using gui_test_kit::str;

// A run of one kind of whitespace folds to a single character of that kind, so three tabs leave a
// tab, not a space. Names become numbers, which need no entity declarations when read. An
// ampersand becomes &#38; and not a bare character, so "&amp;lt;" still reads as the text "&lt;"
// and not as "<". Names are case-sensitive.
TEST(SimpleHtmlNormalisation, FoldsWhitespaceClosesBreaksAndNumbersNamedReferences) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb", "a b"},
        {"a    b\t\t\tc", "a b\tc"},
        {"<br><hr>", "<br/><hr/>"},
        {"&nbsp;&nbsp;", "&#160;&#160;"},
        {"&copy; &thetasym; &apos; &euro; &amp;lt;", "&#169; &#977; &#39; &#8364; &#38;lt;"},
        // Left out of the table, unknown, or not a reference at all: left for the reader.
        {"&frasl; &lang; &bogus; & ;", "&frasl; &lang; &bogus; & ;"},
        {"&COPY;", "&COPY;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(pc::SimpleHTMLView::normalised(L(c.in))), c.out) << c.in;
    }
    // Pins the size of the reference table, so an entry added or dropped by accident is noticed; a
    // deliberate change must update this number.
    EXPECT_EQ(html::namedReferenceCount(), 241u);
}

// Points are turned into pixels by 4/3 and cut to whole numbers: 7.5 gives 10, and 5 gives 6.67,
// so 6. An empty text is 0, while negative, overflowing and "em" sizes give 16.
TEST(SimpleHtmlStyle, SizesInPointsPixelsAndPlainNumbers) {
    const struct {
        const char* text;
        int32_t pixels;
    } cases[] = {{"12pt", 16},
                 {"7.5PT", 10},
                 {"5pt", 6},
                 {"100pt", 133},
                 {"14px", 14},
                 {"7", 7},
                 {"+4", 4},
                 {"", 0},
                 {"1.5em", 16},
                 {"-3", 16},
                 {"-2px", 16},
                 {"12 px", 12},
                 {"99999999999px", 16},
                 {"99999999999", 16},
                 {"1e40pt", 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(html::parseSize(L(c.text)), c.pixels) << c.text;
    }
}

TEST(SimpleHtmlStyle, RulesOfTheStyleSheet) {
    const html::TagClasses rules = html::parseStyleSheet(
        L("p {padding: 4px 8px 2px 1px; color: #0000FF}  h1{margin:3px}  .Note  { color: red; "
          "text-decoration: inherit; font-weight: bold; font-style: italic }"
          "b { padding: 1 2 3 4 5; color: #zz0000; direction: rtl; height: 20px; unknown: 1 }"));
    // Selectors are stored in upper case, class names with their dot, so the look-ups below use
    // "P" and ".NOTE" although the sheet writes them otherwise.
    ASSERT_EQ(rules.size(), 4u);
    const html::TextStyle& p = rules.at(L("P"));
    // Four sizes go clockwise from the top: top, right, bottom, left. A single size, as for h1
    // below, applies to all four sides, hence the sum 4 * 3 = 12.
    EXPECT_EQ(p.paddingTop, 4);
    EXPECT_EQ(p.paddingRight, 8);
    EXPECT_EQ(p.paddingBottom, 2);
    EXPECT_EQ(p.paddingLeft, 1);
    EXPECT_TRUE(p.colorIs(0, 0, 1, 1));
    const html::TextStyle& h1 = rules.at(L("H1"));
    EXPECT_EQ(h1.paddingTop + h1.paddingBottom + h1.paddingLeft + h1.paddingRight, 12);
    const html::TextStyle& note = rules.at(L(".NOTE"));
    EXPECT_TRUE(note.colorIs(0, 0, 0, -1)) << "a colour name is not understood";
    // "inherit" sets the reset; later bits are or-ed into it as into any value.
    EXPECT_EQ(note.decoration, 8 | 1 | 2);
    const html::TextStyle& b = rules.at(L("B"));
    EXPECT_EQ(b.paddingTop, -1) << "five sizes are refused";
    // A pair of digits that is not hexadecimal reads as -1 and is still divided by 255 like a
    // valid one.
    EXPECT_FLOAT_EQ(b.color[0], -1.0f / 255.0f);
    EXPECT_EQ(b.direction, 2);
    EXPECT_EQ(b.height, 20);
}

TEST(SimpleHtmlStyle, MergingAndResetsFallBackToTheDefaults) {
    html::TextStyle link = html::builtInTagClasses().at(L("A"));
    html::TextStyle bold = html::builtInTagClasses().at(L("B"));
    html::TextStyle target = link;
    // With false the decoration bits are combined, 4 from the link and 1 from bold; with true the
    // incoming value replaces the old one.
    html::merge(target, bold, false);
    EXPECT_EQ(target.decoration, 4 | 1);
    html::merge(target, bold, true);
    EXPECT_EQ(target.decoration, 1);

    html::TextStyle reset;
    // The reset markers have to win over the link's own decoration and colour, even in a merge
    // that does not replace. Resolving then turns them into no decoration and opaque black.
    reset.decoration = html::TextStyle::kResetDecoration;
    reset.setColor(0, 0, 0, -2);
    target = link;
    html::merge(target, reset, false);
    const html::TextStyle plain = html::resolved(target);
    EXPECT_EQ(plain.decoration, 0);
    EXPECT_TRUE(plain.colorIs(0, 0, 0, 1));
    EXPECT_EQ(str(plain.family), "Arial");
    EXPECT_EQ(plain.size, 12);
    EXPECT_EQ(plain.direction, 1);
    EXPECT_EQ(plain.paddingTop, 0);
    // Height keeps its -1 after resolving, unlike padding, which becomes 0: no height was asked
    // for.
    EXPECT_EQ(plain.height, -1);
}

class SimpleHtmlViewTest : public gui_test_kit::PanelTest {
protected:
    // Returns a copy of the entries, empty while the view has no content, so tests can count them
    // without a null check.
    std::vector<gui::FrameLayout::DockEntry> entries() {
        return view.content() ? view.content()->entries()
                              : std::vector<gui::FrameLayout::DockEntry>();
    }
    gui::Label& label(size_t i) { return *dynamic_cast<gui::Label*>(entries().at(i).widget); }

    // Declared before the view, so it is destroyed after it. It records the font requests that a
    // test searches later.
    gui::testing::FixedFontManager fonts{true};
    pc::SimpleHTMLView view;
};

TEST_F(SimpleHtmlViewTest, EveryTextIsALabelStyledByItsElementsAndTheStyleSheet) {
    ASSERT_TRUE(view.setHtml(
        L("<html><head><style>body { padding: 5px 7px } .x { height: 30px }</style></head>"
          "<body><p>plain <b class='x'>bold</b></p><p>a&nbsp;&nbsp;b</p></body></html>")));
    const auto docked = entries();
    ASSERT_EQ(docked.size(), 3u);
    EXPECT_EQ(str(label(0).caption()), "plain ");
    EXPECT_EQ(str(label(1).caption()), "bold");
    // The literal is split because a hexadecimal escape takes as many digits as follow, and the
    // "b" would become part of \xA0.
    EXPECT_EQ(str(label(2).caption()),
              "a\xC2\xA0\xC2\xA0"
              "b");
    for (const auto& entry : docked) {
        EXPECT_EQ(entry.side, gui::FrameLayout::Top);
        EXPECT_EQ(entry.top, 16);
        EXPECT_EQ(entry.bottom, 16);
    }
    EXPECT_EQ(label(1).minimumSize().y, 30);
    // Two sizes mean vertical, then horizontal, so "5px 7px" gives 5 at the top and 7 at the left.
    EXPECT_EQ(view.content()->margin(gui::FrameLayout::Left), 7);
    EXPECT_EQ(view.content()->margin(gui::FrameLayout::Top), 5);
    bool boldAsked = false;
    for (const auto& request : fonts.requests) {
        boldAsked =
            boldAsked || (request.family == "Arial" && request.size == 12 && request.flags == 1);
    }
    EXPECT_TRUE(boldAsked);
}

TEST_F(SimpleHtmlViewTest, LinksAreClickableLabelsButTextNestedInThemIsNot) {
    ASSERT_TRUE(
        view.setHtml(L("<html><body><a href='https://example.invalid/x'>go</a>"
                       "<a>nowhere</a><a href='y'><b>word</b></a></body></html>")));
    ASSERT_EQ(entries().size(), 3u);
    auto* link = dynamic_cast<pc::LinkLabel*>(&label(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(str(link->toolTip()), "https://example.invalid/x");
    EXPECT_FLOAT_EQ(link->color().b, 0.933f);
    // An anchor without a target is still a link label, with an empty tool tip.
    auto* bare = dynamic_cast<pc::LinkLabel*>(&label(1));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(str(bare->toolTip()), "");
    // Text inside an element nested in the link gets a plain label, which takes over the link's
    // colour but not its behaviour.
    EXPECT_EQ(dynamic_cast<pc::LinkLabel*>(&label(2)), nullptr);
    EXPECT_FLOAT_EQ(label(2).color().b, 0.933f) << "the link's colour stays";

    link->onMouseEnter(gui::MouseEvent(lumo::math::GenVec<int, 2>(0, 0), 0));
    EXPECT_EQ(link->cursorId(), 6u);
    link->onMouseLeave();
    EXPECT_EQ(link->cursorId(), 0u);
}

TEST_F(SimpleHtmlViewTest, UnreadableTextKeepsTheOldContentAndTheSameTextIsNotBuiltAgain) {
    const auto good = L("<html><body><p>one</p></body></html>");
    ASSERT_TRUE(view.setHtml(good));
    gui::FrameLayout* shown = view.content();
    EXPECT_TRUE(view.setHtml(good));
    EXPECT_EQ(view.content(), shown);

    // A text that fails must not be remembered as the current one, or the shortcut for an
    // unchanged text would report success on the second try.
    for (const char* bad : {"<html><body><p>unclosed</body></html>", "<html", "plain text"}) {
        EXPECT_FALSE(view.setHtml(L(bad))) << bad;
        EXPECT_EQ(view.content(), shown) << bad;
        EXPECT_FALSE(view.setHtml(L(bad))) << "a failed text fails again, not as shown";
    }

    // A well-formed document without a body succeeds and replaces the old content with an empty
    // one, unlike the unreadable texts above.
    EXPECT_TRUE(view.setHtml(L("<html><p>no body</p></html>")));
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(
        view.setHtml(L("<html><body><h1 class='a b'>&undefined; &#65;</h1>"
                       "<p style='x'>99</p></body></html>")));
    ASSERT_EQ(entries().size(), 2u);
    // The unknown name survives as literal text, while the numeric reference beside it is decoded:
    // 65 is "A".
    EXPECT_EQ(str(label(0).caption()), "&undefined; A");
    EXPECT_EQ(entries()[0].top, 21);
}

}  // namespace
