#pragma once

#include <algorithm>
#include <cstring>

#include "gpu/Renderer.h"
#include "gpu/Texture.h"
#include "gui/Canvas.h"
#include "gui/LazyMultiLayeredImage.h"
#include "gui/testing/StoredTileSource.h"
#include "imaging/ImageTile.h"
#include "imaging/TilingImageSource.h"

// The scenes that the render and window tests draw and compare with their golden images.
namespace lumo::gui::testing {

using lumo::imaging::DrawParameters;
using lumo::imaging::ImageData;
using lumo::math::GuiRect;

inline GuiRect grect(double x0, double y0, double x1, double y1) {
    return GuiRect(CanvasPoint(x0, y0), CanvasPoint(x1, y1));
}

inline CornerColors same(const CanvasColor& c) {
    return {c, c, c, c};
}

using RGBA = util::SharedPtr<ImageData<uint8_t, 4>>;

// Quadrants of distinct colours with a checker inside, so that misplaced tiles show.
inline RGBA quadrantImage(int size) {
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
inline util::SharedPtr<lumo::imaging::Image> tiledImage(const RGBA& pixels, int tile,
                                                        bool (*present)(int column, int row)) {
    const math::Vec2i size(pixels->width(), pixels->height());
    const math::Vec2i count((size.x + tile - 1) / tile, (size.y + tile - 1) / tile);
    lumo::imaging::TilingImageSource::Grid grid(count.x, count.y);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            if (!present(column, row)) {
                continue;
            }
            auto t = lumo::imaging::ImageTile::create(math::Vec2i(tile, tile),
                                                      lumo::imaging::PfRGBA8, DrawParameters());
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
        size, math::Vec2i(tile, tile), grid, lumo::imaging::PfRGBA8));
}

inline bool everyTile(int, int) {
    return true;
}

inline util::SharedPtr<gpu::Texture> uploadedTexture(gpu::Renderer& renderer, const RGBA& pixels,
                                                     const DrawParameters& params) {
    auto t = renderer.createTexture(math::Vec2i(pixels->width(), pixels->height()),
                                    lumo::imaging::PfRGBA8, params);
    t->upload(pixels,
              math::Recti(math::Vec2i(0, 0), math::Vec2i(pixels->width(), pixels->height())),
              math::Vec2i(0, 0));
    return t;
}

// 160 x 120: a gradient, anti-aliased circle and rounded rectangles; a concave polygon under a
// rotation; a clipped, half-transparent fill; a 2 x 2-tile image through its tiles and mapped
// into a turned polygon; a magnified texture cut by the clip.
inline void drawShapesScene(Canvas& canvas, gpu::Renderer& renderer) {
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
    canvas.pushClip(math::Recti(math::Vec2i(60, 44), math::Vec2i(100, 70)));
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
    canvas.pushClip(math::Recti(math::Vec2i(0, 0), math::Vec2i(160, 116)));
    canvas.drawTexture(uploadedTexture(renderer, quadrantImage(8), DrawParameters(0, 1, 1)),
                       grect(0, 0, 8, 8), grect(80, 96, 104, 120), same(CanvasColor(1, 1, 1, 1)),
                       0);
    canvas.popClip();
}

// 96 x 96: a lazy image of 128 x 128 in tiles of 32 whose tiles on and above the diagonal are
// stored, drawn into a rectangle and, turned, through the polygon path; the background colour
// fills what no stored tile covers.
inline void drawLazyImageScene(Canvas& canvas) {
    canvas.clear(CanvasColor(1, 1, 1, 1));
    auto source = StoredTileSource::create(math::Vec2i(128, 128), 32);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r <= c; ++r) {
            source->store(c, r, uint8_t(60 + 40 * ((c + r) % 4)));
        }
    }
    auto lazy = LazyMultiLayeredImage::create(math::Vec2i(128, 128), false);
    lazy->setBackgroundColor(CanvasColor(0.8f, 0.3f, 0.2f, 1), false);
    // The layer holds its images weakly: the scene keeps this one while it draws.
    const auto image = lumo::imaging::Image::create(source);
    lazy->addLayer({image}, LazyMultiLayeredImage::Strategy(), false);
    lazy->drawRect(canvas, grect(8, 8, 72, 72), same(CanvasColor(1, 1, 1, 1)), 15,
                   LogicalImage::Context());
    GuiTransform toPolygon;
    toPolygon.postScale(20, 20);
    GuiTransform turn = GuiTransform::fromRotation(0.4);
    turn.postTranslate(74, 60);
    canvas.pushTransform(turn);
    lazy->drawPolygon(
        canvas, {CanvasPoint(0, 0), CanvasPoint(20, 0), CanvasPoint(20, 20), CanvasPoint(0, 20)},
        toPolygon, true, LogicalImage::Context());
    canvas.popTransform();
}

}  // namespace lumo::gui::testing
