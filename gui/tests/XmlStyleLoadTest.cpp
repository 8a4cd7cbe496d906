/*
 * Writes small skin sheets and pictures into a test folder, loads them through XmlStyle and checks
 * what comes out. The XmlStyle constructor does the loading, so a sheet and the files it names
 * have to be written before the style is built. Sheets that load are checked through the style's
 * queries, the font requests recorded by the fixture's font manager and the paints collected by a
 * recording canvas. Sheets that fail come from a table of broken skins, and each must end the load
 * with one exact message. Two tests also read the captured log, because some mistakes are only
 * reported and do not stop the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/XmlStyle.h"
#include "gui/testing/FixedFontManager.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/testing/SkinFolder.h"
#include "imaging/Image.h"

namespace xml_style_load_test {

using lumo::gui::CanvasColor;
using lumo::gui::Margins;
using lumo::gui::StyleException;
using lumo::gui::XmlStyle;
using lumo::gui::testing::FixedFontManager;
using lumo::gui::testing::PaintRecordingCanvas;
using lumo::gui::testing::SkinFolder;
using String = XmlStyle::String;
using Rect = XmlStyle::Rect;
using Vec = XmlStyle::Vec;

String str(const std::string& s) {
    return String(s);
}

// Puts the body between the XML declaration and a closed root element, so a test lists only the
// elements it is about. A file that must be malformed, such as b.xml in the case MalformedInclude,
// is written without this helper.
std::string sheet(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<skin>\n" + body + "\n</skin>\n";
}

// The message of the StyleException the load ends with, or a note of what happened instead.
std::string loadError(const std::string& path) {
    try {
        XmlStyle style(str(path));
    } catch (const StyleException& e) {
        return e.what();
    } catch (const std::exception& e) {
        // The prefix keeps this text from equalling an expected message, so an exception of the
        // wrong type fails the comparison even when its wording is right.
        return std::string("not a StyleException: ") + e.what();
    }
    return "loaded";
}

// Copies the names into plain strings so that gtest can compare and print them. The order is kept,
// so the expectations check the order of the style's lists as well as their content.
std::vector<std::string> names(const XmlStyle::Names& list) {
    std::vector<std::string> out;
    for (const String& s : *list) {
        out.push_back(s.c_str());
    }
    return out;
}

// Shared by the plain tests and the table of broken skins. gtest builds a new fixture object for
// each test, so the font requests counted in one test do not include those of another.
class XmlStyleLoadTest : public ::testing::Test {
protected:
    // The size matters: the cases about sub-images expect the words "8 by 8 image" for a.png, and
    // the subrect 0;0;9;8 is wrong only because it passes the right edge by one.
    void SetUp() override { skin.writePng("a.png", 8, 8, 0x336699ff); }

    // Paints `part` in `state` and answers what was painted.
    std::vector<PaintRecordingCanvas::Paint> paint(XmlStyle& style, const char* part,
                                                   const char* state) {
        PaintRecordingCanvas canvas;
        // The rectangle is 40 by 20 at the origin and the text is empty. Expected rectangles
        // follow from this, such as 1;1 to 39;19 for a margin of 1 on each side.
        style.drawPart(canvas, Rect(Vec(0, 0), Vec(40, 20)), str(part), str(state), String());
        return canvas.paints;
    }

    // Not passed to XmlStyle anywhere, yet the tests read here what a load asked for, in order:
    // family, size and flags.
    FixedFontManager fonts;
    SkinFolder skin;
};

TEST_F(XmlStyleLoadTest, AnswersWhatTheSheetAndItsIncludesDefine) {
    skin.writePng("sub/frame.png", 12, 12, 0xffffffff, 3, 0x000000ff);
    // The picture is named relative to the included sheet's own folder: "frame.png" in
    // sub/inner.xml has to resolve to sub/frame.png, which the check of imageNames confirms.
    skin.write("sub/inner.xml", sheet(R"(
        <color name="accent" value="0.5;0.25;1;1"/>
        <icon name="frame" img="frame.png" subrect="0;0;12;12"/>
        <icon name="corner" img="frame.png" subrect="0;0;3;3"/>)"));
    // The href begins with a slash but is still looked up below the skin's folder. Order matters
    // for the fonts: "title" inherits from "label", which has to be defined before it.
    const std::string path = skin.write("skin.xml", sheet(R"(
        <!-- comments are skipped everywhere -->
        <include href="/sub/inner.xml"/>
        <font name="label" family="Missing;Fixed" size="12" bold="1"/>
        <font name="title" inherits="label" size="16" bold="0" italic="1"/>
        <widget name="Button">
            <metric name="height" value="22.5"/>
            <string name="caption" value="OK"/>
            <margins name="pad" value="2;4"/>
            <margins name="all" value="3"/>
        </widget>
        <part name="Button"><state name="normal"><colorrect color="accent"/></state></part>)"));
    XmlStyle style(str(path));

    EXPECT_EQ(style.metric(str("Button"), str("height"), 1.0), 22.5);
    // The last argument is the answer when nothing is defined. It serves both for a missing metric
    // of a known widget and, in the next check, for a widget the sheet does not have.
    EXPECT_EQ(style.metric(str("Button"), str("width"), 7.0), 7.0);
    EXPECT_EQ(style.metric(str("Label"), str("height"), 3.0), 3.0);
    EXPECT_STREQ(style.stringMetric(str("Button"), str("caption")).c_str(), "OK");
    EXPECT_TRUE(style.stringMetric(str("Button"), str("tooltip")).empty());
    // Two values are read as horizontal and vertical: "2;4" gives left and right 2, top and bottom
    // 4. A single value, as in "all", reaches the bottom side too.
    const Margins pad = style.margins(str("Button"), str("pad"), Margins{});
    EXPECT_EQ(std::vector<double>({pad.left, pad.top, pad.right, pad.bottom}),
              std::vector<double>({2, 4, 2, 4}));
    EXPECT_EQ(style.margins(str("Button"), str("all"), Margins{}).bottom, 3.0);
    EXPECT_EQ(style.margins(str("Button"), str("none"), Margins{1, 1, 1, 9}).bottom, 9.0);

    EXPECT_EQ(style.color(str("accent")), XmlStyle::Color(0.5f, 0.25f, 1.0f, 1.0f));
    // An unknown colour is answered as transparent black and does not throw.
    EXPECT_EQ(style.color(str("nothing")), XmlStyle::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(style.font(str("label")));
    EXPECT_FALSE(style.font(str("caption")));
    // The families are tried in turn; the inherited font keeps family and flags it does not set.
    ASSERT_EQ(fonts.requests.size(), 4u);
    EXPECT_TRUE(fonts.requests[0].family == "Missing");
    EXPECT_TRUE(fonts.requests[1].family == "Fixed");
    EXPECT_EQ(fonts.requests[1].flags, 1u);
    EXPECT_TRUE(fonts.requests[3].family == "Fixed");
    EXPECT_EQ(fonts.requests[3].size, 16);
    // Bold alone gives 1 in "label" and italic alone gives 2 here. An inherited bold flag would
    // have made it 3, so bold="0" does clear it.
    EXPECT_EQ(fonts.requests[3].flags, 2u);

    EXPECT_EQ(style.iconSize(str("frame")), lumo::math::Vec2i(12, 12));
    EXPECT_EQ(style.iconSize(str("corner")), lumo::math::Vec2i(3, 3));
    EXPECT_EQ(style.iconSize(str("nothing")), lumo::math::Vec2i(0, 0));
    // One picture holding two icons is read once.
    EXPECT_EQ(names(style.imageNames()), std::vector<std::string>({skin.path("sub/frame.png")}));
    // The names come in alphabetical order: "frame" is defined first in the sheet but is listed
    // second.
    EXPECT_EQ(names(style.iconNames()), std::vector<std::string>({"corner", "frame"}));
    EXPECT_EQ(names(style.colorNames()), std::vector<std::string>({"accent"}));
    EXPECT_EQ(names(style.fontNames()), std::vector<std::string>({"label", "title"}));
    EXPECT_EQ(names(style.widgetNames()), std::vector<std::string>({"Button"}));
    EXPECT_EQ(names(style.partNames()), std::vector<std::string>({"Button"}));

    const auto painted = paint(style, "Button", "normal");
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].color, CanvasColor(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST_F(XmlStyleLoadTest, RedefinitionsFollowTheirActions) {
    const std::string path = skin.write("skin.xml", sheet(R"(
        <color name="tint" value="1;1;1;1"/>
        <widget name="W"><metric name="a" value="1"/><metric name="b" value="2"/></widget>
        <widget name="W" action="modify"><metric name="b" value="20"/><metric name="c" value="30"/></widget>
        <part name="P"><state name="normal" tinting="tint"><colorrect color="0.5;0.5;0.5;1"/></state></part>
        <color name="tint" value="1;0;0;0.5" action="replace"/>
        <icon name="i"><v img="a.png" subrect="0;0;2;2"/><v img="a.png" subrect="0;0;4;4" factor="2"/></icon>
        <icon name="i" img="a.png" subrect="0;0;3;3"/>
        <icon name="j" img="a.png" subrect="0;0;3;3"/>
        <icon name="j"><v img="a.png" subrect="0;0;5;5"/><v img="a.png" subrect="0;0;6;6" factor="2"/></icon>
        <part name="Q"><state name="normal"><colorrect/></state></part>
        <part name="Q" action="replace"><state name="hover"><colorrect/></state></part>)"));
    XmlStyle style(str(path));

    // "modify" merges the two elements: "a" is missing from the second and keeps 1, "b" goes from
    // 2 to 20, and "c" is added.
    EXPECT_EQ(style.metric(str("W"), str("a"), 0), 1);
    EXPECT_EQ(style.metric(str("W"), str("b"), 0), 20);
    EXPECT_EQ(style.metric(str("W"), str("c"), 0), 30);
    // The state read before the replacement holds the shared colour and paints its new value.
    const auto painted = paint(style, "P", "normal");
    ASSERT_EQ(painted.size(), 1u);
    // Tint and colour are multiplied channel by channel: 1;0;0;0.5 times 0.5;0.5;0.5;1 is
    // 0.5;0;0;0.5. The old white tint would have left 0.5;0.5;0.5;1.
    EXPECT_EQ(painted[0].color, CanvasColor(0.5f, 0.0f, 0.0f, 0.5f));
    // An icon is replaced only by a definition with more variants.
    EXPECT_EQ(style.iconSize(str("i")), lumo::math::Vec2i(2, 2));
    EXPECT_EQ(style.iconSize(str("j")), lumo::math::Vec2i(5, 5));
    // A replaced part is replaced whole.
    EXPECT_EQ(paint(style, "Q", "hover").size(), 1u);
    // "normal" went away with the first definition. Asking for a state the part lacks still paints
    // something: the fallback is opaque red.
    EXPECT_EQ(paint(style, "Q", "normal")[0].color, CanvasColor(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(XmlStyleLoadTest, StateGroupsComposeNamesWithTheStatesBeforeThem) {
    // Each group is combined with the states read before it. "normal" and "pressed" make 2; the
    // hover group adds normal.hover and pressed.hover for 4; the focused group combines with all 4
    // and brings the total to 8. The tag "g" is read the same way as "group".
    const std::string path = skin.write("skin.xml", sheet(R"(
        <part name="P">
            <state name="normal" tinting="1;1;1;0.5"><colorrect color="1;0;0;1"/></state>
            <state name="pressed"><colorrect color="0;1;0;1"/></state>
            <group><state name="hover" tinting="0;0;0;0"><colorrect color="0;0;1;1"/></state></group>
            <g><state name="focused"><colorrect margin="1;1;1;1"/></state></g>
        </part>
        <part name="First">
            <group><state name="on"/><state name="off"/></group>
            <state name="mixed"><use state="on"/><use state="later"/></state>
            <state name="later"><colorrect/></state>
        </part>)"));
    LogCapture log;
    XmlStyle style(str(path));

    const char* const composed[] = {
        "normal",         "pressed",         "normal.hover",         "pressed.hover",
        "normal.focused", "pressed.focused", "normal.hover.focused", "pressed.hover.focused"};
    for (const char* state : composed) {
        EXPECT_FALSE(paint(style, "P", state).empty()) << state;
    }
    // "hover" alone gets the fallback. The alpha of 1 tells it from "normal", whose red is painted
    // with alpha 0.5.
    EXPECT_EQ(paint(style, "P", "hover")[0].color, CanvasColor(1.0f, 0.0f, 0.0f, 1.0f))
        << "the group's own state is not stored";
    const auto painted = paint(style, "P", "normal.hover.focused");
    ASSERT_EQ(painted.size(), 3u);
    // The base state's drawers, then the group's, all with the base state's tint.
    EXPECT_EQ(painted[0].color, CanvasColor(1.0f, 0.0f, 0.0f, 0.5f));
    // The hover state's own tint of 0;0;0;0 would make this blue vanish. The composed state keeps
    // the tint of "normal", so the alpha is 1 times 0.5.
    EXPECT_EQ(painted[1].color, CanvasColor(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(painted[2].rect, Rect(Vec(1, 1), Vec(39, 19)));

    // A group as the first child stores its states under their own names; "use" of a state
    // sees only earlier siblings.
    EXPECT_TRUE(paint(style, "First", "on").empty());
    EXPECT_TRUE(paint(style, "First", "mixed").empty());
    EXPECT_EQ(paint(style, "First", "on.off").size(), 1u) << "the fallback";
    // The unmet condition is logged for "later", which stands after "mixed" in the sheet, and the
    // load goes on without it.
    EXPECT_TRUE(log.contains("found != part.states.end()"));
}

TEST_F(XmlStyleLoadTest, TemplatesAreReadWhereUsedAndAMissingOneIsOnlyReported) {
    // "base" is defined again after the part, without an action, and this is accepted. The part
    // was already read with the first "base", so the green of the second must not appear.
    const std::string path = skin.write("skin.xml", sheet(R"(
        <template name="base" tinting="0.5;0.5;0.5;1"><colorrect color="1;1;1;1"/></template>
        <template name="framed"><use template="base"/><colorrect outline="1"/></template>
        <part name="P"><state name="normal"><use template="framed"/><use template="nowhere"/></state></part>
        <template name="base"><colorrect color="0;1;0;1"/></template>)"));
    LogCapture log;
    XmlStyle style(str(path));
    const auto painted = paint(style, "P", "normal");
    ASSERT_EQ(painted.size(), 2u);
    // White times the template's tint of 0.5;0.5;0.5;1. The tint reaches the drawer although
    // "base" is used only through another template.
    EXPECT_EQ(painted[0].color, CanvasColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(painted[1].what, "strokeRect");
    EXPECT_TRUE(log.contains("template not found: nowhere", lumo::debug::WARNING));
}

TEST_F(XmlStyleLoadTest, FontsFollowTheLanguageCode) {
    // For "de" the entry "fr;de" matches and wins over the later "de" entry, whose family could
    // not be loaded. The empty lang element is passed over.
    const std::string path = skin.write("skin.xml", sheet(R"(
        <font name="f" family="Nope" size="10" bold="1">
            <lang/>
            <lang code="fr;de" family="Fixed" size="14"/>
            <lang code="de" family="Nope" size="99"/>
        </font>
        <font name="g" family="Fixed" size="9"><lang code="de;" size="11"/></font>)"));
    // The setting belongs to the class, not to one style, so it has to be made before the load and
    // stays until it is changed.
    XmlStyle::setLanguage(str("de"));
    {
        XmlStyle style(str(path));
        ASSERT_TRUE(style.font(str("f")));
        ASSERT_GE(fonts.requests.size(), 1u);
        EXPECT_TRUE(fonts.requests[0].family == "Fixed");
        EXPECT_EQ(fonts.requests[0].size, 14);
        EXPECT_EQ(fonts.requests[0].flags, 1u) << "the outer element's flags stay";
    }
    XmlStyle::setLanguage(String());
    // Without a language only a code list with an empty entry matches; "f" then stays "Nope".
    EXPECT_EQ(loadError(path), "cannot load font Nope");
    // The first load has already asked for "g" at size 11. Releasing the manager and clearing the
    // list before the next load make the single request counted below the second sheet's own.
    lumo::gui::releaseFontManager();
    fonts.requests.clear();
    const std::string second = skin.write("second.xml", sheet(R"(
        <font name="g" family="Fixed" size="9"><lang code="de;" size="11"/></font>)"));
    XmlStyle style(str(second));
    ASSERT_EQ(fonts.requests.size(), 1u);
    // "de;" splits into "de" and an empty entry, which matches the empty language, so 11 replaces
    // 9.
    EXPECT_EQ(fonts.requests[0].size, 11);
}

TEST_F(XmlStyleLoadTest, UnusedWordsAndDefaultsAreAccepted) {
    // Nothing here may throw. A flag word such as "sideways" is let through, while an unknown
    // attribute of the same element is an error, as the case TextWithOtherAttribute shows.
    const std::string path = skin.write("skin.xml", sheet(R"(
        <font name="f" family="Fixed" size="10"/>
        <part name="P"><state name="normal">
            <text font="f" flags="center;sideways;middle"/>
            <icon img="a.png"/>
            <xrect img="a.png" subrect="0;0;8;8" border="2;2;2;2" color="0;0;0;1"/>
        </state></part>)"));
    XmlStyle style(str(path));
    PaintRecordingCanvas canvas;
    // Drawn directly and not through paint(), because that helper passes an empty text and this
    // test looks at the text drawer.
    style.drawPart(canvas, Rect(Vec(0, 0), Vec(40, 20)), str("P"), str("normal"), str("Hi"));
    ASSERT_FALSE(canvas.paints.empty());
    EXPECT_EQ(canvas.paints[0].what, "drawText");
    // An icon given only "img" has the default sub-image 0;0;0;0: an empty image.
    EXPECT_EQ(style.partSize(str("P"), Vec(40, 20), str("Hi")), Vec(40, 20));
}

struct BrokenSkin {
    // Also becomes the name of the test, so it has to be unique and made of letters and digits.
    const char* name;
    std::string body;                                        // of skin.xml, inside the root element
    std::vector<std::pair<std::string, std::string>> files;  // more files: name, content
    std::string message;                                     // "$D" stands for the skin's folder
};

// gtest finds this function through the type's namespace and calls it to print a parameter, which
// keeps the output down to the case's name.
void PrintTo(const BrokenSkin& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSkinTest : public XmlStyleLoadTest, public ::testing::WithParamInterface<BrokenSkin> {};

TEST_P(BrokenSkinTest, EndsTheLoadWithItsMessage) {
    const BrokenSkin& c = GetParam();
    for (const auto& file : c.files) {
        skin.write(file.first, file.second);
    }
    const std::string path = skin.write("skin.xml", sheet(c.body));
    std::string expected = c.message;
    // Replaces every "$D", since include chains hold several: "$D/skin.xml -> $D/skin.xml" has
    // two. The search starts over from the front each time, so it ends only if the folder's own
    // path has no "$D".
    for (size_t at = expected.find("$D"); at != std::string::npos; at = expected.find("$D")) {
        expected.replace(at, 2, skin.root());
    }
    EXPECT_EQ(loadError(path), expected);
}

const char* const kFont = R"(<font name="f" family="Fixed" size="10"/>)";

// The font stands before the part so that text drawers in the content can name "f" when the part
// is read.
std::string inPart(const std::string& content) {
    return std::string(kFont) + "<part name=\"P\"><state name=\"s\">" + content + "</state></part>";
}

// The cases also fix which error is met first. In PartRedefinedWithBrokenContent the unknown
// drawer is reported and not the redefinition, so the content is read before the name is refused.
// Templates are read where they are used, so the recursive ones need a part that uses them. In
// IncludesItselfThroughOthers, sub/keep.txt makes the folder "sub" exist, and sub/../c.xml is
// reported as $D/c.xml. A sub-image may touch the edge of the 8 by 8 picture but not pass it,
// start below 0 or have its corners swapped.
INSTANTIATE_TEST_SUITE_P(
    Skins, BrokenSkinTest,
    ::testing::Values(
        BrokenSkin{"UnknownElement", "<frobnicate/>", {}, "unknown tag in the skin file"},
        BrokenSkin{
            "IncludeWithoutHref", "<include file=\"b.xml\"/>", {}, "Invalid include format."},
        BrokenSkin{"MissingInclude",
                   "<include href=\"missing.xml\"/>",
                   {},
                   "Cannot open XmlDocument: $D/missing.xml"},
        BrokenSkin{"MalformedInclude",
                   "<include href=\"b.xml\"/>",
                   {{"b.xml", "<skin><color"}},
                   "Cannot open XmlDocument: $D/b.xml"},
        BrokenSkin{"IncludesItself",
                   "<include href=\"skin.xml\"/>",
                   {},
                   "Skin file includes itself: $D/skin.xml -> $D/skin.xml"},
        BrokenSkin{"IncludesItselfThroughOthers",
                   "<include href=\"b.xml\"/>",
                   {{"sub/keep.txt", ""},
                    {"b.xml", sheet("<include href=\"sub/../c.xml\"/>")},
                    {"c.xml", sheet("<include href=\"skin.xml\"/>")}},
                   "Skin file includes itself: $D/skin.xml -> $D/b.xml -> $D/c.xml -> "
                   "$D/skin.xml"},
        BrokenSkin{"ErrorInInclude",
                   "<include href=\"b.xml\"/>",
                   {{"b.xml", sheet("<color name=\"c\"/>")}},
                   "Cannot parse color."},
        BrokenSkin{"ColorWithoutValue", "<color name=\"c\"/>", {}, "Cannot parse color."},
        BrokenSkin{"ColorOfThreeParts",
                   "<color name=\"c\" value=\"1;0;0\"/>",
                   {},
                   "invalid color format."},
        BrokenSkin{"ColorNamingAColor",
                   "<color name=\"a\" value=\"1;0;0;1\"/><color name=\"b\" value=\"a\"/>",
                   {},
                   "invalid color format."},
        BrokenSkin{"ColorRedefined",
                   "<color name=\"c\" value=\"1;0;0;1\"/><color name=\"c\" value=\"0;0;0;1\" "
                   "action=\"modify\"/>",
                   {},
                   "Trying to redefine color 'c' without 'action=\"replace\"'"},
        BrokenSkin{"FontWithoutSize",
                   "<font name=\"f\" family=\"Fixed\"/>",
                   {},
                   "Font 'f' does not have a size"},
        BrokenSkin{"FontSizeNotANumber",
                   "<font name=\"f\" family=\"Fixed\" size=\"big\"/>",
                   {},
                   "XmlStyle failed to parse file"},
        BrokenSkin{"FontInheritingTooEarly",
                   "<font name=\"f\" inherits=\"g\" size=\"3\"/><font name=\"g\" "
                   "family=\"Fixed\" size=\"3\"/>",
                   {},
                   "Font 'f' inherits from 'g' which does not exist at this point. Please check "
                   "the initialization order."},
        BrokenSkin{"FontWithOtherChild",
                   "<font name=\"f\" family=\"Fixed\" size=\"3\"><face/></font>",
                   {},
                   "Font 'f' has an invalid subnode."},
        BrokenSkin{"LangWithoutCode",
                   "<font name=\"f\" family=\"Fixed\" size=\"3\"><lang family=\"x\"/></font>",
                   {},
                   "XmlStyle failed to parse file"},
        BrokenSkin{"FontRedefined",
                   std::string(kFont) + kFont,
                   {},
                   "Trying to redefine font 'f' without 'action=\"replace\"'"},
        BrokenSkin{"FontFamilyUnknown",
                   "<font name=\"f\" family=\"Nope;Other\" size=\"3\"/>",
                   {},
                   "cannot load font Nope;Other"},
        BrokenSkin{"WidgetRedefined",
                   "<widget name=\"W\"/><widget name=\"W\"/>",
                   {},
                   "Trying to redefine widget 'W' without 'action=\"modify\"'"},
        BrokenSkin{"WidgetWithoutName", "<widget/>", {}, "Invalid format of widget."},
        BrokenSkin{"WidgetWithOtherChild",
                   "<widget name=\"W\"><size/></widget>",
                   {},
                   "Unknown tag in widgets: size"},
        BrokenSkin{"MetricWithOtherAttribute",
                   "<widget name=\"W\"><metric name=\"a\" value=\"1\" unit=\"px\"/></widget>",
                   {},
                   "Unknown attribute in metrics: unit"},
        BrokenSkin{"MetricNotANumber",
                   "<widget name=\"W\"><metric name=\"a\" value=\"wide\"/></widget>",
                   {},
                   "Invalid format of widget."},
        BrokenSkin{"MetricWithoutValue",
                   "<widget name=\"W\"><metric name=\"a\"/></widget>",
                   {},
                   "Invalid format of widget."},
        BrokenSkin{"MarginsOfThreeParts",
                   "<widget name=\"W\"><margins name=\"m\" value=\"1;2;3\"/></widget>",
                   {},
                   "invalid margins format"},
        BrokenSkin{"TemplateWithoutName", "<template/>", {}, "XmlStyle failed to parse file"},
        BrokenSkin{"TemplateUsingItself",
                   "<template name=\"t\"><colorrect/><use template=\"t\"/></template>" +
                       inPart("<use template=\"t\"/>"),
                   {},
                   "Template uses itself: t -> t"},
        BrokenSkin{"TemplatesUsingEachOther",
                   "<template name=\"t1\"><use template=\"t2\"/></template>"
                   "<template name=\"t2\"><use template=\"t1\"/></template>" +
                       inPart("<use template=\"t1\"/>"),
                   {},
                   "Template uses itself: t1 -> t2 -> t1"},
        BrokenSkin{"PartRedefined",
                   "<part name=\"P\"/><part name=\"P\"><state name=\"s\"/></part>",
                   {},
                   "Trying to redefine part 'P' without 'action=\"replace\"'"},
        BrokenSkin{
            "PartRedefinedWithBrokenContent",
            "<part name=\"P\"/><part name=\"P\"><state name=\"s\"><gradient/></state></part>",
            {},
            "Unknown drawer: gradient"},
        BrokenSkin{
            "StateWithoutName", "<part name=\"P\"><state/></part>", {}, "Invalid format of part."},
        BrokenSkin{"GroupWithOtherChild",
                   "<part name=\"P\"><state name=\"a\"/><group><look/></group></part>",
                   {},
                   "Invalid format of part."},
        BrokenSkin{"UseOfOtherKind", inPart("<use drawer=\"x\"/>"), {}, "Cannot 'use' drawer=x"},
        BrokenSkin{"UseWithoutAttribute",
                   inPart("<use/>"),
                   {},
                   "Cannot parse state: Attribute is not valid"},
        BrokenSkin{"TintingOfTwoParts",
                   "<part name=\"P\"><state name=\"s\" tinting=\"1;0\"/></part>",
                   {},
                   "invalid color format."},
        BrokenSkin{"ColorRectWithOtherAttribute",
                   inPart("<colorrect radius=\"3\"/>"),
                   {},
                   "Invalid attribute in 'ColorRect': radius"},
        BrokenSkin{"ColorRectRadiusNotANumber",
                   inPart("<colorrect cornerradius=\"round\"/>"),
                   {},
                   "Cannot parse state: Cannot convert to double"},
        BrokenSkin{"ColorRectOutlineNotANumber",
                   inPart("<colorrect outline=\"thin\"/>"),
                   {},
                   "Cannot parse state: Cannot convert to int"},
        BrokenSkin{"ColorRectMarginOfThreeParts",
                   inPart("<colorrect margin=\"1;2;3\"/>"),
                   {},
                   "invalid rect format"},
        BrokenSkin{
            "TextWithoutFont", inPart("<text flags=\"left\"/>"), {}, "No font identifier given."},
        BrokenSkin{"TextWithOtherAttribute",
                   inPart("<text font=\"f\" size=\"3\"/>"),
                   {},
                   "Unknown attribute in 'text': size"},
        BrokenSkin{"TextWithOtherWrapMode",
                   inPart("<text font=\"f\" wrapmode=\"WrapAll\"/>"),
                   {},
                   "Unknown text wrap mode: WrapAll"},
        BrokenSkin{"IconWithoutName",
                   "<icon img=\"a.png\" subrect=\"0;0;2;2\"/>",
                   {},
                   "XmlStyle failed to parse file"},
        BrokenSkin{"IconWithOtherAttribute",
                   "<icon name=\"i\" file=\"a.png\"/>",
                   {},
                   "Invalid attribute in icon. file"},
        BrokenSkin{"IconWithoutImage",
                   "<icon name=\"i\"><v factor=\"2\"/></icon>",
                   {},
                   "Invalid icon format."},
        BrokenSkin{"IconSubrectOfFiveParts",
                   "<icon name=\"i\" img=\"a.png\" subrect=\"0;0;1;1;1\"/>",
                   {},
                   "invalid rect format"},
        BrokenSkin{"IconDrawerWithOtherAttribute",
                   inPart("<icon img=\"a.png\" file=\"x\"/>"),
                   {},
                   "Invalid attribute in icon.file"},
        BrokenSkin{"IconDrawerPosOfThreeParts",
                   inPart("<icon img=\"a.png\" pos=\"left;top;1\"/>"),
                   {},
                   "invalid pos format"},
        BrokenSkin{"IconDrawerWithoutImage",
                   inPart("<icon pos=\"left;top;1;1\"/>"),
                   {},
                   "Invalid icon format for icon: "},
        BrokenSkin{"IconDrawerBadColor",
                   inPart("<icon img=\"a.png\" color=\"red\"/>"),
                   {},
                   "invalid color format."},
        BrokenSkin{"XRectWithOtherAttribute",
                   inPart("<xrect img=\"a.png\" edge=\"1\"/>"),
                   {},
                   "Invalid attribute in xrect."},
        BrokenSkin{"XRectWithoutImage",
                   inPart("<xrect border=\"1;1;1;1\"/>"),
                   {},
                   "Invalid xrect format."},
        BrokenSkin{"PatternWithOtherAttribute",
                   inPart("<pattern img=\"a.png\" scale=\"2\"/>"),
                   {},
                   "Invalid attribute in pattern: scale"},
        BrokenSkin{"MissingImage",
                   "<icon name=\"i\" img=\"none.png\" subrect=\"0;0;1;1\"/>",
                   {},
                   "failed to open file $D/none.png"},
        BrokenSkin{"MissingImageOfADrawer",
                   inPart("<xrect img=\"gone.png\" subrect=\"0;0;1;1\"/>"),
                   {},
                   "failed to open file $D/gone.png"},
        BrokenSkin{"ImageThatIsNoPng",
                   "<icon name=\"i\" img=\"bad.png\" subrect=\"0;0;1;1\"/>",
                   {{"bad.png", "not a picture"}},
                   "Cannot create/init image loader for $D/bad.png"},
        BrokenSkin{"SubrectBeyondItsImage",
                   "<icon name=\"i\" img=\"a.png\" subrect=\"0;0;9;8\"/>",
                   {},
                   "Sub-image 0;0;9;8 lies outside the 8 by 8 image $D/a.png"},
        BrokenSkin{"SubrectInsideOut",
                   inPart("<xrect img=\"a.png\" subrect=\"6;6;2;2\"/>"),
                   {},
                   "Sub-image 6;6;2;2 lies outside the 8 by 8 image $D/a.png"},
        BrokenSkin{"SubrectLeftOfItsImage",
                   inPart("<pattern img=\"a.png\" subrect=\"-1;0;4;4\"/>"),
                   {},
                   "Sub-image -1;0;4;4 lies outside the 8 by 8 image $D/a.png"}),
    [](const ::testing::TestParamInfo<BrokenSkin>& info) { return std::string(info.param.name); });

// Like the case MissingInclude, but for the outermost sheet: it is never written, and the caller
// gets a StyleException instead of a style without content.
TEST_F(XmlStyleLoadTest, AMissingSheetIsAStyleException) {
    EXPECT_EQ(loadError(skin.path("nothing.xml")),
              "Cannot open XmlDocument: " + skin.path("nothing.xml"));
}

}  // namespace xml_style_load_test
