/*
 * Checks what XmlStyle paints and measures for parts described in XML. Each test loads a small
 * sheet from a temporary skin folder, draws a part on a recording canvas and compares the recorded
 * paints. A paint carries a colour and a separate multiplier, and the tests rely on the
 * difference: the state's tint is multiplied into the colour of rectangles and texts but reaches
 * icons and frames as the multiplier. Canvas scales of 1, 1.5 and 2 show which image variant is
 * chosen and whether the rectangle is in logical or device units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/XmlStyle.h"
#include "gui/testing/FixedFontManager.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/testing/SkinFolder.h"
#include "imaging/Image.h"

namespace xml_style_draw_test {

using lumo::gui::CanvasColor;
using lumo::gui::StyleException;
using lumo::gui::XmlStyle;
using lumo::gui::testing::FixedFontManager;
using lumo::gui::testing::PaintRecordingCanvas;
using lumo::gui::testing::SkinFolder;
using Paints = std::vector<PaintRecordingCanvas::Paint>;
using String = XmlStyle::String;
using Rect = XmlStyle::Rect;
using Vec = XmlStyle::Vec;

String str(const std::string& s) {
    return String(s);
}

Rect rect(double l, double t, double r, double b) {
    return Rect(Vec(l, t), Vec(r, b));
}

// White is the neutral value: a paint with this multiplier is untinted. Red marks the fallback for
// something that could not be drawn, pink the debug highlight.
const CanvasColor kWhite(1, 1, 1, 1);
const CanvasColor kRed(1, 0, 0, 1);
const CanvasColor kPink(1.0f, 0.411f, 0.705f, 1.0f);

// Paints parts of one sheet; the sheet names "i8.png" (8 by 8), "i16.png" (16 by 16),
// "wide.png" (30 by 10) and "frame.png" (12 by 12) and the font "f".
class XmlStyleDrawTest : public ::testing::Test {
protected:
    // The images differ in size, so a recorded image size or rectangle tells which variant was
    // used.
    void SetUp() override {
        skin.writePng("i8.png", 8, 8, 0xff0000ff);
        skin.writePng("i16.png", 16, 16, 0x00ff00ff);
        skin.writePng("wide.png", 30, 10, 0x0000ffff);
        skin.writePng("frame.png", 12, 12, 0xffffffff, 3, 0x000000ff);
    }
    // The highlight is set by a free function and not on the style object, so it would outlast
    // this test and tint the paints of later ones.
    void TearDown() override { lumo::gui::setStyleDebugHighlight(false); }

    // Wraps the body in a skin that already defines the font "f", writes it out and replaces the
    // current style. A test may call it repeatedly, and each call starts from a fresh sheet.
    void load(const std::string& body) {
        const std::string path = skin.write(
            "skin.xml", "<skin><font name=\"f\" family=\"Fixed\" size=\"10\"/>" + body + "</skin>");
        style.reset(new XmlStyle(str(path)));
    }

    // Draws one part on a new canvas, so paints never add up between calls. The scale is the
    // canvas's initial transform, and the two checks make each call also prove that the drawers
    // restored colour and transform.
    Paints paint(const char* part, const char* state, const Rect& where, const char* text = "",
                 double scale = 1.0) {
        PaintRecordingCanvas canvas(scale);
        style->drawPart(canvas, where, str(part), str(state), str(text));
        EXPECT_EQ(canvas.color(), kWhite) << "the colour stack is balanced";
        EXPECT_EQ(canvas.transform().scale(), Vec(scale, scale)) << "transforms are popped";
        return canvas.paints;
    }

    // Members are destroyed in reverse order, so the style goes first, while the skin folder and
    // the font manager still exist.
    FixedFontManager fonts;
    SkinFolder skin;
    std::unique_ptr<XmlStyle> style;
};

TEST_F(XmlStyleDrawTest, MissingPartsAndStatesPaintTheRedFallback) {
    load(R"(<part name="P"><state name="normal"><colorrect/></state><state name="pressed"/>
            <state name="hover"/></part>)");
    LogCapture log;
    Paints painted = paint("Nope", "normal", rect(1, 2, 30, 40));
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].what, "fillRect");
    EXPECT_EQ(painted[0].color, kRed);
    EXPECT_EQ(painted[0].rect, rect(1, 2, 30, 40));
    EXPECT_TRUE(log.contains("Missing Stylepart Nope", lumo::debug::ERROR));
    EXPECT_TRUE(log.contains("\"0\"", lumo::debug::CRITICAL));

    // Composed names are not split: a state the part does not define is missing.
    painted = paint("P", "pressed.hover", rect(0, 0, 5, 5));
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].color, kRed);
    EXPECT_EQ(log.count("Warning: xml style state pressed.hover not found for part P",
                        lumo::debug::DEBUG),
              1);
}

// One row of the table: the attributes written into the sheet and the single paint expected from
// them.
struct ColorRectCase {
    const char* attributes;
    const char* what;
    double radius;
    double width;
    Rect where;
};

TEST_F(XmlStyleDrawTest, ColorRectsFillOrStrokePlainOrRoundedRectangles) {
    // A non-zero outline turns the fill into a stroke of that width, and a non-zero radius selects
    // the rounded call. The margin counts inward from left, top, right and bottom: 40 by 20
    // becomes 1, 2, 40 - 3 = 37 and 20 - 4.5 = 15.5.
    const ColorRectCase cases[] = {
        {"", "fillRect", 0, 0, rect(0, 0, 40, 20)},
        {"cornerradius=\"4\" outline=\"0\"", "fillRoundedRect", 4, 0, rect(0, 0, 40, 20)},
        {"cornerradius=\"4\" outline=\"1\"", "strokeRoundedRect", 4, 1, rect(0, 0, 40, 20)},
        {"cornerradius=\"0\" outline=\"2\"", "strokeRect", 0, 2, rect(0, 0, 40, 20)},
        {"margin=\"1;2;3;4.5\"", "fillRect", 0, 0, rect(1, 2, 37, 15.5)},
    };
    for (const ColorRectCase& c : cases) {
        load(std::string("<part name=\"P\"><state name=\"s\"><colorrect ") + c.attributes +
             "/></state></part>");
        const Paints painted = paint("P", "s", rect(0, 0, 40, 20));
        ASSERT_EQ(painted.size(), 1u) << c.attributes;
        EXPECT_EQ(painted[0].what, c.what) << c.attributes;
        EXPECT_EQ(painted[0].radius, c.radius) << c.attributes;
        EXPECT_EQ(painted[0].width, c.width) << c.attributes;
        EXPECT_EQ(painted[0].rect, c.where) << c.attributes;
        EXPECT_EQ(painted[0].color, CanvasColor(0, 0, 0, 1)) << "opaque black by default";
    }
}

TEST_F(XmlStyleDrawTest, TheStateTintMultipliesDrawerColours) {
    load(R"(<part name="P"><state name="s" tinting="1;0;0;1">
            <colorrect color="1;1;1;0.5"/>
            <text font="f" color="0.5;0.5;1;1" margin="2;1;2;1" wrapmode="WrapWord" flags="right"/>
            <text font="undefined"/>
            </state></part>)");
    Paints painted = paint("P", "s", rect(0, 0, 40, 20), "Hi");
    ASSERT_EQ(painted.size(), 2u) << "a text without its font paints nothing";
    // The tint 1;0;0;1 multiplies channel by channel: white at half opacity becomes red at half
    // opacity, and the text's 0.5;0.5;1;1 becomes 0.5;0;0;1.
    EXPECT_EQ(painted[0].color, CanvasColor(1, 0, 0, 0.5));
    EXPECT_EQ(painted[1].what, "drawText");
    EXPECT_EQ(painted[1].text, "Hi");
    EXPECT_EQ(painted[1].color, CanvasColor(0.5, 0, 0, 1));
    // The margin 2;1;2;1 shrinks 40 by 20 to the span from 2, 1 to 38, 19.
    EXPECT_EQ(painted[1].rect, rect(2, 1, 38, 19));
    EXPECT_EQ(painted[1].wrapMode, 2);

    painted = paint("P", "s", rect(0, 0, 40, 20), "");
    // The one paint left is the colour rectangle, which does not depend on the text.
    EXPECT_EQ(painted.size(), 1u) << "an empty text paints nothing";
}

TEST_F(XmlStyleDrawTest, PartSizesComeFromTextsAndIconsOrTheSizeGiven) {
    load(R"(<part name="Plain"><state name="s"><colorrect/></state></part>
            <part name="Label"><state name="s"><text font="f"/></state>
                               <state name="t"><icon img="i8.png" subrect="0;0;8;8" pos="left;top;3;1"/></state></part>
            <part name="Empty"><state name="s"/></part>
            <part name="Ghost"><state name="s"><text font="undefined"/></state></part>
            <part name="Retina"><state name="s"><icon><v img="i16.png" subrect="0;0;16;16" factor="2"/></icon></state></part>)");
    // A colour rectangle has no size of its own, so the size passed in comes back, as it does for
    // an unknown part.
    EXPECT_EQ(style->partSize(str("Plain"), Vec(33, 44), String()), Vec(33, 44));
    EXPECT_EQ(style->partSize(str("Undefined"), Vec(33, 44), String()), Vec(33, 44));
    // A known part whose state has no drawers measures zero and does not fall back to the given
    // size. A text with an undefined font measures zero too.
    EXPECT_EQ(style->partSize(str("Empty"), Vec(33, 44), String()), Vec(0, 0));
    EXPECT_EQ(style->partSize(str("Ghost"), Vec(33, 44), str("text")), Vec(0, 0));
    // Five characters 10 wide; the icon's 8 pixels and its offset.
    const Vec label = style->partSize(str("Label"), Vec(200, 100), str("Hello"));
    // No state is passed, so the text of one state and the icon of the other both count, and the
    // larger extent wins: 5 * 10 = 50 against 8 + 3 = 11. The height must exceed the icon's 8 + 1
    // = 9.
    EXPECT_EQ(label.x, 50);
    EXPECT_GT(label.y, 9);
    // Without text only the icon is left, 8 pixels plus the offset of 3.
    EXPECT_EQ(style->partSize(str("Label"), Vec(200, 100), String()).x, 11);
    try {
        // Measuring needs a factor-1 image and this icon has only factor 2, so the call throws and
        // the failure line below is not reached.
        style->partSize(str("Retina"), Vec(1, 1), String());
        ADD_FAILURE() << "no factor-1 image";
    } catch (const StyleException& e) {
        EXPECT_STREQ(e.what(), "Icon drawer does not have Icon Image");
    }
}

TEST_F(XmlStyleDrawTest, IconsArePlacedByTheirPositionAndTintedByTheState) {
    load(R"(<part name="P">
              <state name="corner" tinting="0;1;0;1"><icon img="i8.png" subrect="0;0;8;8" pos="right;bottom;3;2"/></state>
              <state name="centre"><icon img="i8.png" subrect="0;0;8;8"/></state>
              <state name="topleft"><icon img="i8.png" subrect="0;0;8;8" pos="left;top;3;2"/></state>
            </part>)");
    Paints painted = paint("P", "corner", rect(0, 0, 40, 20));
    ASSERT_EQ(painted.size(), 1u);
    // The offsets count inward from the named corner: the left edge is 40 - 3 - 8 = 29 and the top
    // edge 20 - 2 - 8 = 10.
    EXPECT_EQ(painted[0].rect, rect(29, 10, 37, 18));
    EXPECT_EQ(painted[0].multiplier, CanvasColor(0, 1, 0, 1));
    EXPECT_EQ(painted[0].color, kWhite);
    // Centred on the size cut to whole units: (15 - 8) / 2 and (11 - 8) / 2, cut.
    painted = paint("P", "centre", rect(0.4, 0, 15.9, 11));
    ASSERT_EQ(painted.size(), 1u);
    // The left edge is 3 and not 3.4, so the fraction in the target's origin is dropped as well.
    EXPECT_EQ(painted[0].rect, rect(3, 1, 11, 9));
    painted = paint("P", "topleft", rect(0, 0, 40, 20));
    EXPECT_EQ(painted[0].rect, rect(3, 2, 11, 10));
}

TEST_F(XmlStyleDrawTest, ScaleVariantsAreDrawnPixelForPixelOrEnlarged) {
    load(
        R"(<icon name="both"><v img="i8.png" subrect="0;0;8;8"/><v img="i16.png" subrect="0;0;16;16" factor="2"/></icon>
            <part name="P">
              <state name="both"><icon name="both" pos="right;bottom;3;2"/></state>
              <state name="single"><icon img="i8.png" subrect="0;0;8;8" pos="right;bottom;3;2"/></state>
            </part>)");
    // Factor 2 on a double-resolution canvas: 16 device pixels at the device position.
    Paints painted = paint("P", "both", rect(0, 0, 40, 20), "", 2.0);
    ASSERT_EQ(painted.size(), 1u);
    // All in device units: the right edge lies at 80, the offset doubles to 6 and the image is 16
    // wide, so left is 80 - 6 - 16 = 58. Likewise top is 40 - 4 - 16 = 20.
    EXPECT_EQ(painted[0].rect, rect(58, 20, 74, 36));
    EXPECT_EQ(painted[0].transform.scale(), Vec(1, 1));
    EXPECT_EQ(painted[0].image->size(), lumo::math::Vec2i(16, 16));
    // Only factor 1: its 8 pixels as 8 logical units, enlarged by the canvas.
    painted = paint("P", "single", rect(0, 0, 40, 20), "", 2.0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rect, rect(29, 10, 37, 18));
    // The rectangle stays in logical units here and the canvas transform does the enlarging,
    // unlike the exact variant above, which is drawn with a scale of 1.
    EXPECT_EQ(painted[0].transform.scale(), Vec(2, 2));
    EXPECT_EQ(painted[0].multiplier, kWhite);
    // Scale 1.5 has no exact variant: factor 1 for both.
    painted = paint("P", "both", rect(0, 0, 40, 20), "", 1.5);
    EXPECT_EQ(painted[0].image->size(), lumo::math::Vec2i(8, 8));

    // The debug highlight tints what has no factor-2 variant, whatever the canvas scale.
    lumo::gui::setStyleDebugHighlight(true);
    EXPECT_EQ(paint("P", "single", rect(0, 0, 40, 20), "", 2.0)[0].multiplier, kPink);
    EXPECT_EQ(paint("P", "single", rect(0, 0, 40, 20))[0].multiplier, kPink);
    EXPECT_EQ(paint("P", "both", rect(0, 0, 40, 20))[0].multiplier, kWhite);
}

TEST_F(XmlStyleDrawTest, PatternsRepeatOverTheRectangleUntinted) {
    load(
        R"(<part name="P"><state name="s" tinting="0;0;1;1"><pattern img="wide.png" subrect="0;0;30;10"/></state>
            <state name="missing"><pattern icon="nowhere"/></state>
            <state name="empty"><pattern img="wide.png"/></state></part>)");
    Paints painted = paint("P", "s", rect(0, 0, 100, 15));
    // Copies 30 wide start at 0, 30, 60 and 90, and rows 10 high at 0 and 10, which makes 4 * 2 =
    // 8.
    ASSERT_EQ(painted.size(), 8u);
    EXPECT_EQ(painted[3].rect, rect(90, 0, 120, 10)) << "the fourth copy reaches past the edge";
    EXPECT_EQ(painted[4].rect, rect(0, 10, 30, 20));
    for (const auto& p : painted) {
        // The state's tint is blue, but patterns ignore it.
        EXPECT_EQ(p.multiplier, kWhite);
    }
    // A pattern whose icon was never defined paints nothing.
    EXPECT_TRUE(paint("P", "missing", rect(0, 0, 100, 15)).empty());
    // Nor does an empty image, which would never advance across the rectangle.
    EXPECT_TRUE(paint("P", "empty", rect(0, 0, 100, 15)).empty());
}

TEST_F(XmlStyleDrawTest, NinePartFramesFollowTheirOffsetsAndVariants) {
    load(R"(<part name="P">
              <state name="s" tinting="0.5;0.5;0.5;1"><xrect img="frame.png" subrect="0;0;12;12" border="3;3;3;3" offsets="-2;-2;-2;-2"/></state>
              <state name="hd"><xrect><v img="frame.png" subrect="0;0;12;12" border="3;3;3;3"/>
                                      <v img="i16.png" subrect="0;0;16;16" border="4;4;4;4" factor="2"/></xrect></state>
            </part>)");
    Paints painted = paint("P", "s", rect(0, 0, 40, 20));
    ASSERT_EQ(painted.size(), 9u);
    // Negative offsets push the frame outward: 40 by 20 grows to the span from -2, -2 to 42, 22,
    // and the 3-unit corners sit at its ends.
    EXPECT_EQ(painted.front().rect, rect(-2, -2, 1, 1));
    EXPECT_EQ(painted.back().rect, rect(39, 19, 42, 22));
    EXPECT_EQ(painted[4].multiplier, CanvasColor(0.5, 0.5, 0.5, 1));
    // The factor-2 frame on a double-resolution canvas: device rectangle, 4-pixel corners.
    painted = paint("P", "hd", rect(0, 0, 40, 20), "", 2.0);
    ASSERT_EQ(painted.size(), 9u);
    // The target is 80 by 40 in device units and the corners keep the 4 pixels of the factor-2
    // image, so the last one starts at 76, 36.
    EXPECT_EQ(painted.front().rect, rect(0, 0, 4, 4));
    EXPECT_EQ(painted.back().rect, rect(76, 36, 80, 40));
}

TEST_F(XmlStyleDrawTest, ADrawerWithoutAVariantForTheDisplayPaintsTheFallbackOnce) {
    load(R"(<part name="P"><state name="s" tinting="0;0;1;1">
              <colorrect/>
              <xrect><v img="frame.png" subrect="0;0;12;12" border="3;3;3;3" factor="2"/></xrect>
              <colorrect color="0;1;0;1"/>
            </state></part>)");
    LogCapture log;
    // The second round shows that the fallback is painted again in each frame while the message is
    // logged only the first time.
    for (int frame = 0; frame < 2; ++frame) {
        const Paints painted = paint("P", "s", rect(0, 0, 40, 20));
        // The first rectangle is painted, the frame without a factor-1 variant turns into the red
        // fallback, and the green rectangle after it is no longer drawn.
        ASSERT_EQ(painted.size(), 2u);
        EXPECT_EQ(painted[1].what, "fillRect");
        EXPECT_EQ(painted[1].color, kRed);
        // The fallback escapes the state's blue tint, which would otherwise turn red into black.
        EXPECT_EQ(painted[1].multiplier, kWhite);
        EXPECT_EQ(painted[1].rect, rect(0, 0, 40, 20));
    }
    EXPECT_EQ(log.count("Resource not found in map"), 1);
    // At its own scale the frame is drawn.
    EXPECT_EQ(paint("P", "s", rect(0, 0, 40, 20), "", 2.0).size(), 11u);
}

TEST_F(XmlStyleDrawTest, IconLookUpsAndDrawing) {
    load(
        R"(<icon name="both"><v img="i8.png" subrect="0;0;8;8"/><v img="i16.png" subrect="0;0;16;16" factor="2"/></icon>
            <icon name="retina"><v img="i16.png" subrect="0;0;16;16" factor="2"/></icon>)");
    // The look-ups differ for an icon that has no factor-1 image: the size comes back as zero,
    // while asking for the image throws. An unknown name does neither; it gives null and a
    // warning.
    EXPECT_EQ(style->iconSize(str("retina")), lumo::math::Vec2i(0, 0));
    try {
        style->iconImage(str("retina"));
        ADD_FAILURE() << "no factor-1 image";
    } catch (const StyleException& e) {
        EXPECT_STREQ(e.what(), "Resource not found in map");
    }
    LogCapture log;
    EXPECT_FALSE(style->iconImage(str("none")));
    EXPECT_TRUE(log.contains("Icon resource none not found.", lumo::debug::WARNING));
    ASSERT_TRUE(style->iconImage(str("both")));
    EXPECT_EQ(style->iconImage(str("both"))->size(), lumo::math::Vec2i(8, 8));

    PaintRecordingCanvas standard;
    style->drawIcon(standard, rect(3.7, 4.2, 100, 100), str("both"));
    style->drawIcon(standard, rect(0, 0, 1, 1), str("none"));
    ASSERT_EQ(standard.paints.size(), 1u);
    // Only the top left corner of the target counts, cut to whole units; the icon keeps its 8 by 8
    // size. The unknown icon left no paint.
    EXPECT_EQ(standard.paints[0].rect, rect(3, 4, 11, 12));

    PaintRecordingCanvas retina(2.0);
    style->drawIcon(retina, rect(3.7, 4.2, 100, 100), str("both"));
    ASSERT_EQ(retina.paints.size(), 1u);
    // The corner is cut before scaling: 3.7 becomes 3 and then 6, whereas cutting after scaling
    // would give 7. The factor-2 image then covers 16 device pixels.
    EXPECT_EQ(retina.paints[0].rect, rect(6, 8, 22, 24));
    EXPECT_EQ(retina.paints[0].transform.scale(), Vec(1, 1));
    // The drawing ran with a scale of 1, so this confirms that the canvas got its own transform
    // back.
    EXPECT_EQ(retina.transform().scale(), Vec(2, 2));
}

TEST_F(XmlStyleDrawTest, TheStoredScaleFactorIgnoresZero) {
    load("");
    EXPECT_EQ(style->scaleFactor(), 1.0);
    style->setScaleFactor(2.0);
    // Zero is dropped without an error, and the factor set before it stays in force.
    style->setScaleFactor(0.0);
    EXPECT_EQ(style->scaleFactor(), 2.0);
}

}  // namespace xml_style_draw_test
