/*
 * Turns canvas calls into GPU draws on one render target at a time. begin() binds the target and
 * puts the batch drawer between the canvas and the target's own drawer; end() flushes the batch,
 * closes the render and lets go of the target, so drawing works only between the two. Points are
 * mapped through the current transform in double precision and reach the drawer as target
 * coordinates, with the canvas colour multiplied in or passed as the draw's colour. An image of
 * several tiles is cut against each tile and the clip, then goes through the same texturing code
 * as an image of one tile.
 */
#include "gui/gpu/CanvasGPU.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/ConvexPolygon.h"
#include "gpu/Shader.h"
#include "gpu/Texture.h"
#include "gui/CanvasGeometry.h"

namespace lumo::gui {

namespace {

using ColoredPolygon = math::ConvexPolygonExt<double, CanvasColor, float>;

// Multiplies channel by channel, alpha included: a canvas colour of all ones leaves the other
// colour as it is, and two alphas of 0.5 give 0.25.
gpu::ColorRGBA times(const CanvasColor& a, const CanvasColor& b) {
    return gpu::ColorRGBA(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

double distance(const CanvasPoint& a, const CanvasPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Halves go up for both signs, so 2.5 becomes 3 and -2.5 becomes -2. Rounding halves away from
// zero would treat edges left and right of the origin differently.
CanvasPoint snapped(const CanvasPoint& p) {
    return CanvasPoint(std::floor(p.x + 0.5), std::floor(p.y + 0.5));
}

gpu::Drawer::Quad quadOf(const CanvasPoint& c0, const CanvasPoint& c1, const CanvasPoint& c2,
                         const CanvasPoint& c3) {
    return {c0, c1, c2, c3};
}

math::Recti rectOf(int x0, int y0, int x1, int y1) {
    return math::Recti(math::Vec2i(x0, y0), math::Vec2i(x1, y1));
}

}  // namespace

// The batch drawer outlives single paints, while _drawer stays null until begin(). The drawing
// methods test _drawer to learn whether a paint is in progress.
CanvasGPU::CanvasGPU() : _batchDrawer(new gpu::BatchDrawer()) {
    _blendMode = 3;
}

// The order of steps matters: the flip flag and the target size are set before scissorOf() reads
// them, and _drawer is set before setBlendMode() checks it. A null target is reported and leaves
// the canvas as it was.
void CanvasGPU::begin(const util::SharedPtr<gpu::RenderTarget>& target) {
    if (!target || _target) {
        LUMO_FAIL("target && !_target");
    }
    if (!target) {
        return;
    }
    if (_target) {
        // The paint in progress finishes first: a target cannot begin a render twice.
        _batchDrawer->flush();
        _target->endRender();
    }
    _unflipped = false;
    _target = target;
    const math::Vec2i size = target->size();
    _targetWidth = size.x;
    _targetHeight = size.y;
    _targetDrawer = target->beginRender();
    if (_targetDrawer) {
        _targetDrawer->setViewport(rectOf(0, 0, _targetWidth, _targetHeight));
    }
    _batchDrawer->setDrawer(_targetDrawer);
    _batchDrawer->beginDraw();
    // Both pointers now share one object, so dropping _drawer in end() leaves the batch drawer
    // alive for the next paint.
    _drawer = _batchDrawer;
    // The new target's scissor is applied even when the clip equals the last paint's.
    const math::Recti whole = rectOf(0, 0, _targetWidth, _targetHeight);
    _drawer->setScissor(scissorOf(whole));
    Canvas::setClipRect(whole);
    setBlendMode(3);
}

// Pushes and pops must balance before this call. The stack is checked but not emptied, so a
// transform left on it would still apply in the next paint.
void CanvasGPU::end() {
    if (!_transformStack.empty()) {
        LUMO_FAIL("_transformStack.empty()");
    }
    if (!_target) {
        LUMO_FAIL("_target");
        return;
    }
    // The flush comes while the render is still open, because the batch passes its draws on to the
    // target's drawer.
    _batchDrawer->flush();
    _target->endRender();
    _batchDrawer->setDrawer(util::SharedPtr<gpu::Drawer>());
    _drawer = util::SharedPtr<gpu::Drawer>();
    _targetDrawer = util::SharedPtr<gpu::Drawer>();
    _target = util::SharedPtr<gpu::RenderTarget>();
}

// Call this after begin(), which goes back to the flipped mapping for each new paint. The flag is
// set first because scissorOf() below depends on it.
void CanvasGPU::setTargetProjection() {
    _unflipped = true;
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    _drawer->setOrtho(0.0f, float(_targetWidth), 0.0f, float(_targetHeight), -10000.0f, 10000.0f);
    // The clip is the same but its scissor is not: on a target 100 high, a clip from y 10 to 30
    // had the scissor 70 to 90 and now has 10 to 30. Going through setClipRect() would not do, as
    // it returns early for an equal rectangle.
    _drawer->setScissor(scissorOf(clippingRect()));
}

// Puts a new batch drawer in place, so a caller that copied the pointer from batchDrawer() keeps
// the old one. The flip flag is left alone, since begin() clears it before the next paint.
void CanvasGPU::reset() {
    _targetWidth = 1;
    _targetHeight = 1;
    _blendMode = 3;
    _batchDrawer = util::SharedPtr<gpu::BatchDrawer>(new gpu::BatchDrawer());
    _drawer = util::SharedPtr<gpu::Drawer>();
    _targetDrawer = util::SharedPtr<gpu::Drawer>();
    _target = util::SharedPtr<gpu::RenderTarget>();
    _transform = GuiTransform();
    _transformStack.clear();
    Canvas::reset();
}

CanvasPoint CanvasGPU::targetSize() const {
    return CanvasPoint(_targetWidth, _targetHeight);
}

// The whole previous transform is saved rather than undone later with an inverse, so
// popTransform() restores it exactly, even when `t` cannot be inverted.
void CanvasGPU::pushTransform(const GuiTransform& t) {
    _transformStack.push_back(_transform);
    _transform = _transform * t;
}

void CanvasGPU::popTransform() {
    // A pop without a matching push is ignored and keeps the current transform.
    if (_transformStack.empty()) {
        return;
    }
    _transform = _transformStack.back();
    _transformStack.pop_back();
}

void CanvasGPU::clear(const CanvasColor& color) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    _drawer->clear(color);
}

// Turns a clip in canvas rows into the drawer's scissor. Unless the projection is unflipped, y is
// measured from the opposite edge of the target. An inverted rectangle gets zero width or height
// rather than a negative one.
math::Recti CanvasGPU::scissorOf(const math::Recti& rect) const {
    const int w = std::max(0, rect.maxs.x - rect.mins.x);
    const int h = std::max(0, rect.maxs.y - rect.mins.y);
    if (_unflipped) {
        return rectOf(rect.mins.x, rect.mins.y, rect.mins.x + w, rect.mins.y + h);
    }
    const int y = _targetHeight - rect.maxs.y;
    return rectOf(rect.mins.x, y, rect.mins.x + w, y + h);
}

void CanvasGPU::setClipRect(const math::Recti& rect) {
    if (!_target) {
        LUMO_FAIL("_target");
    }
    // For the comparison, the far edges are raised to at least the near ones, so a rectangle from
    // x 5 to 3 counts as the empty one from 5 to 5. Setting the clip already in force then costs
    // no drawer call.
    const math::Recti normalised =
        rectOf(rect.mins.x, rect.mins.y, std::max(rect.mins.x, rect.maxs.x),
               std::max(rect.mins.y, rect.maxs.y));
    if (normalised == clippingRect()) {
        return;
    }
    if (_drawer) {
        _drawer->setScissor(scissorOf(rect));
    }
    Canvas::setClipRect(rect);
}

void CanvasGPU::setBlendMode(int32_t mode) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
    }
    // Nothing is sent to the drawer here. The mode travels with each later draw, so draws issued
    // earlier keep theirs.
    _blendMode = mode;
}

bool CanvasGPU::readPixels(const math::Recti& rect, RGBAImage& image) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return false;
    }
    // A rectangle reaching outside the clip is reported, yet the part inside is still read below.
    // Pixels of `image` that belong to the outside part are not written.
    if (!clippingRect().contains(rect)) {
        LUMO_FAIL("clippingRect().contains(rect)");
    }
    if (image.width() < rect.width() || image.height() < rect.height()) {
        LUMO_FAIL("image.width() >= rect.width() && image.height() >= rect.height()");
        return false;
    }
    // Only what lies inside the clip and the target is read, into its place in the image.
    const math::Recti part = rect & clippingRect() & rectOf(0, 0, _targetWidth, _targetHeight);
    if (part.empty()) {
        return false;
    }
    // With a request from x 10 and a clip from x 25, the first column read goes to column 15 of
    // the image, so pixels keep their place relative to `rect`.
    const int column = part.mins.x - rect.mins.x;
    const int row = _unflipped ? part.mins.y - rect.mins.y : rect.maxs.y - part.maxs.y;
    // The view starts inside the caller's pixels and uses the caller's stride, so the drawer
    // writes straight into `image` and steps over the columns beside the part.
    RGBAImage view(part.width(), part.height(), image.pixel(column, row), image.stride(), false);
    const math::Recti source = _unflipped ? part
                                          : rectOf(part.mins.x, _targetHeight - part.maxs.y,
                                                   part.maxs.x, _targetHeight - part.mins.y);
    _drawer->readPixels(source, view);
    return true;
}

// With a shader set, the texture goes in as a uniform and the state's own texture stays empty;
// without one, the state carries the texture. Callers need not know which case applies.
gpu::DrawState CanvasGPU::style(const TexturePtr& texture, const CanvasColor& color) const {
    if (_shader) {
        const int32_t present =
            _shader->uniformIndex(gpu::Shader::String("tex0_present", text::MrmStatic));
        // The flag is set on both paths because a shader keeps its uniforms between draws: an
        // untextured draw would otherwise still see the 1 left by a textured one.
        _shader->setUniform1f(present, texture ? 1.0f : 0.0f);
        if (texture) {
            _shader->setTexture(_shader->uniformIndex(gpu::Shader::String("tex0", text::MrmStatic)),
                                texture);
        }
        return gpu::DrawState(_shader, TexturePtr(), color, _blendMode, 1.0, 0, 0);
    }
    return gpu::DrawState(util::SharedPtr<gpu::Shader>(), texture, color, _blendMode, 1.0, 0, 0);
}

// Maps in double and narrows to float only afterwards, so large offsets that cancel in the
// transform do not cost precision. z is zero throughout.
std::vector<math::Vec3f> CanvasGPU::mapped(const CanvasPoints& points) const {
    std::vector<math::Vec3f> result;
    result.reserve(points.size());
    for (const CanvasPoint& p : points) {
        const CanvasPoint q = mapPoint(p);
        result.emplace_back(float(q.x), float(q.y), 0.0f);
    }
    return result;
}

void CanvasGPU::fillTriangles(const std::vector<uint32_t>& indices, const CanvasPoints& points,
                              const CanvasColor& color) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    const std::vector<math::Vec3f> vertices = mapped(points);
    // Indices are checked before anything is drawn, since the drawer uses them to look up entries
    // in the vertex array. One bad index drops the whole call.
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            LUMO_FAIL("index < points.size()");
            return;
        }
    }
    // The drawer takes plain floats, so the vector is passed as a run of x, y, z triples starting
    // at the first x. The two null arguments stand for arrays this draw does not supply.
    _drawer->drawIndexedTex2D(gpu::Triangles, uint32_t(indices.size()), indices.data(),
                              uint32_t(vertices.size()), &vertices[0].x, nullptr, nullptr,
                              style(TexturePtr(), times(color, this->color())));
}

gpu::Drawer::Quad CanvasGPU::mappedCorners(const Rect& rect) const {
    return quadOf(mapPoint(CanvasPoint(rect.mins.x, rect.mins.y)),
                  mapPoint(CanvasPoint(rect.mins.x, rect.maxs.y)),
                  mapPoint(CanvasPoint(rect.maxs.x, rect.maxs.y)),
                  mapPoint(CanvasPoint(rect.maxs.x, rect.mins.y)));
}

void CanvasGPU::drawRect(const Rect& rect, const Pen& pen) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    const gpu::Drawer::Quad corners = mappedCorners(rect);
    // The transform moves the corners but does not touch the pen width, so the width is scaled
    // separately by _pixelScale. The outline, line and polyline methods do the same.
    _drawer->strokeQuad(corners, times(pen.color, color()), _blendMode, pen.width * _pixelScale,
                        pen.stipplePattern, pen.stippleFactor);
}

// Corners are rounded to whole target pixels after mapping, and everything below, including the
// edge lengths for filtering, works with the rounded corners.
void CanvasGPU::drawTexture(const TexturePtr& texture, const Rect& source, const Rect& destination,
                            const CornerColors& colors, int filter) {
    if (!_target || !_drawer) {
        LUMO_FAIL("_target");
        return;
    }
    if (!texture) {
        LUMO_FAIL("tex");
        return;
    }
    const CanvasPoint c0 = snapped(mapPoint(CanvasPoint(destination.mins.x, destination.mins.y)));
    const CanvasPoint c1 = snapped(mapPoint(CanvasPoint(destination.mins.x, destination.maxs.y)));
    const CanvasPoint c2 = snapped(mapPoint(CanvasPoint(destination.maxs.x, destination.maxs.y)));
    const CanvasPoint c3 = snapped(mapPoint(CanvasPoint(destination.maxs.x, destination.mins.y)));
    const math::Recti& clip = clippingRect();
    if (clip.mins.x >= clip.maxs.x || clip.mins.y >= clip.maxs.y) {
        return;
    }
    const CanvasPoint corners[4] = {c0, c1, c2, c3};
    auto all = [&](auto outside) {
        return std::all_of(std::begin(corners), std::end(corners), outside);
    };
    // The quad is skipped only when all four corners lie beyond the same clip edge. A rotated quad
    // that passes diagonally outside a clip corner is still drawn and left to the scissor, so
    // nothing visible is lost.
    if (all([&](const CanvasPoint& c) { return c.x < clip.mins.x; }) ||
        all([&](const CanvasPoint& c) { return c.x > clip.maxs.x; }) ||
        all([&](const CanvasPoint& c) { return c.y < clip.mins.y; }) ||
        all([&](const CanvasPoint& c) { return c.y > clip.maxs.y; })) {
        return;
    }
    // Corners run round the quad as (x0, y0), (x0, y1), (x1, y1), (x1, y0), while `colors` goes
    // row by row: 0 and 1 at y0, 2 and 3 at y1. Hence the order 0, 2, 3, 1.
    const std::array<gpu::ColorRGBA, 4> vertexColors = {
        times(colors[0], color()), times(colors[2], color()), times(colors[3], color()),
        times(colors[1], color())};

    Rect from = source;
    if (texture->getDrawParameters().mag == imaging::DrawParameters::IM_LINEAR || filter == 1) {
        const double top = distance(c3, c0);
        const double left = distance(c1, c0);
        // Shifts the source edges so that the outermost pixel centres sample about half a texel
        // inside the source. 100 texels drawn over 200 pixels give 0.5 * 0.5 - 0.5 = -0.25, an
        // inset that keeps neighbouring texels from bleeding in; over 50 pixels the result is
        // +0.5, and at equal size it is 0. A side of zero length skips the division.
        const double dx = top > 0 ? 0.5 * (source.width() / top) - 0.5 : 0.0;
        const double dy = left > 0 ? 0.5 * (source.height() / left) - 0.5 : 0.0;
        from = Rect(CanvasPoint(source.mins.x - dx, source.mins.y - dy),
                    CanvasPoint(source.maxs.x + dx, source.maxs.y + dy));
    }
    const math::Vec2i texSize = texture->texSize();
    const float s0 = float(from.mins.x / texSize.x), s1 = float(from.maxs.x / texSize.x);
    const float t0 = float(from.mins.y / texSize.y), t1 = float(from.maxs.y / texSize.y);
    std::array<gpu::Drawer::Vec4f, 4> coords = {
        gpu::Drawer::Vec4f(s0, t0, 0.0f, 1.0f), gpu::Drawer::Vec4f(s0, t1, 0.0f, 1.0f),
        gpu::Drawer::Vec4f(s1, t1, 0.0f, 1.0f), gpu::Drawer::Vec4f(s1, t0, 0.0f, 1.0f)};
    // Weighting all four components leaves the coordinate at each corner unchanged after the
    // division by the fourth, but bends the interpolation between them. With a left edge of 100
    // and a right edge of 50, halfway across s is (0 * 100 + 1 * 50) / 2 = 25 over a weight of 75,
    // a third of the way instead of half.
    if (_transform.isProjective()) {
        const float left = float(distance(c1, c0));
        const float right = float(distance(c2, c3));
        for (int i = 0; i < 4; ++i) {
            const float weight = i < 2 ? left : right;
            for (int k = 0; k < 4; ++k) {
                coords[i][k] *= weight;
            }
        }
    }
    // The state colour is white because the vertex colours already contain the canvas colour,
    // which must not be applied twice.
    _drawer->drawColoredQuadTex4D(quadOf(c0, c1, c2, c3), coords, vertexColors,
                                  style(texture, CanvasColor(1, 1, 1, 1)));
}

void CanvasGPU::drawPolygonOutline(const CanvasPoints& points, const Pen& pen) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    _drawer->strokePolygon(mapped(points), times(pen.color, color()), _blendMode,
                           pen.width * _pixelScale, pen.stipplePattern, pen.stippleFactor);
}

void CanvasGPU::drawLine(const Pen& pen, const CanvasPoint& from, const CanvasPoint& to) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    _drawer->drawLine(mapPoint(from), mapPoint(to), times(pen.color, color()), _blendMode,
                      pen.width * _pixelScale, pen.stipplePattern, pen.stippleFactor);
}

void CanvasGPU::drawPolyline(const CanvasPoints& points, const Pen& pen) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    std::vector<math::GuiVec2> vertices;
    vertices.reserve(points.size());
    for (const CanvasPoint& p : points) {
        vertices.push_back(mapPoint(p));
    }
    _drawer->drawPolyline(vertices, times(pen.color, color()), _blendMode, pen.width * _pixelScale,
                          pen.stipplePattern, pen.stippleFactor);
}

void CanvasGPU::fillRectGradient(const Rect& rect, const CornerColors& colors) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    const gpu::Drawer::Quad corners = mappedCorners(rect);
    // The same 0, 2, 3, 1 reordering as in drawTexture(), to match the corner order of
    // mappedCorners().
    const gpu::ColorRGBA vertexColors[4] = {times(colors[0], color()), times(colors[2], color()),
                                            times(colors[3], color()), times(colors[1], color())};
    // There is no texture, so the unit rectangle is only a placeholder for texture coordinates.
    // This draw does not go through style(), so the canvas shader is not attached.
    _drawer->drawTextureQuad(corners, TexturePtr(), vertexColors,
                             Rect(CanvasPoint(0, 0), CanvasPoint(1, 1)), _blendMode);
}

void CanvasGPU::fillPolygonImpl(const CanvasPoints& points, const CanvasColor& color) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    _drawer->fillPolygon(mapped(points), times(color, this->color()), _blendMode);
}

void CanvasGPU::drawImageInPolygonImpl(const CanvasPoints& points, const ImagePtr& image,
                                       const GuiTransform& imageTransform, bool allowStaleTiles,
                                       const CanvasColors& pointColors) {
    if (!_drawer) {
        LUMO_FAIL("_drawer");
        return;
    }
    // Point colours are all or nothing: either none, or one for each point in the same order.
    if (!pointColors.empty() && pointColors.size() != points.size()) {
        LUMO_FAIL("pointColors.empty() || points.size() == pointColors.size()");
        return;
    }
    // Without an image the polygon is filled from its point colours, and the canvas colour is
    // passed separately rather than multiplied into them.
    if (!image) {
        std::vector<math::GuiVec2> vertices;
        vertices.reserve(points.size());
        for (const CanvasPoint& p : points) {
            vertices.push_back(mapPoint(p));
        }
        const std::vector<gpu::ColorRGBA> colors(pointColors.begin(), pointColors.end());
        _drawer->drawPolygon(vertices, TexturePtr(), std::vector<math::GuiVec2>(), color(),
                             _blendMode, colors);
        return;
    }
    const math::Vec2i count = image->tileLayout().tileCount;
    // One tile covers the whole image, so its polygon needs no cutting and the scissor alone does
    // the clipping.
    if (count.x * count.y > 1) {
        drawTiled(points, image, imageTransform, allowStaleTiles, pointColors);
    } else {
        drawSingleTexture(points, image, imageTransform, allowStaleTiles, pointColors);
    }
}

// `imageTransform` takes the image's unit square to canvas offsets from the polygon's minimum
// corner, so its inverse leads from a point back to the image. A missing texture is reported here,
// whereas drawTiled() passes over such a tile silently.
void CanvasGPU::drawSingleTexture(const CanvasPoints& points, const ImagePtr& image,
                                  const GuiTransform& imageTransform, bool allowStaleTiles,
                                  const CanvasColors& pointColors) {
    const TexturePtr texture = tileTexture(image->getTile(0, 0, allowStaleTiles));
    if (!texture) {
        LUMO_FAIL("tex");
        return;
    }
    drawTexturedPolygon(points, pointColors, texture, imageTransform.inverse(),
                        geometry::minimumCorner(points), image->size(), image->tileRect(0, 0).mins);
}

void CanvasGPU::tilesUnder(const CanvasPoints& points, const CanvasPoints& clip,
                           const GuiTransform& toImage, const CanvasPoint& imageMin,
                           const imaging::TileLayout& layout, math::Vec2i& first,
                           math::Vec2i& last) {
    // Both bounding boxes in the image's pixels.
    const auto box = [&](const CanvasPoints& corners) {
        // The box starts inside out, so the first point mapped sets both of its corners.
        math::GuiRect r(CanvasPoint(HUGE_VAL, HUGE_VAL), CanvasPoint(-HUGE_VAL, -HUGE_VAL));
        for (const CanvasPoint& p : corners) {
            const CanvasPoint u = toImage.map(CanvasPoint(p.x - imageMin.x, p.y - imageMin.y));
            const CanvasPoint q(u.x * layout.imageSize.x, u.y * layout.imageSize.y);
            r.mins = CanvasPoint(std::min(r.mins.x, q.x), std::min(r.mins.y, q.y));
            r.maxs = CanvasPoint(std::max(r.maxs.x, q.x), std::max(r.maxs.y, q.y));
        }
        return r;
    };
    const math::GuiRect a = box(points);
    const math::GuiRect b = box(clip);
    // The outer tiles reach 10 pixels past the image; one pixel more absorbs rounding.
    const double margin = 11;
    // The two boxes are intersected and the result is grown by the margin on every side, so boxes
    // up to 22 pixels apart still yield tiles. That is harmless, as drawTiled() does the exact
    // test for each tile.
    const double x0 = std::max(a.mins.x, b.mins.x) - margin;
    const double y0 = std::max(a.mins.y, b.mins.y) - margin;
    const double x1 = std::min(a.maxs.x, b.maxs.x) + margin;
    const double y1 = std::min(a.maxs.y, b.maxs.y) + margin;
    // One sum tests all four edges: a NaN in any of them carries through, and so do opposite
    // infinities, as in a box that no point has grown. The caller's range then stands. The size
    // checks protect the division below.
    if (std::isnan(x0 + y0 + x1 + y1) || layout.tileSize.x <= 0 || layout.tileSize.y <= 0) {
        return;
    }
    if (x0 > x1 || y0 > y1) {
        first = math::Vec2i(0, 0);
        last = math::Vec2i(-1, -1);
        return;
    }
    // Clamping happens in double, before the conversion to int, which is undefined for values out
    // of range. With origin 0, tiles of 256 and a count of 4, -11 gives 0, 600 gives 2 and 5000
    // gives 19, clamped to 3. `count` must be at least 1.
    const auto index = [](double v, int origin, int size, int count) {
        return int(std::clamp(std::floor((v - origin) / size), 0.0, double(count - 1)));
    };
    first = math::Vec2i(index(x0, layout.origin.x, layout.tileSize.x, layout.tileCount.x),
                        index(y0, layout.origin.y, layout.tileSize.y, layout.tileCount.y));
    last = math::Vec2i(index(x1, layout.origin.x, layout.tileSize.x, layout.tileCount.x),
                       index(y1, layout.origin.y, layout.tileSize.y, layout.tileCount.y));
}

void CanvasGPU::drawTiled(const CanvasPoints& points, const ImagePtr& image,
                          const GuiTransform& imageTransform, bool allowStaleTiles,
                          const CanvasColors& pointColors) {
    // The clip is in target coordinates and the polygon in canvas coordinates, so the clip's
    // corners are taken back through the inverse transform and all cutting happens in canvas
    // space.
    const GuiTransform toCanvas = _transform.inverse();
    const math::Recti& clip = clippingRect();
    const math::ConvexPolygon<double> clipPolygon(
        CanvasPoints{toCanvas.map(CanvasPoint(clip.mins.x, clip.mins.y)),
                     toCanvas.map(CanvasPoint(clip.mins.x, clip.maxs.y)),
                     toCanvas.map(CanvasPoint(clip.maxs.x, clip.maxs.y)),
                     toCanvas.map(CanvasPoint(clip.maxs.x, clip.mins.y))});
    const ColoredPolygon target(points, pointColors);
    const CanvasPoint m = geometry::minimumCorner(points);
    const math::Vec2i size = image->size();
    const imaging::TileLayout layout = image->tileLayout();
    const math::Vec2i count = layout.tileCount;
    const GuiTransform toImage = imageTransform.inverse();
    // Only the tiles under the polygon's and the clip's boxes can show; a projective mapping
    // may fold the boxes, so it walks every tile.
    math::Vec2i first(0, 0);
    // The range includes `last`, so the default covers the full grid and stays in force when
    // tilesUnder() leaves it alone.
    math::Vec2i last = count - math::Vec2i(1, 1);
    if (!imageTransform.isProjective() && !_transform.isProjective()) {
        tilesUnder(target.vertices(), clipPolygon.vertices(), toImage, m, layout, first, last);
    }
    for (int column = first.x; column <= last.x; ++column) {
        for (int row = first.y; row <= last.y; ++row) {
            const math::Recti r = image->tileRect(column, row);
            // Only the outer edges of the image are extended, so that a polygon reaching slightly
            // past the image is still covered. Inner edges stay exact, because overlapping tiles
            // would blend twice. The margin in tilesUnder() must stay larger than this reach.
            const double x0 = r.mins.x - (column == 0 ? 10 : 0);
            const double y0 = r.mins.y - (row == 0 ? 10 : 0);
            const double x1 = r.maxs.x + (column == count.x - 1 ? 10 : 0);
            const double y1 = r.maxs.y + (row == count.y - 1 ? 10 : 0);
            // Goes from image pixels to the unit square, through the image transform, and then
            // adds the polygon's minimum corner that the transform leaves out.
            auto corner = [&](double x, double y) {
                const CanvasPoint p = imageTransform.map(CanvasPoint(x / size.x, y / size.y));
                return CanvasPoint(p.x + m.x, p.y + m.y);
            };
            const math::ConvexPolygon<double> quad(
                CanvasPoints{corner(x0, y0), corner(x0, y1), corner(x1, y1), corner(x1, y0)});
            ColoredPolygon inTile;
            ColoredPolygon clipped;
            // Cutting comes before the tile is fetched, so tiles that miss the polygon or the clip
            // are never requested. Point colours are carried through both cuts.
            if (!target.intersectWithAttributes(quad, inTile) ||
                !inTile.intersectWithAttributes(clipPolygon, clipped)) {
                continue;
            }
            const TexturePtr texture = tileTexture(image->getTile(column, row, allowStaleTiles));
            if (!texture) {
                continue;
            }
            // The texture origin is the tile's true corner, not the extended one, so texels stay
            // in register and points in the extension get coordinates outside 0 to 1.
            drawTexturedPolygon(clipped.vertices(), clipped.data(), texture, toImage, m, size,
                                r.mins);
        }
    }
}

// `points` are canvas points, and the texture coordinates are worked out from them before the
// transform. `pointColors` must be empty or hold one colour for each point.
void CanvasGPU::drawTexturedPolygon(const CanvasPoints& points, const CanvasColors& pointColors,
                                    const TexturePtr& texture, const GuiTransform& toImage,
                                    const CanvasPoint& imageMin, const math::Vec2i& imageSize,
                                    const math::Vec2i& origin) {
    const math::Vec2i texSize = texture->texSize();
    const size_t n = points.size();
    std::vector<float> vertices;
    std::vector<float> coords;
    vertices.reserve(3 * n);
    const bool projective = _transform.isProjective();
    // The first two entries of the matrix's bottom row give the direction in which the perspective
    // divisor changes fastest. Normalised, they serve below to step at right angles to it.
    CanvasPoint f(_transform(2, 0), _transform(2, 1));
    const double flength = std::hypot(f.x, f.y);
    if (flength > 0) {
        f = CanvasPoint(f.x / flength, f.y / flength);
    }
    for (const CanvasPoint& p : points) {
        const CanvasPoint position = mapPoint(p);
        vertices.push_back(float(position.x));
        vertices.push_back(float(position.y));
        vertices.push_back(0.0f);
        const CanvasPoint unit = toImage.map(CanvasPoint(p.x - imageMin.x, p.y - imageMin.y));
        // Unit square to image pixel, to texel of this tile, to texture coordinate: at 0.75 of an
        // image 1000 wide, with the tile at 512 and a texture 512 wide, (750 - 512) / 512 is about
        // 0.465.
        const double s = (unit.x * imageSize.x - origin.x) / texSize.x;
        const double t = (unit.y * imageSize.y - origin.y) / texSize.y;
        if (!projective) {
            coords.push_back(float(s));
            coords.push_back(float(t));
            continue;
        }
        // The divisor is constant along this unit step, so the step's mapped length is
        // proportional to one over the divisor: a point with divisor 2 gets half the length of one
        // with divisor 1. Used as the fourth component, it makes the texture follow the
        // perspective.
        const double d = distance(mapPoint(CanvasPoint(p.x - f.y, p.y + f.x)), position);
        coords.push_back(float(s * d));
        coords.push_back(float(t * d));
        coords.push_back(0.0f);
        coords.push_back(float(d));
    }
    const std::vector<gpu::ColorRGBA> colors(pointColors.begin(), pointColors.end());
    const gpu::ColorRGBA* colorData = colors.empty() ? nullptr : colors.data();
    const gpu::DrawState state = style(texture, color());
    // The choice must agree with the loop above, which stores four texture floats for each point
    // when projective and two otherwise.
    if (projective) {
        _drawer->drawTex4D(gpu::Polygon, uint32_t(n), vertices.data(), coords.data(), colorData,
                           state);
    } else {
        _drawer->drawTex2D(gpu::Polygon, uint32_t(n), vertices.data(), coords.data(), colorData,
                           state);
    }
}

}  // namespace lumo::gui
