/*
 * Renders a paint callback into an image by splitting it into tiles that a texture target can
 * hold. render() checks its input, lays out the tiles and, for each one, creates a target, lets
 * paintTile() draw the shifted content through a fresh canvas, and wraps the target in an image
 * tile. The finished grid becomes the source of the returned image. A null result means failure,
 * and a single target that cannot be created abandons the whole image. Targets that are not
 * offscreen borrow a region of the viewport's back buffer.
 */
#include "gui/gpu/OffscreenRendererGPU.h"

#include <algorithm>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"
#include "gpu/TextureTarget.h"
#include "gui/GenericViewport.h"
#include "gui/gpu/CanvasGPU.h"
#include "imaging/Image.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"
#include "imaging/TilingImageSource.h"

namespace lumo::gui {

namespace {

// Only the threshold for a warning, tested on each axis; larger grids are still rendered.
constexpr int kHighTileCount = 20;

// Empty rectangles get no special treatment and would stretch the result, so the caller takes the
// first region as it is and merges only from the second on.
math::Recti bounding(const math::Recti& a, const math::Recti& b) {
    return math::Recti(math::Vec2i(std::min(a.mins.x, b.mins.x), std::min(a.mins.y, b.mins.y)),
                       math::Vec2i(std::max(a.maxs.x, b.maxs.x), std::max(a.maxs.y, b.maxs.y)));
}

using ImagePtr = util::SharedPtr<imaging::Image>;

// Draws one tile of the image into `target`: the tile is first made transparent, then the
// paint callback draws with the tile's part of the image on the target.
void paintTile(const util::SharedPtr<gpu::TextureTarget>& target, const math::Recti& tile,
               const OffscreenPaint& paint, const GuiTransform& transform) {
    CanvasGPU canvas;
    canvas.begin(target);
    canvas.setTargetProjection();
    // The shift brings the tile's corner to the target's origin: for a tile starting at x 256,
    // image pixel 300 lands on target pixel 44. The callback can therefore draw in the same
    // coordinates for every tile.
    canvas.pushTransform(
        GuiTransform::fromTranslation(GuiTransform::Vec(-tile.mins.x, -tile.mins.y)) * transform);
    const GuiTransform::Vec scale = transform.scale();
    // Pens have one width for both axes, so the two scales are averaged: 2 and 4 give 3. At zero
    // the canvas keeps its own pixel scale.
    const double lineWidthFactor = (scale.x + scale.y) / 2.0;
    if (lineWidthFactor != 0.0) {
        canvas.setPixelScale(lineWidthFactor);
    }
    const math::Vec2i size = tile.size();
    const int32_t blendMode = canvas.blendMode();
    canvas.setBlendMode(1);
    const CanvasColor clear(1.0, 1.0, 1.0, 0.0);
    canvas.drawImage(Canvas::Rect(math::GuiVec2(0, 0), math::GuiVec2(size.x, size.y)),
                     CornerColors{clear, clear, clear, clear}, 15, ImagePtr(), false, 1);
    // Puts back the mode that begin() set, so the callback starts from the same mode on every
    // tile.
    canvas.setBlendMode(blendMode);
    paint(canvas);
    // Must come before end(), which reports a transform still on the stack. The callback has to
    // pop whatever it pushes, or this would remove the wrong one.
    canvas.popTransform();
    canvas.end();
}

}  // namespace

ImagePtr OffscreenRendererGPU::render(GenericViewport& viewport,
                                      const math::GenVec<int, 2>& pixelSize,
                                      const OffscreenPaint& paint,
                                      const imaging::DrawParameters& params,
                                      const GuiTransform& transform) {
    if (!viewport.canRenderOffscreen()) {
        LUMO_FAIL("false");
        return ImagePtr();
    }
    const math::GenVec<int, 2> platformMax = viewport.maxRenderTileSize();
    const math::Vec2i preferred = imaging::preferredGPUTileSize();
    // The smaller limit wins on each axis separately, so tiles need not be square.
    const math::Vec2i maxTile(std::min(platformMax.x, preferred.x),
                              std::min(platformMax.y, preferred.y));
    if (maxTile.x <= 0 || maxTile.y <= 0) {
        LUMO_FAIL_MSG("false", "It is impossible to render the image!");
        return ImagePtr();
    }
    if (pixelSize.x <= 0 || pixelSize.y <= 0) {
        LUMO_LOGF(ERROR, "Cannot render an image of %* x %* pixels") % pixelSize.x % pixelSize.y;
        return ImagePtr();
    }
    const util::SharedPtr<gpu::Renderer> renderer = gpu::renderer();
    if (!renderer) {
        LUMO_LOGF(ERROR, "No GPU renderer to render the image with!");
        return ImagePtr();
    }
    const math::Vec2i size(pixelSize.x, pixelSize.y);
    const imaging::TileLayout layout(size, maxTile, math::Vec2i(0, 0), size);
    const math::Vec2i count = layout.tileCount;
    if (count.x > kHighTileCount || count.y > kHighTileCount) {
        LUMO_LOGF(
            WARNING,
            "renderImage using high tilecount: tilecount: (%*, %*), maxRenderSize: (%*, %*)") %
            count.x % count.y % maxTile.x % maxTile.y;
    }
    imaging::TilingImageSource::Grid grid(count.x, count.y);
    math::Recti overwritten;
    bool anyOverwritten = false;
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            // Cutting to the image keeps a border tile from exceeding it: columns 512 to 1024 of
            // an image 1000 wide become 512 to 1000, a target 488 wide.
            const math::Recti tile =
                layout.tileRect(column, row) & math::Recti(math::Vec2i(0, 0), size);
            util::SharedPtr<gpu::TextureTarget> target =
                renderer->createTextureTarget(tile.size(), imaging::PfRGBA8, params);
            if (!target) {
                LUMO_LOGF(ERROR, "Could not create a %* x %* render target") % tile.size().x %
                    tile.size().y;
                return ImagePtr();
            }
            if (!target->isOffscreen()) {
                math::GenRect<int> region;
                bool regionOverwritten = false;
                if (!viewport.backBufferRegion(tile, region, regionOverwritten)) {
                    LUMO_FAIL_MSG("false", "Could not find region for back buffer rendering!");
                    return ImagePtr();
                }
                if (regionOverwritten) {
                    overwritten = anyOverwritten ? bounding(overwritten, region) : region;
                    anyOverwritten = true;
                }
                // The origin counts rows from the opposite edge of the viewport: with a height of
                // 600, a region from y 100 to 300 gives 300. It is set before paintTile() starts
                // the render.
                target->setOrigin(
                    math::Vec2i(region.mins.x, viewport.pixelSize().y - region.maxs.y));
            }
            paintTile(target, tile, paint, transform);
            const util::SharedPtr<gpu::Texture> texture = target->texture();
            // The texture's own size takes precedence over the size asked for; the tile size
            // serves only when there is no texture.
            const math::Vec2i textureSize = texture ? texture->size() : tile.size();
            const util::SharedPtr<imaging::ImageTile> imageTile =
                imaging::ImageTile::create(textureSize, imaging::PfRGBA8, params);
            // The tile is backed by the target itself, so no pixels are read back here.
            imageTile->setNative(target);
            grid(column, row) = imageTile;
        }
    }
    // One repaint of the joint bounding box, after the last tile has been drawn, instead of one
    // for each region.
    if (anyOverwritten) {
        viewport.repaint(math::GuiRect(overwritten));
    }
    const util::SharedPtr<imaging::ImageSource> source =
        imaging::TilingImageSource::create(size, maxTile, grid, imaging::PfRGBA8);
    if (!source) {
        return ImagePtr();
    }
    source->setDrawParameters(params);
    return imaging::Image::create(source);
}

// Can run before a GPU renderer exists, since render() looks the renderer up on each call.
void installOffscreenRendererGPU() {
    setOffscreenRenderer(std::make_shared<OffscreenRendererGPU>());
}

}  // namespace lumo::gui
