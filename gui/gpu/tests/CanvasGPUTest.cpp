/*
 * Checks the GPU canvas without a GPU: a recording target stands in for the framebuffer and its
 * drawer logs scissors, reads and draw calls. The tests drive the canvas through begin, state
 * changes, drawing and end, then compare the log with values worked out by hand. Misuse is checked
 * through LogCapture, since the canvas reports it and carries on. The target's height of 200
 * matters throughout, because clips and reads are counted from its bottom edge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/RecordingTarget.h"

namespace canvas_gpu_test {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::gui::CanvasPoint;
using lumo::gui::GuiTransform;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

Recti rect(int x0, int y0, int x1, int y1) {
    return Recti(Vec2i(x0, y0), Vec2i(x1, y1));
}

using Drawer = lumo::gui::testing::ScissorRecordingDrawer;
using Target = lumo::gui::testing::RecordingTarget;

// The canvas starts unbound, so a test that wants a target calls begin itself.
class CanvasGPUTest : public ::testing::Test {
protected:
    SharedPtr<Target> target{new Target(Vec2i(300, 200))};
    CanvasGPU canvas;
};

TEST_F(CanvasGPUTest, BeginBindsTheTargetAndEndReleasesIt) {
    EXPECT_EQ(canvas.blendMode(), 3);
    canvas.begin(target);
    EXPECT_EQ(canvas.targetSize(), CanvasPoint(300, 200));
    EXPECT_EQ(canvas.clippingRect(), rect(0, 0, 300, 200));
    EXPECT_EQ(canvas.blendMode(), 3);
    ASSERT_EQ(target->drawer->scissors.size(), 1u);
    EXPECT_EQ(target->drawer->scissors[0], rect(0, 0, 300, 200));
    canvas.end();
    EXPECT_EQ(target->ends, 1);

    // A second paint of the same size applies its scissor too.
    canvas.begin(target);
    // The scissor equals the one from the first paint, yet it must be sent again: a new paint
    // cannot rely on state left by the last.
    EXPECT_EQ(target->drawer->scissors.size(), 2u);
    LogCapture log;
    canvas.begin(target);
    EXPECT_TRUE(log.contains("target && !_target"));
    // The first end closes the paint that the rebind opened; the second has no target left and is
    // reported.
    canvas.end();
    canvas.end();
    EXPECT_TRUE(log.contains("\"_target\""));
    // The rebind finished the paint it interrupted; the second end found nothing bound.
    EXPECT_EQ(target->ends, 3);
    // Three begin calls, the rebind among them, make three renders.
    EXPECT_EQ(target->renders, 3);
}

// Flipping takes y from the target's height: rows 20 to 70 become 200 - 70 = 130 to 200 - 20 =
// 180. A clip whose end lies before its start collapses to zero size at its start, so x from 50 to
// 40 becomes 50 to 50.
TEST_F(CanvasGPUTest, ClipRectanglesBecomeScissorsCountedFromTheBottomUnlessUnflipped) {
    canvas.begin(target);
    const struct {
        bool projection;
        Recti clip;
        Recti scissor;
    } cases[] = {
        {false, rect(10, 20, 110, 70), rect(10, 130, 110, 180)},
        {false, rect(50, 20, 40, 70), rect(50, 130, 50, 180)},
        {true, rect(10, 20, 110, 70), rect(10, 20, 110, 70)},
        {true, rect(50, 20, 40, 10), rect(50, 20, 50, 20)},
    };
    for (const auto& c : cases) {
        // The target projection stays on once set, so the flipped cases have to come first in the
        // table.
        if (c.projection) {
            canvas.setTargetProjection();
        }
        // Cleared after the projection switch, so only the scissor sent by setClipRect is counted.
        target->drawer->scissors.clear();
        canvas.setClipRect(c.clip);
        EXPECT_EQ(canvas.clippingRect(), c.clip) << "kept as given";
        ASSERT_EQ(target->drawer->scissors.size(), 1u);
        EXPECT_EQ(target->drawer->scissors[0], c.scissor);
    }
    // The same rectangle again changes nothing, so nothing is flushed.
    canvas.setClipRect(rect(10, 20, 110, 70));
    target->drawer->scissors.clear();
    canvas.setClipRect(rect(10, 20, 110, 70));
    EXPECT_TRUE(target->drawer->scissors.empty());
    canvas.end();
}

TEST_F(CanvasGPUTest, UnbalancedTransformsAreReportedAndKept) {
    canvas.begin(target);
    canvas.pushTransform(GuiTransform::fromTranslation(CanvasPoint(5, 6)));
    canvas.pushTransform(GuiTransform::fromTranslation(CanvasPoint(1, 1)));
    // The inner translation adds to the outer one: (5, 6) + (1, 1) = (6, 7).
    EXPECT_EQ(canvas.transform().map(CanvasPoint(0, 0)), CanvasPoint(6, 7));
    LogCapture log;
    canvas.end();
    EXPECT_EQ(log.count("_transformStack.empty()"), 1);
    // The stack survives end, so the pops still unwind it one level at a time. The third pop finds
    // it empty and must leave the identity in place.
    canvas.popTransform();
    EXPECT_EQ(canvas.transform().map(CanvasPoint(0, 0)), CanvasPoint(5, 6));
    canvas.popTransform();
    canvas.popTransform();
    EXPECT_TRUE(canvas.transform().isIdentity());
}

TEST_F(CanvasGPUTest, ReadPixelsChecksTheImageAndReadsOnlyInsideTheClip) {
    canvas.begin(target);
    Drawer& drawer = *target->drawer;
    CanvasGPU::RGBAImage image(100, 60);

    // The rectangle is 100 x 50 and the image 100 x 60: an image larger than needed is accepted
    // and filled from its first pixel.
    EXPECT_TRUE(canvas.readPixels(rect(10, 20, 110, 70), image));
    ASSERT_EQ(drawer.reads.size(), 1u);
    EXPECT_EQ(drawer.reads[0], rect(10, 130, 110, 180));
    EXPECT_EQ(drawer.readOrigins[0], image.pixel(0, 0));

    // Outside the clip: reported, and only the clipped part is read, into its place.
    canvas.setClipRect(rect(50, 40, 300, 200));
    LogCapture log;
    EXPECT_TRUE(canvas.readPixels(rect(10, 20, 110, 70), image));
    EXPECT_TRUE(log.contains("clippingRect().contains(rect)"));
    ASSERT_EQ(drawer.reads.size(), 2u);
    // The clip leaves (50, 40) to (110, 70), which is 60 x 30 pixels; flipped, its rows are 130 to
    // 160. The 40 columns lost on the left shift the destination to pixel 40.
    EXPECT_EQ(drawer.reads[1], rect(50, 130, 110, 160));
    EXPECT_EQ(drawer.readSizes[1], Vec2i(60, 30));
    EXPECT_EQ(drawer.readOrigins[1], image.pixel(40, 0)) << "bottom-up rows: the bottom row first";

    // An image smaller than the rectangle, or nothing left inside: nothing is read.
    CanvasGPU::RGBAImage small(10, 10);
    // The rectangle is 20 pixels wide and the image only 10.
    EXPECT_FALSE(canvas.readPixels(rect(60, 50, 80, 60), small));
    EXPECT_TRUE(log.contains("image.width() >= rect.width()"));
    EXPECT_FALSE(canvas.readPixels(rect(0, 0, 20, 20), image));
    // A corner of this rectangle lies inside the clip, but it is 110 pixels wide and the image
    // only 100.
    EXPECT_FALSE(canvas.readPixels(rect(290, 190, 400, 240), image));
    EXPECT_EQ(drawer.reads.size(), 2u);
    canvas.end();
    EXPECT_FALSE(canvas.readPixels(rect(0, 0, 10, 10), image));
}

TEST_F(CanvasGPUTest, DrawingWithoutATargetIsReportedAndDrawsNothing) {
    LogCapture log;
    canvas.fillRectGradient(lumo::math::GuiRect(CanvasPoint(0, 0), CanvasPoint(1, 1)),
                            {CanvasColor(), CanvasColor(), CanvasColor(), CanvasColor()});
    canvas.drawLine(lumo::gui::Pen(), CanvasPoint(0, 0), CanvasPoint(1, 1));
    canvas.setBlendMode(9);
    // The mode is stored even though there was no drawer to pass it to.
    EXPECT_EQ(canvas.blendMode(), 9);
    EXPECT_EQ(log.count("_drawer"), 3);
    EXPECT_TRUE(target->drawer->calls.empty());
}

TEST_F(CanvasGPUTest, GeometryIsTransformedAndTintedOnTheWayToTheDrawer) {
    canvas.begin(target);
    canvas.setColor(CanvasColor(1, 0.5f, 1, 1));
    GuiTransform t;
    // Scaling comes first, then the shift: (4, 0) becomes (8, 0) and then (18, 0).
    t.postScale(2);
    t.postTranslate(10, 0);
    canvas.pushTransform(t);
    canvas.fillTriangles({0, 1, 2}, {CanvasPoint(0, 0), CanvasPoint(4, 0), CanvasPoint(0, 4)},
                         CanvasColor(0.5f, 1, 1, 1));
    lumo::gui::Pen pen;
    pen.width = 2;
    canvas.setPixelScale(1.5);
    canvas.drawLine(pen, CanvasPoint(1, 1), CanvasPoint(2, 2));
    canvas.popTransform();
    canvas.end();
    const auto& calls = target->drawer->calls;
    std::vector<const lumo::gpu::RecordingDrawer::Call*> draws;
    for (const auto& c : calls) {
        // Only calls whose name starts with "draw" are compared, as the record can hold state
        // changes too.
        if (c.what.rfind("draw", 0) == 0) {
            draws.push_back(&c);
        }
    }
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->mode, lumo::gpu::Triangles);
    EXPECT_EQ(draws[0]->points, (std::vector<float>{10, 0, 0, 18, 0, 0, 10, 8, 0}));
    // The canvas colour multiplies the fill colour channel by channel: (1, 0.5, 1) times (0.5, 1,
    // 1) gives (0.5, 0.5, 1).
    EXPECT_EQ(draws[0]->state.color(), CanvasColor(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(draws[0]->state.blendMode(), 3);
    EXPECT_EQ(draws[1]->mode, lumo::gpu::Lines);
    EXPECT_EQ(draws[1]->points, (std::vector<float>{12, 2, 0, 14, 4, 0}));
    // The pixel scale widens the line, 2 x 1.5 = 3, while the transform's factor 2 moves only its
    // end points.
    EXPECT_DOUBLE_EQ(draws[1]->state.lineWidth(), 3.0);
}

}  // namespace canvas_gpu_test
