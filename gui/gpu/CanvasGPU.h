#pragma once

#include <vector>

#include "gpu/BatchDrawer.h"
#include "gpu/DrawState.h"
#include "gpu/RenderTarget.h"
#include "gui/Canvas.h"
#include "imaging/TileLayout.h"

namespace lumo::gui {

// The canvas on the GPU renderer: one render target is bound per paint, vertices are mapped
// through the current transform on the CPU and handed to a batching drawer that feeds the
// target's drawer; the clip is the target's scissor. Images are drawn as textured convex
// polygons, one texture tile at a time, cut on the CPU by the polygon and the clip.
class CanvasGPU : public Canvas {
public:
    CanvasGPU();

    // Binds `target` for one paint.
    void begin(const util::SharedPtr<gpu::RenderTarget>& target);
    // Flushes and unbinds.
    void end();
    // Canvas coordinates become target coordinates unchanged, row 0 being target row 0.
    void setTargetProjection();
    virtual bool hasTextureTarget() const { return true; }

    void reset() override;
    CanvasPoint targetSize() const override;
    void pushTransform(const GuiTransform& t) override;
    void popTransform() override;
    GuiTransform transform() const override { return _transform; }
    void clear(const CanvasColor& color) override;
    void setClipRect(const math::Recti& rect) override;
    void setBlendMode(int32_t mode) override;
    // Reads `rect` (clipped to the clip rectangle and the target) into the top-left corner of
    // `image`, top row first; false when nothing could be read.
    bool readPixels(const math::Recti& rect, RGBAImage& image) override;
    void fillTriangles(const std::vector<uint32_t>& indices, const CanvasPoints& points,
                       const CanvasColor& color) override;
    void drawRect(const Rect& rect, const Pen& pen) override;
    void drawTexture(const TexturePtr& texture, const Rect& source, const Rect& destination,
                     const CornerColors& colors, int filter) override;
    void drawPolygonOutline(const CanvasPoints& points, const Pen& pen) override;
    void drawLine(const Pen& pen, const CanvasPoint& from, const CanvasPoint& to) override;
    void drawPolyline(const CanvasPoints& points, const Pen& pen) override;
    void fillRectGradient(const Rect& rect, const CornerColors& colors) override;

    // The batching drawer, for tests and for callers that count flushes.
    const util::SharedPtr<gpu::BatchDrawer>& batchDrawer() const { return _batchDrawer; }

protected:
    void fillPolygonImpl(const CanvasPoints& points, const CanvasColor& color) override;
    void drawImageInPolygonImpl(const CanvasPoints& points, const ImagePtr& image,
                                const GuiTransform& imageTransform, bool allowStaleTiles,
                                const CanvasColors& pointColors) override;

private:
    math::Recti scissorOf(const math::Recti& rect) const;
    gpu::DrawState style(const TexturePtr& texture, const CanvasColor& color) const;
    std::vector<math::Vec3f> mapped(const CanvasPoints& points) const;
    math::GuiVec2 mapPoint(const CanvasPoint& p) const { return _transform.map(p); }
    // The corners (x0, y0), (x0, y1), (x1, y1), (x1, y0), mapped.
    gpu::Drawer::Quad mappedCorners(const Rect& rect) const;
    void drawSingleTexture(const CanvasPoints& points, const ImagePtr& image,
                           const GuiTransform& imageTransform, bool allowStaleTiles,
                           const CanvasColors& pointColors);
    // The range of tiles of `layout` whose pixels may lie under both `points` and `clip`
    // (canvas points, `toImage` taking them less `imageMin` to the image's unit square); left
    // as it is when the boxes hold NaN, empty (last below first) when they miss each other.
    static void tilesUnder(const CanvasPoints& points, const CanvasPoints& clip,
                           const GuiTransform& toImage, const CanvasPoint& imageMin,
                           const imaging::TileLayout& layout, math::Vec2i& first,
                           math::Vec2i& last);
    void drawTiled(const CanvasPoints& points, const ImagePtr& image,
                   const GuiTransform& imageTransform, bool allowStaleTiles,
                   const CanvasColors& pointColors);
    // One textured convex polygon; `texturePosition` maps a canvas point to texels of the
    // texture.
    void drawTexturedPolygon(const CanvasPoints& points, const CanvasColors& pointColors,
                             const TexturePtr& texture, const GuiTransform& toImage,
                             const CanvasPoint& imageMin, const math::Vec2i& imageSize,
                             const math::Vec2i& origin);

    util::SharedPtr<gpu::RenderTarget> _target;
    util::SharedPtr<gpu::Drawer> _targetDrawer;
    util::SharedPtr<gpu::BatchDrawer> _batchDrawer;
    util::SharedPtr<gpu::Drawer> _drawer;
    GuiTransform _transform;
    std::vector<GuiTransform> _transformStack;
    int32_t _targetHeight = 1;
    int32_t _targetWidth = 1;
    bool _unflipped = false;
};

}  // namespace lumo::gui
