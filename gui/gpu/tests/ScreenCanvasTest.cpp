/*
 * Checks ScreenCanvas over a recording framebuffer. With a texture, a frame is drawn into it and
 * reaches the framebuffer as a single quad; without one, the draws go to the framebuffer's drawer
 * directly. The fixture makes both targets 160 by 120, and the tests build the canvas themselves
 * to choose whether it gets the texture. What was presented is read from the recorded calls, and
 * misuse from the captured log.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/gpu/ScreenCanvas.h"
#include "gui/gpu/testing/Scenes.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/gpu/tests/RecordingTarget.h"
#include "gui/testing/GoldenImage.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/ImageTile.h"

namespace screen_canvas_test {

using lumo::gui::CanvasPoint;
using lumo::gui::ScreenCanvas;
using lumo::gui::testing::RecordingTarget;
using lumo::imaging::DrawParameters;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

class ScreenCanvasTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        texture =
            _gl->createTextureTarget(Vec2i(160, 120), lumo::imaging::PfRGBA8, DrawParameters());
        ASSERT_TRUE(texture);
    }
    // The canvas goes first, since it was built over the texture released after it.
    void releaseGLObjects() override {
        canvas.reset();
        canvas = std::unique_ptr<ScreenCanvas>();
        texture = SharedPtr<lumo::gpu::TextureTarget>();
    }

    // The draws that reached the framebuffer's drawer.
    std::vector<lumo::gpu::RecordingDrawer::Call> presented() const {
        std::vector<lumo::gpu::RecordingDrawer::Call> draws;
        for (const auto& c : framebuffer->drawer->calls) {
            // rfind with position 0 can match at the start alone, so this is a prefix test: state
            // changes and other recorded calls are left out.
            if (c.what.rfind("draw", 0) == 0) {
                draws.push_back(c);
            }
        }
        return draws;
    }

    SharedPtr<RecordingTarget> framebuffer{new RecordingTarget(Vec2i(160, 120))};
    SharedPtr<lumo::gpu::TextureTarget> texture;
    std::unique_ptr<ScreenCanvas> canvas;
};

TEST_F(ScreenCanvasTest, FramesAreDrawnIntoTheTextureAndPresentedAsOneQuad) {
    canvas.reset(new ScreenCanvas(framebuffer, texture));
    EXPECT_TRUE(canvas->hasTextureTarget());
    canvas->beginFrame();
    EXPECT_EQ(canvas->targetSize(), CanvasPoint(160, 120));
    lumo::gui::testing::drawShapesScene(*canvas, *_gl);
    canvas->endFrame();
    EXPECT_EQ(framebuffer->renders, 1);
    EXPECT_EQ(framebuffer->ends, 1);
    ASSERT_EQ(presented().size(), 1u);
    // The quad replaces what the framebuffer held instead of mixing with it, so alpha in the frame
    // does not let old content through.
    EXPECT_EQ(presented()[0].state.blendMode(), lumo::gpu::BlendDisabled);
    EXPECT_EQ(presented()[0].state.texture().get(), texture->texture().get());

    // The screenshot is a GPU copy of the frame, as the render test drew it.
    const auto image = canvas->screenshot();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), Vec2i(160, 120));
    EXPECT_EQ(image->pixelFormat(), lumo::imaging::PfRGBA8);
    const auto tile = image->getTile(0, 0, false);
    ASSERT_TRUE(tile);
    const auto pixels = tile->getDataRGBA8();
    ASSERT_TRUE(pixels);
    lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(*pixels, true),
                                            ORVANE_GOLDEN_DIR, "canvas-shapes",
                                            lumo::gui::testing::failureFolder());

    // A resized frame covers the new size, and so does its presentation.
    framebuffer->drawer->calls.clear();
    canvas->resize(Vec2i(80, 60));
    canvas->beginFrame();
    EXPECT_EQ(canvas->targetSize(), CanvasPoint(80, 60));
    canvas->endFrame();
    ASSERT_EQ(presented().size(), 1u);
    // Four corners as x, y, z with z at 0, going round the 80 by 60 frame: (0,0), (0,60), (80,60),
    // (80,0).
    EXPECT_EQ(presented()[0].points, (std::vector<float>{0, 0, 0, 0, 60, 0, 80, 60, 0, 80, 0, 0}));
}

TEST_F(ScreenCanvasTest, WithoutATextureFramesGoStraightToTheFramebuffer) {
    canvas.reset(new ScreenCanvas(framebuffer, SharedPtr<lumo::gpu::TextureTarget>()));
    EXPECT_FALSE(canvas->hasTextureTarget());
    canvas->beginFrame();
    canvas->fillRectGradient(lumo::gui::testing::grect(0, 0, 10, 10),
                             lumo::gui::testing::same(lumo::gui::CanvasColor(1, 0, 0, 1)));
    canvas->endFrame();
    EXPECT_EQ(framebuffer->renders, 1);
    EXPECT_EQ(presented().size(), 1u);
    // Capturing starts after the frame, so the message found below comes from the screenshot call.
    LogCapture log;
    EXPECT_FALSE(canvas->screenshot());
    EXPECT_TRUE(log.contains("Screenshot not available!", lumo::debug::ERROR));
}

TEST_F(ScreenCanvasTest, UnbalancedFramesAndScreenshotsDuringAFrameAreReported) {
    LogCapture log;
    // A canvas without a framebuffer is reported in the log and construction still completes, so
    // the test can go on.
    ScreenCanvas orphan{SharedPtr<lumo::gpu::RenderTarget>(),
                        SharedPtr<lumo::gpu::TextureTarget>()};
    EXPECT_TRUE(log.contains("_framebuffer"));

    canvas.reset(new ScreenCanvas(framebuffer, texture));
    canvas->beginFrame();
    // A second begin without an end trips two checks, one on the rendering flag and one on the
    // target already being set.
    canvas->beginFrame();
    EXPECT_TRUE(log.contains("!_isRendering"));
    EXPECT_TRUE(log.contains("target && !_target"));
    EXPECT_FALSE(canvas->screenshot());
    EXPECT_TRUE(log.contains("Screenshot asked for while rendering!!", lumo::debug::ERROR));
    canvas->endFrame();
    canvas->endFrame();
    // The quotes belong to the searched text: they keep the "!_isRendering" report of the doubled
    // begin from passing for this one.
    EXPECT_TRUE(log.contains("\"_isRendering\""));
    // The misuse above leaves the canvas usable: once the frame is closed, a screenshot works
    // again.
    EXPECT_TRUE(canvas->screenshot());
}

}  // namespace screen_canvas_test
