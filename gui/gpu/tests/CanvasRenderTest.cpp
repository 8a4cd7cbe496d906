#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gpu/Texture.h"
#include "gpu/TextureTarget.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "gui/gpu/CanvasGPU.h"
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

GuiRect grect(double x0, double y0, double x1, double y1) {
    return GuiRect(CanvasPoint(x0, y0), CanvasPoint(x1, y1));
}

CornerColors same(const CanvasColor& c) {
    return {c, c, c, c};
}

// Quadrants of distinct colours with a checker inside, so that misplaced tiles show.
RGBA quadrantImage(int size) {
    RGBA image = ImageData<uint8_t, 4>::create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = image->pixel(x, y);
            const bool right = x >= size / 2, bottom = y >= size / 2;
            const bool check = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = right ? 230 : 40;
            p[1] = bottom ? 200 : 60;
            p[2] = check ? 255 : 90;
            p[3] = 255;
        }
    }
    return image;
}

// The image cut into a grid of tiles of `tile` pixels; `present` chooses which tiles exist.
SharedPtr<lumo::imaging::Image> tiledImage(const RGBA& pixels, int tile,
                                           bool (*present)(int column, int row)) {
    const Vec2i size(pixels->width(), pixels->height());
    const Vec2i count((size.x + tile - 1) / tile, (size.y + tile - 1) / tile);
    lumo::imaging::TilingImageSource::Grid grid(count.x, count.y);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            if (!present(column, row)) {
                continue;
            }
            auto t = lumo::imaging::ImageTile::create(Vec2i(tile, tile), lumo::imaging::PfRGBA8,
                                                      DrawParameters());
            RGBA data = ImageData<uint8_t, 4>::create(tile, tile);
            for (int y = 0; y < tile; ++y) {
                for (int x = 0; x < tile; ++x) {
                    const int sx = std::min(column * tile + x, size.x - 1);
                    const int sy = std::min(row * tile + y, size.y - 1);
                    std::memcpy(data->pixel(x, y), pixels->pixel(sx, sy), 4);
                }
            }
            t->setDataRGBA8(data);
            grid(column, row) = t;
        }
    }
    return lumo::imaging::Image::create(lumo::imaging::TilingImageSource::create(
        size, Vec2i(tile, tile), grid, lumo::imaging::PfRGBA8));
}

bool everyTile(int, int) {
    return true;
}

class CanvasRenderTest : public lumo::gpu::RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        lumo::imaging::ImageStorageManager::instance().setMemoryLimit(
            lumo::imaging::ImageStorageManager::Gpu, 1ull << 32);
    }
    void releaseGLObjects() override {
        canvas.reset();
        _target = SharedPtr<lumo::gpu::TextureTarget>();
    }

    void begin(int width, int height) {
        _target = _gl->createTextureTarget(Vec2i(width, height), lumo::imaging::PfRGBA8,
                                           DrawParameters());
        ASSERT_TRUE(_target);
        canvas.begin(_target);
    }

    // Reads the whole target, ends the paint and compares with the golden image `name`.
    void expectGolden(const std::string& name) {
        const Vec2i size = _target->size();
        CanvasGPU::RGBAImage pixels(size.x, size.y);
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), size), pixels));
        canvas.end();
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                                ORVANE_GOLDEN_DIR, name,
                                                lumo::gui::testing::failureFolder());
    }

    SharedPtr<lumo::gpu::Texture> texture(const RGBA& pixels, const DrawParameters& params) {
        auto t = _gl->createTexture(Vec2i(pixels->width(), pixels->height()),
                                    lumo::imaging::PfRGBA8, params);
        t->upload(pixels, Recti(Vec2i(0, 0), Vec2i(pixels->width(), pixels->height())),
                  Vec2i(0, 0));
        return t;
    }

    CanvasGPU canvas;
    SharedPtr<lumo::gpu::TextureTarget> _target;
};

TEST_F(CanvasRenderTest, ShapesClipsAndImagesUnderTransforms) {
    begin(160, 120);
    canvas.clear(CanvasColor(0.15f, 0.15f, 0.2f, 1));
    // A gradient and anti-aliased shapes at the identity.
    canvas.fillRectGradient(grect(4, 4, 52, 36),
                            {CanvasColor(1, 0, 0, 1), CanvasColor(0, 1, 0, 1),
                             CanvasColor(0, 0, 1, 1), CanvasColor(1, 1, 1, 1)});
    canvas.fillCircle(CanvasPoint(76, 20), CanvasColor(1, 0.8f, 0.2f, 1), 14.5);
    canvas.fillRoundedRect(grect(98, 6, 154, 34), CanvasColor(0.3f, 0.7f, 1, 1), 8);
    Pen pen;
    pen.color = CanvasColor(1, 1, 1, 1);
    canvas.drawRoundedRect(grect(100.5, 8.5, 152.5, 32.5), pen, 6);

    // Under a rotation: a concave polygon, and a clipped, half-transparent square.
    GuiTransform turn = GuiTransform::fromRotation(0.35);
    turn.postTranslate(30, 50);
    canvas.pushTransform(turn);
    canvas.fillComplexPolygon(
        {CanvasPoint(0, 0), CanvasPoint(30, 0), CanvasPoint(30, 30), CanvasPoint(20, 30),
         CanvasPoint(20, 10), CanvasPoint(10, 10), CanvasPoint(10, 30), CanvasPoint(0, 30)},
        CanvasColor(0.9f, 0.3f, 0.6f, 1));
    canvas.popTransform();
    canvas.pushClip(Recti(Vec2i(60, 44), Vec2i(100, 70)));
    canvas.pushColor(CanvasColor(1, 1, 1, 0.5f));
    canvas.fillPolygon(
        {CanvasPoint(50, 40), CanvasPoint(110, 40), CanvasPoint(110, 80), CanvasPoint(50, 80)},
        CanvasColor(0.2f, 1, 0.4f, 1));
    canvas.popColor();
    canvas.popClip();

    // A 2 x 2-tile image: through its tiles, scaled; and mapped into a turned polygon.
    const auto image = tiledImage(quadrantImage(32), 16, &everyTile);
    canvas.drawImage(grect(110, 44, 158, 92), same(CanvasColor(1, 1, 1, 1)), 0, image, true, 0);
    GuiTransform tilt = GuiTransform::fromRotation(-0.3);
    tilt.postTranslate(20, 92);
    canvas.pushTransform(tilt);
    GuiTransform toPolygon;
    toPolygon.postScale(48, 24);
    canvas.drawImageInPolygon(
        {CanvasPoint(0, 0), CanvasPoint(0, 24), CanvasPoint(48, 24), CanvasPoint(48, 0)}, image,
        toPolygon, true, {}, true);
    canvas.popTransform();
    // One texture, magnified with linear filtering, half of it outside the clip.
    canvas.pushClip(Recti(Vec2i(0, 0), Vec2i(160, 116)));
    canvas.drawTexture(texture(quadrantImage(8), DrawParameters(0, 1, 1)), grect(0, 0, 8, 8),
                       grect(80, 96, 104, 120), same(CanvasColor(1, 1, 1, 1)), 0);
    canvas.popClip();
    expectGolden("canvas-shapes");
}

TEST_F(CanvasRenderTest, TexturesOutsideTheClipAreDroppedAndMagnifiedOnesCentreTheirTexels) {
    begin(16, 16);
    const auto pixels = quadrantImage(10);
    const auto nearest = texture(pixels, DrawParameters());
    const auto linear = texture(pixels, DrawParameters(0, 1, 1));
    const SharedPtr<lumo::gui::testing::RecordingTarget> recording(
        new lumo::gui::testing::RecordingTarget(Vec2i(100, 100)));
    canvas.end();
    canvas.begin(recording);
    canvas.setClipRect(Recti(Vec2i(20, 0), Vec2i(100, 100)));
    const struct {
        const char* name;
        SharedPtr<lumo::gpu::Texture> texture;
        GuiRect destination;
        int filter;
        bool drawn;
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
        canvas.batchDrawer()->flush();
        recording->drawer->calls.clear();
        canvas.drawTexture(c.texture, grect(0, 0, 10, 10), c.destination,
                           same(CanvasColor(1, 1, 1, 1)), c.filter);
        canvas.batchDrawer()->flush();
        ASSERT_EQ(recording->drawer->calls.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const auto& coords = recording->drawer->calls[0].coords;
            const float texels = float(c.texture->texSize().x);
            EXPECT_NEAR(coords[0] * texels, c.s0, 1e-4);
            EXPECT_NEAR(coords[8] * texels, 10 - c.s0, 1e-4);
        }
    }
    LogCapture log;
    canvas.drawTexture(SharedPtr<lumo::gpu::Texture>(), grect(0, 0, 1, 1), grect(30, 0, 40, 10),
                       same(CanvasColor(1, 1, 1, 1)), 0);
    EXPECT_TRUE(log.contains("\"tex\""));
    canvas.end();
}

}  // namespace canvas_render_test
