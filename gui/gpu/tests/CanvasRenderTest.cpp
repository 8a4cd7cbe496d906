/*
 * Draws through the GPU canvas on a real OpenGL context and checks the outcome in two ways. Whole
 * scenes go into a texture target, are read back and compared with golden images. Finer rules,
 * such as which textures or tiles are dropped and which texture coordinates are used, are checked
 * by binding the canvas to a recording target and counting its draw calls. Drawing is batched, so
 * those tests flush before they look at the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gpu/Texture.h"
#include "gpu/TextureTarget.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/testing/Scenes.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/gpu/tests/RecordingTarget.h"
#include "gui/testing/GoldenImage.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/ImageTile.h"
#include "imaging/TilingImageSource.h"

namespace canvas_render_test {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::gui::CanvasPoint;
using lumo::gui::CanvasPoints;
using lumo::gui::CornerColors;
using lumo::gui::GuiTransform;
using lumo::gui::Pen;
using lumo::imaging::DrawParameters;
using lumo::imaging::ImageData;
using lumo::math::GuiRect;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

using RGBA = SharedPtr<ImageData<uint8_t, 4>>;
using lumo::gui::testing::grect;
using lumo::gui::testing::quadrantImage;
using lumo::gui::testing::same;

class CanvasRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    // The canvas lets go of its state before the fixture drops the target that it may still be
    // bound to.
    void releaseGLObjects() override {
        canvas.reset();
        _target = SharedPtr<lumo::gpu::TextureTarget>();
    }

    void begin(int width, int height) {
        // The fixture keeps its own reference to the target, because expectGolden needs its size.
        _target = _gl->createTextureTarget(Vec2i(width, height), lumo::imaging::PfRGBA8,
                                           DrawParameters());
        ASSERT_TRUE(_target);
        canvas.begin(_target);
    }

    // Reads the whole target, ends the paint and compares with the golden image `name`.
    void expectGolden(const std::string& name) {
        const Vec2i size = _target->size();
        CanvasGPU::RGBAImage pixels(size.x, size.y);
        // A scene may leave a narrower clip behind, and readPixels returns only what lies inside
        // the clip.
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        // Reading has to come before end, since a canvas without a target refuses to read.
        ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), size), pixels));
        canvas.end();
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                                ORVANE_GOLDEN_DIR, name,
                                                lumo::gui::testing::failureFolder());
    }

    SharedPtr<lumo::gpu::Texture> texture(const RGBA& pixels, const DrawParameters& params) {
        return lumo::gui::testing::uploadedTexture(*_gl, pixels, params);
    }

    CanvasGPU canvas;
    SharedPtr<lumo::gpu::TextureTarget> _target;
};

TEST_F(CanvasRenderTest, ShapesClipsAndImagesUnderTransforms) {
    // The scene is laid out for exactly this size: its last texture reaches down to y = 120.
    begin(160, 120);
    lumo::gui::testing::drawShapesScene(canvas, *_gl);
    expectGolden("canvas-shapes");
}

TEST_F(CanvasRenderTest, TexturesOutsideTheClipAreDroppedAndMagnifiedOnesCentreTheirTexels) {
    begin(16, 16);
    const auto pixels = quadrantImage(10);
    const auto nearest = texture(pixels, DrawParameters());
    const auto linear = texture(pixels, DrawParameters(0, 1, 1));
    const SharedPtr<lumo::gui::testing::RecordingTarget> recording(
        new lumo::gui::testing::RecordingTarget(Vec2i(100, 100)));
    // The paint on the GL target is replaced by one on the recorder: the textures are real, but
    // the draws are only logged.
    canvas.end();
    canvas.begin(recording);
    // Destinations must reach beyond x = 20 to be visible, so one that spans 0 to 19 is dropped.
    // One that spans 10 to 30 is drawn uncut, with its full range of texture coordinates.
    canvas.setClipRect(Recti(Vec2i(20, 0), Vec2i(100, 100)));
    const struct {
        const char* name;
        SharedPtr<lumo::gpu::Texture> texture;
        GuiRect destination;
        int filter;
        bool drawn;
        // The expected left coordinate in texels. Ten texels stretched over 20 pixels make a pixel
        // half a texel wide, and half of such a pixel is 0.25; at scale 1, or with plain nearest
        // sampling, there is no inset.
        float s0;
    } cases[] = {
        {"left of the clip", nearest, grect(0, 0, 19, 10), 0, false, 0},
        {"across the clip edge", nearest, grect(10, 0, 30, 10), 0, true, 0},
        {"linear at scale 1", linear, grect(30, 0, 40, 10), 0, true, 0},
        {"linear at twice the size", linear, grect(30, 0, 50, 20), 0, true, 0.25f},
        {"nearest asked to filter", nearest, grect(30, 0, 50, 20), 1, true, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pending work is pushed out before the record is cleared, so the calls counted below
        // belong to this case alone.
        canvas.batchDrawer()->flush();
        recording->drawer->calls.clear();
        canvas.drawTexture(c.texture, grect(0, 0, 10, 10), c.destination,
                           same(CanvasColor(1, 1, 1, 1)), c.filter);
        canvas.batchDrawer()->flush();
        ASSERT_EQ(recording->drawer->calls.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const auto& coords = recording->drawer->calls[0].coords;
            const float texels = float(c.texture->texSize().x);
            // Coordinates are fractions of the texture's width, so multiplying by that width gives
            // texels. The far edge is inset by the same amount: 10 - 0.25 = 9.75.
            EXPECT_NEAR(coords[0] * texels, c.s0, 1e-4);
            EXPECT_NEAR(coords[8] * texels, 10 - c.s0, 1e-4);
        }
    }
    LogCapture log;
    // A null texture is reported by the canvas and not dereferenced.
    canvas.drawTexture(SharedPtr<lumo::gpu::Texture>(), grect(0, 0, 1, 1), grect(30, 0, 40, 10),
                       same(CanvasColor(1, 1, 1, 1)), 0);
    EXPECT_TRUE(log.contains("\"tex\""));
    canvas.end();
}

TEST_F(CanvasRenderTest, TiledImagesDrawOnlyTheStoredTilesUnderThePolygonAndTheClip) {
    const auto full =
        lumo::gui::testing::tiledImage(quadrantImage(32), 16, &lumo::gui::testing::everyTile);
    const SharedPtr<lumo::gui::testing::RecordingTarget> recording(
        new lumo::gui::testing::RecordingTarget(Vec2i(100, 100)));
    canvas.begin(recording);
    GuiTransform toPolygon;
    // The image's unit square is scaled to 32 x 32 units, so each of the four tiles covers 16 x 16
    // of them.
    toPolygon.postScale(32, 32);
    auto square = [](double size) {
        return CanvasPoints{CanvasPoint(0, 0), CanvasPoint(0, size), CanvasPoint(size, size),
                            CanvasPoint(size, 0)};
    };
    // A polygon of 10 units stays inside the first tile. One of 32 touches all four, unless a clip
    // of 10 x 10 pixels leaves only the first visible.
    const struct {
        const char* name;
        SharedPtr<lumo::imaging::Image> image;
        double size;
        Recti clip;
        size_t draws;
    } cases[] = {
        {"top-left tile only", full, 10, Recti(Vec2i(0, 0), Vec2i(100, 100)), 1},
        {"every tile", full, 32, Recti(Vec2i(0, 0), Vec2i(100, 100)), 4},
        {"clipped to one tile", full, 32, Recti(Vec2i(0, 0), Vec2i(10, 10)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.setClipRect(c.clip);
        canvas.batchDrawer()->flush();
        recording->drawer->calls.clear();
        canvas.drawImageInPolygon(square(c.size), c.image, toPolygon, true, {}, false);
        canvas.batchDrawer()->flush();
        size_t draws = 0;
        for (const auto& call : recording->drawer->calls) {
            // Only polygon draws count as tiles; other recorded calls, such as state changes, are
            // ignored.
            draws += call.mode == lumo::gpu::Polygon ? 1 : 0;
        }
        EXPECT_EQ(draws, c.draws);
    }
    canvas.end();
}

TEST_F(CanvasRenderTest, LazyImageWithHalfItsTilesComputed) {
    // The scene stores 10 of the image's 16 tiles, 1 + 2 + 3 + 4 by column, so the golden image
    // also pins the background colour shown in the other six.
    begin(96, 96);
    lumo::gui::testing::drawLazyImageScene(canvas);
    expectGolden("lazy-image-half-computed");
}

}  // namespace canvas_render_test
