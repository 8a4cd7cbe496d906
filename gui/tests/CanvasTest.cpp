/*
 * Checks the drawing code of the canvas base by recording the primitive calls it makes instead of
 * producing pixels. A test draws through the public methods and then inspects the recorded names,
 * points, colours and transforms. Other tests cover the colour and clip stacks, the reports for
 * bad input, and text, where a fixed-width font records what it is asked to draw. Log captures
 * show that misuse is reported while the canvas remains usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Canvas.h"
#include "gui/TextLayout.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/RecordingCanvas.h"

namespace canvas_test {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasColors;
using lumo::gui::CanvasPoint;
using lumo::gui::CanvasPoints;
using lumo::gui::CanvasPolygon;
using lumo::gui::CornerColors;
using lumo::gui::GuiTransform;
using lumo::gui::Pen;
using lumo::math::GuiRect;
using lumo::math::Recti;
using lumo::math::Vec2i;

using RecordingCanvas = lumo::gui::testing::RecordingCanvas;

// Reduces the recorded calls to their names in call order, so a case can compare the whole
// sequence at once.
std::vector<std::string> kinds(const RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const auto& c : canvas.calls) {
        out.push_back(c.what);
    }
    return out;
}

// Compares with float tolerance, because pushed colours are products and may be rounded.
void expectColor(const CanvasColor& a, const CanvasColor& b) {
    EXPECT_FLOAT_EQ(a.r, b.r);
    EXPECT_FLOAT_EQ(a.g, b.g);
    EXPECT_FLOAT_EQ(a.b, b.b);
    EXPECT_FLOAT_EQ(a.a, b.a);
}

TEST(CanvasTest, ColourAndClipStacksMultiplyIntersectAndRestore) {
    RecordingCanvas canvas;
    canvas.setColor(CanvasColor(1, 0.5f, 1, 1));
    canvas.pushColor(CanvasColor(0.5f, 0.5f, 1, 0.5f));
    canvas.pushColor(CanvasColor(0.5f, 1, 0, 0.5f));
    // Pushed colours multiply channel by channel with the current one: red 1 x 0.5 x 0.5 = 0.25,
    // green 0.5 x 0.5 x 1 = 0.25, blue 1 x 1 x 0 = 0, alpha 1 x 0.5 x 0.5 = 0.25.
    expectColor(canvas.color(), CanvasColor(0.25f, 0.25f, 0, 0.25f));
    canvas.popColor();
    canvas.popColor();
    expectColor(canvas.color(), CanvasColor(1, 0.5f, 1, 1));

    canvas.setClipRect(Recti(Vec2i(0, 0), Vec2i(100, 80)));
    canvas.pushClip(Recti(Vec2i(50, -10), Vec2i(200, 40)));
    // A pushed clip can only shrink the current one: the top of -10 is held at 0 and the right
    // side of 200 at 100.
    EXPECT_EQ(canvas.clippingRect(), Recti(Vec2i(50, 0), Vec2i(100, 40)));
    canvas.popClip();
    EXPECT_EQ(canvas.clippingRect(), Recti(Vec2i(0, 0), Vec2i(100, 80)));

    LogCapture log;
    // Both pushes have been popped, and setColor pushes nothing, so the stack is empty: the extra
    // pop is logged and the colour stays as it was.
    canvas.popColor();
    EXPECT_TRUE(log.contains("_colorStack"));
    expectColor(canvas.color(), CanvasColor(1, 0.5f, 1, 1));

    canvas.pushColor(CanvasColor(0, 0, 0, 0));
    canvas.pushClip(Recti(Vec2i(1, 1), Vec2i(2, 2)));
    canvas.setBlendMode(7);
    // Reset happens with a colour and a clip still pushed, and must drop both instead of restoring
    // the values below them. The blend mode goes back to 1.
    canvas.reset();
    expectColor(canvas.color(), CanvasColor(1, 1, 1, 1));
    EXPECT_EQ(canvas.clippingRect(), Recti(Vec2i(0, 0), Vec2i(0, 0)));
    EXPECT_EQ(canvas.blendMode(), 1);
    EXPECT_FALSE(canvas.shader());
}

TEST(CanvasTest, CompoundOperationsReachTheirPrimitives) {
    const GuiRect rect(CanvasPoint(10, 20), CanvasPoint(50, 60));
    const GuiRect empty(CanvasPoint(10, 20), CanvasPoint(10, 60));
    const CornerColors white = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                                CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas below can't capture; whatever they need from
        // the test comes in as arguments.
        void (*draw)(RecordingCanvas&, const GuiRect&, const GuiRect&, const CornerColors&);
        std::vector<std::string> calls;
    } cases[] = {
        {"drawRect",
         [](RecordingCanvas& c, const GuiRect& r, const GuiRect&, const CornerColors&) {
             c.drawRect(r, Pen());
         },
         {"drawLine", "drawLine", "drawLine", "drawLine"}},
        {"drawImage without image and mask 0",
         [](RecordingCanvas& c, const GuiRect& r, const GuiRect&, const CornerColors& w) {
             // With no edges to antialias and no image, the picture reduces to a single gradient
             // fill.
             c.drawImage(r, w, 0, RecordingCanvas::ImagePtr(), true, 0);
         },
         {"fillRectGradient"}},
        {"drawImage with one edge antialiased",
         [](RecordingCanvas& c, const GuiRect& r, const GuiRect&, const CornerColors& w) {
             // One edge bit gives two polygons: the inner area and the fringe along that edge.
             c.drawImage(r, w, 1, RecordingCanvas::ImagePtr(), true, 0);
         },
         {"drawImageInPolygonImpl", "drawImageInPolygonImpl"}},
        {"fillRoundedRect of an empty rectangle",
         [](RecordingCanvas& c, const GuiRect&, const GuiRect& e, const CornerColors&) {
             // The rectangle runs from x 10 to x 10, so it has no width and must not reach any
             // primitive.
             c.fillRoundedRect(e, CanvasColor(1, 0, 0, 1), 3);
         },
         {}},
        {"polyline",
         [](RecordingCanvas& c, const GuiRect&, const GuiRect&, const CornerColors&) {
             // Three points give two lines, as a polyline is not closed back to its start.
             c.drawPolyline({CanvasPoint(0, 0), CanvasPoint(1, 0), CanvasPoint(1, 1)}, Pen());
         },
         {"drawLine", "drawLine"}},
        {"complex polygon",
         [](RecordingCanvas& c, const GuiRect&, const GuiRect&, const CornerColors&) {
             c.fillComplexPolygon(
                 {CanvasPoint(0, 0), CanvasPoint(10, 0), CanvasPoint(10, 10), CanvasPoint(0, 10)},
                 CanvasColor(1, 0, 0, 1));
         },
         {"fillTriangles"}},
        {"complex polygon merged below three points",
         [](RecordingCanvas& c, const GuiRect&, const GuiRect&, const CornerColors&) {
             // The first three points lie within 0.15 of each other and merge into one. Two points
             // remain, which enclose no area, so nothing is drawn.
             c.fillComplexPolygon(
                 {CanvasPoint(0, 0), CanvasPoint(0.1, 0), CanvasPoint(0.1, 0.1), CanvasPoint(5, 5)},
                 CanvasColor(1, 0, 0, 1));
         },
         {}},
        {"plain polygon",
         [](RecordingCanvas& c, const GuiRect&, const GuiRect&, const CornerColors&) {
             // One polygon is drawn three times with one change each time: plain fill, then
             // outline, then fill with a colour per point. The last goes through the image
             // primitive although no image is set.
             CanvasPolygon p;
             p.points = {CanvasPoint(0, 0), CanvasPoint(10, 0), CanvasPoint(10, 10)};
             p.antialiased = false;
             c.drawPolygon(p);
             p.filled = false;
             c.drawPolygon(p);
             p.filled = true;
             p.pointColors = CanvasColors(3, CanvasColor(1, 1, 1, 1));
             c.drawPolygon(p);
         },
         {"fillPolygonImpl", "drawPolygonOutline", "drawImageInPolygonImpl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case, so calls recorded by an earlier case can't leak into the
        // comparison.
        RecordingCanvas canvas;
        c.draw(canvas, rect, empty, white);
        EXPECT_EQ(kinds(canvas), c.calls);
    }
}

TEST(CanvasTest, CirclesUseTheirDiagonalForTheirPointCount) {
    RecordingCanvas canvas;
    canvas.drawCircle(CanvasPoint(5, 5), Pen(), 1);
    canvas.drawCircle(CanvasPoint(5, 5), Pen(), 0);
    ASSERT_EQ(canvas.calls.size(), 2u);
    // Radius 1 has a box diagonal of 2.83; times pi that is 8.89, rounded up to 9. Radius 0 still
    // yields the minimum of four points, which coincide at the centre.
    EXPECT_EQ(canvas.calls[0].points.size(), 9u);
    ASSERT_EQ(canvas.calls[1].points.size(), 4u);
    for (const CanvasPoint& p : canvas.calls[1].points) {
        EXPECT_EQ(p, CanvasPoint(5, 5));
    }
}

TEST(CanvasTest, AntialiasedFillDrawsInnerAreaFringesAndCornersHalfAUnitEachWay) {
    RecordingCanvas canvas;
    // The canvas colour multiplies the fill colour, so the opaque red below is expected with alpha
    // 1 x 0.5 = 0.5.
    canvas.setColor(CanvasColor(1, 1, 1, 0.5f));
    canvas.fillRoundedRect(GuiRect(CanvasPoint(10, 10), CanvasPoint(20, 30)),
                           CanvasColor(1, 0, 0, 1), 0);
    // Inner square, then per edge a fringe quad and the corner triangle at its first vertex.
    ASSERT_EQ(canvas.calls.size(), 9u);
    const auto& inner = canvas.calls[0];
    // Corners move inwards by about 0.354 on both axes, which is a distance of 0.5 along the
    // diagonal.
    const double d = 0.5 / std::sqrt(2.0);
    ASSERT_EQ(inner.points.size(), 4u);
    const CanvasPoint expectedInner[4] = {CanvasPoint(10 + d, 10 + d), CanvasPoint(10 + d, 30 - d),
                                          CanvasPoint(20 - d, 30 - d), CanvasPoint(20 - d, 10 + d)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(inner.points[i].x, expectedInner[i].x, 1e-12);
        EXPECT_NEAR(inner.points[i].y, expectedInner[i].y, 1e-12);
        expectColor(inner.colors[i], CanvasColor(1, 0, 0, 0.5f));
    }
    // The fringe of the left edge lies half a unit outside it, fading to transparent there.
    const auto& left = canvas.calls[1];
    ASSERT_EQ(left.points.size(), 4u);
    // The first two points are the outer side of the fringe at 10 - 0.5 = 9.5 with alpha 0. The
    // third belongs to the inner side and has the full alpha of 0.5, which makes the edge fade.
    EXPECT_NEAR(left.points[0].x, 9.5, 1e-12);
    EXPECT_NEAR(left.points[1].x, 9.5, 1e-12);
    EXPECT_FLOAT_EQ(left.colors[0].a, 0.0f);
    EXPECT_FLOAT_EQ(left.colors[1].a, 0.0f);
    EXPECT_FLOAT_EQ(left.colors[2].a, 0.5f);
    EXPECT_EQ(canvas.calls[2].points.size(), 3u);
    // Every piece keeps the image where the whole polygon put it.
    const CanvasPoint shift = left.imageTransform.translation();
    // This piece begins at 9.5 while the polygon begins at 10, so its image moves by 0.5 in x and
    // not at all in y. Without the shift, an image would jump between neighbouring pieces.
    EXPECT_NEAR(shift.x, 10 - 9.5, 1e-12);
    EXPECT_NEAR(shift.y, 0, 1e-12);
}

TEST(CanvasTest, EdgeMaskPicksTheFringedEdgesOfAnImageRectangle) {
    const struct {
        int mask;
        size_t pieces;
    } cases[] = {{1, 2}, {1 | 2, 3}, {1 | 4, 4}, {15, 9}};
    const CornerColors white = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                                CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        RecordingCanvas canvas;
        canvas.drawImage(GuiRect(CanvasPoint(0, 0), CanvasPoint(10, 10)), white, c.mask,
                         RecordingCanvas::ImagePtr(), true, 0);
        EXPECT_EQ(canvas.calls.size(), c.pieces);
        if (c.mask == 1) {
            // Only the left edge has a fringe: the inner polygon keeps the other corners.
            EXPECT_EQ(canvas.calls[0].points[2], CanvasPoint(10, 10));
            EXPECT_NEAR(canvas.calls[1].points[0].x, -0.5, 1e-12);
        }
    }
}

TEST(CanvasTest, BadInputIsReportedAndDrawsWhatItCan) {
    RecordingCanvas canvas;
    LogCapture log;
    CanvasPolygon two;
    two.points = {CanvasPoint(0, 0), CanvasPoint(1, 1)};
    canvas.drawPolygon(two);
    EXPECT_TRUE(log.contains("sz >= 3"));
    // Two points enclose no area, so the polygon is reported and dropped entirely.
    EXPECT_TRUE(canvas.calls.empty());

    CanvasPolygon wrongColours;
    wrongColours.points = {CanvasPoint(0, 0), CanvasPoint(10, 0), CanvasPoint(10, 10)};
    // Two colours for three points: the mismatch is reported, but the shape itself is valid and is
    // still drawn.
    wrongColours.pointColors = CanvasColors(2, CanvasColor(1, 1, 1, 1));
    canvas.drawPolygon(wrongColours);
    EXPECT_TRUE(log.contains("pointColors"));
    EXPECT_FALSE(canvas.calls.empty());

    // The image has exactly the size of the requested area, so the refusal below does not come
    // from a size mismatch.
    RecordingCanvas::RGBAImage image(4, 4);
    EXPECT_FALSE(canvas.readPixels(Recti(Vec2i(0, 0), Vec2i(4, 4)), image));
}

TEST(CanvasTest, TextGoesThroughTheStyleFontAndWrappedLinesAreDrawnLeftAndTop) {
    RecordingCanvas canvas;
    auto* font = new lumo::gui::testing::FixedWidthFont();
    lumo::gui::TextStyle style;
    // The raw pointer stays in use after the reference has taken the font, so `style` must live
    // until the last check on `font`.
    style.font = lumo::gui::Font::Ref(font);
    style.flags = lumo::gui::AlignHCenter | lumo::gui::AlignVCenter;
    const lumo::text::FastString<char> text("aaa bbb", lumo::text::MrmStatic);
    canvas.drawText(text, style, 3, 4);
    canvas.drawText(text, style, GuiRect(CanvasPoint(0, 0), CanvasPoint(100, 20)));
    canvas.drawTextWrapped(text, style, lumo::gui::WrapWord,
                           GuiRect(CanvasPoint(0, 0), CanvasPoint(50, 40)));
    // One entry for the text at a point, one for the text in a rectangle, and two for the wrapped
    // text, whose width of 50 can't hold both words.
    ASSERT_EQ(font->drawn.size(), 4u);
    EXPECT_EQ(font->drawn[0].rect.mins, CanvasPoint(3, 4));
    EXPECT_EQ(font->drawn[1].flags, style.flags);
    EXPECT_EQ(font->drawn[2].text, "aaa");
    EXPECT_EQ(font->drawn[3].text, "bbb");
    // The wrapped lines do not pass on the centring flags of the style: the layout has already
    // placed them, and centring again inside their rectangles could move them.
    EXPECT_EQ(font->drawn[3].flags, 5);
    // The second line starts 12 units below the first, which is the line advance expected with
    // this font.
    EXPECT_DOUBLE_EQ(font->drawn[3].rect.mins.y, font->drawn[2].rect.mins.y + 12);

    LogCapture log;
    // A default style has no font; the call must log this and return instead of using a null
    // reference.
    canvas.drawText(text, lumo::gui::TextStyle(), 0, 0);
    EXPECT_TRUE(log.contains("style.font"));
}

}  // namespace canvas_test
