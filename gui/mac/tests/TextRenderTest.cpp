/*
 * Draws a text scene with the GPU canvas and compares the pixels with a stored golden image. The
 * fixture loads one font file under a private font configuration; the test draws into a texture,
 * reads it back and hands the pixels on for comparison.
 */
#include <gtest/gtest.h>

#include "gpu/TextureTarget.h"
#include "gui/TextLayout.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/testing/TextScene.h"
#include "gui/testing/GoldenImage.h"
#include "imaging/ImageStorageManager.h"

namespace text_render_test {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Utf8 = lumo::text::FastString<char>;

class TextRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        // Comes first so that the font manager is created under the private configuration.
        lumo::gui::testing::usePrivateFontConfig();
        manager.reset(new lumo::gui::FontManagerMac());
        ASSERT_TRUE(
            manager->includeFontFile(Utf8(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
    }
    void releaseGLObjects() override {
        // The canvas is reset while the font manager it drew with still exists.
        canvas.reset();
        manager.reset();
    }

    std::unique_ptr<lumo::gui::FontManagerMac> manager;
    CanvasGPU canvas;
};

TEST_F(TextRenderTest, TextsAtThreeSizesWithKerningUnderlinesAndElision) {
    auto target = _gl->createTextureTarget(Vec2i(220, 140), lumo::imaging::PfRGBA8,
                                           lumo::imaging::DrawParameters());
    canvas.begin(target);
    lumo::gui::testing::drawTextScene(canvas, *manager);
    CanvasGPU::RGBAImage pixels(220, 140);
    // Read between begin and end, while the target is still the canvas's current one; the
    // rectangle covers its full size.
    ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), Vec2i(220, 140)), pixels));
    canvas.end();
    lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                            ORVANE_GOLDEN_DIR, "text-sizes",
                                            lumo::gui::testing::failureFolder());
}

}  // namespace text_render_test
