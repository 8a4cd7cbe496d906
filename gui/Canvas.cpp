/*
 * Breaks drawing requests down into a few primitives: lines, textured rectangles, triangles and
 * polygons with an image or point colours. Public calls choose a path and hand over to the Impl
 * methods, while text goes through the font of its style. Smooth edges are made from geometry:
 * fillAntialiased pulls the polygon in slightly and surrounds it with a fringe that fades to alpha
 * 0. The tint and the clip are state shared between calls, so each push needs its pop, and reset
 * returns both to their starting values. Tiled images use member arrays as scratch space, so
 * drawImageTiles must not be re-entered on the same canvas.
 */
#include "gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gpu/TextureImageStorage.h"
#include "gui/CanvasGeometry.h"
#include "gui/TextLayout.h"

namespace lumo::gui {

namespace {

CanvasColor times(const CanvasColor& a, const CanvasColor& b) {
    return CanvasColor(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

CanvasColor withAlpha(CanvasColor c, float alpha) {
    c.a = alpha;
    return c;
}

// A zero vector stays zero instead of dividing by zero, so coinciding neighbour points give no
// direction rather than NaN.
CanvasPoint unit(const CanvasPoint& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? CanvasPoint(v.x / length, v.y / length) : CanvasPoint(0, 0);
}

CanvasPoint plus(const CanvasPoint& p, double f, const CanvasPoint& v) {
    return CanvasPoint(p.x + f * v.x, p.y + f * v.y);
}

// Bilinear blend of the four corner colours at (u, v) in the unit square.
CanvasColor bilinear(const CornerColors& c, double u, double v) {
    // The corners are ordered top-left, top-right, bottom-left, bottom-right: u blends within each
    // row, then v blends between the two rows.
    auto mix = [](const CanvasColor& a, const CanvasColor& b, double t) {
        const float f = static_cast<float>(t);
        return CanvasColor(a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b),
                           a.a + f * (b.a - a.a));
    };
    return mix(mix(c[0], c[1], u), mix(c[2], c[3], u), v);
}

// The fringe geometry of one vertex: the point half a unit inside along the bisector and the
// two points half a unit outside its edges.
struct FringeVertex {
    CanvasPoint inner;
    CanvasPoint outerPrevious;
    CanvasPoint outerNext;
};

// Accepts both winding orders. For the square (0,0), (0,10), (10,10), (10,0), vertex 0 gets inner
// (0.35, 0.35), outerPrevious (0, -0.5) and outerNext (-0.5, 0). The inner distance is measured
// along the bisector, so at a right angle the inset from each edge is about 0.35, not 0.5.
std::vector<FringeVertex> fringeVertices(const CanvasPoints& points,
                                         const std::vector<bool>& linesAA) {
    const size_t n = points.size();
    std::vector<FringeVertex> result(n);
    double z = 1.0;
    for (size_t i = 0; i < n; ++i) {
        const CanvasPoint& p = points[i];
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0, where the
        // previous point is the last one.
        const CanvasPoint& q = points[(i + n - 1) % n];
        const CanvasPoint& r = points[(i + 1) % n];
        const CanvasPoint a = unit(q - p);
        const CanvasPoint b = unit(r - p);
        // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos
        // would return NaN; the clamp prevents that.
        double theta = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
        // acos yields only 0 to pi. The sign of the cross product tells on which side b lies, so
        // theta becomes the full sweep from a to b in one fixed direction: a quarter turn the
        // other way counts as three quarters.
        if (!(b.y * a.x - b.x * a.y > 0)) {
            theta = 2 * M_PI - theta;
        }
        const double c = std::cos(theta / 2), s = std::sin(theta / 2);
        // Turning a by half the sweep gives the bisector. Depending on the winding it points into
        // or out of the polygon, which z corrects below.
        const CanvasPoint v = unit(CanvasPoint(a.x * c - a.y * s, a.x * s + a.y * c));
        const CanvasPoint nextNormal = unit(CanvasPoint(-b.y, b.x));
        // The sign is settled once, at the first vertex, and then used for all: if the previous
        // point lies on the side nextNormal points to, that side is the inside and the offsets
        // must be flipped.
        if (i == 0) {
            const CanvasPoint qp = q - p;
            z = nextNormal.x * qp.x + nextNormal.y * qp.y >= 0 ? -1.0 : 1.0;
        }
        FringeVertex& f = result[i];
        f.inner = plus(p, z * 0.5, v);
        f.outerPrevious = plus(p, z * 0.5, unit(CanvasPoint(a.y, -a.x)));
        f.outerNext = plus(p, z * 0.5, nextNormal);
        // An empty linesAA means that every edge is smoothed. Otherwise entry i belongs to the
        // edge from point i to point i + 1, so the edge before vertex i has the index before it,
        // wrapping at 0.
        if (!linesAA.empty()) {
            const bool previousAA = linesAA[(i + n - 1) % n];
            const bool nextAA = linesAA[i];
            if (!previousAA) {
                f.outerPrevious = p;
            }
            if (!nextAA) {
                f.outerNext = p;
            }
            // One hard edge at the vertex is enough to keep the inner point on the vertex itself;
            // moving it would pull the hard edge away from its exact position.
            if (!(previousAA && nextAA)) {
                f.inner = p;
            }
        }
    }
    return result;
}

}  // namespace

// Gives a null texture both for a missing tile and for a tile that has no texture storage.
util::SharedPtr<gpu::Texture> tileTexture(const util::SharedPtr<const imaging::ImageTile>& tile) {
    if (!tile) {
        return util::SharedPtr<gpu::Texture>();
    }
    const auto storage = tile->getStorage<gpu::TextureImageStorage>();
    return storage ? storage->texture() : util::SharedPtr<gpu::Texture>();
}

// Sets the clip member directly rather than through setClipRect. The clip is then empty, so
// pushClip has nothing to intersect with until a real rectangle has been set.
void Canvas::reset() {
    _colorStack.clear();
    _clipStack.clear();
    _clip = math::Recti(math::Vec2i(0, 0), math::Vec2i(0, 0));
    _blendMode = 1;
    _shader = util::SharedPtr<gpu::Shader>();
    _color = CanvasColor(1, 1, 1, 1);
}

// Reports the call and returns false, leaving the image argument untouched.
bool Canvas::readPixels(const math::Recti&, RGBAImage&) {
    LUMO_FAIL_MSG("false", "this canvas cannot read its pixels");
    return false;
}

// Tints multiply when nested: alpha 0.5 pushed inside alpha 0.5 draws at 0.25.
void Canvas::pushColor(const CanvasColor& color) {
    _colorStack.push_back(_color);
    _color = times(_color, color);
}

// Restores the saved tint instead of dividing the last one out, which would fail for a component
// of 0. An unmatched pop is reported and changes nothing.
void Canvas::popColor() {
    if (_colorStack.empty()) {
        LUMO_FAIL("!_colorStack.empty()");
        return;
    }
    _color = _colorStack.back();
    _colorStack.pop_back();
}

// Intersecting with the current clip means that a nested clip can only shrink the visible area,
// never widen it.
void Canvas::pushClip(const math::Recti& rect) {
    _clipStack.push_back(_clip);
    setClipRect(_clip & rect);
}

void Canvas::popClip() {
    if (_clipStack.empty()) {
        LUMO_FAIL("!_clipStack.empty()");
        return;
    }
    // Copied by value because pop_back destroys the stack element before setClipRect uses the
    // rectangle.
    const math::Recti saved = _clipStack.back();
    _clipStack.pop_back();
    setClipRect(saved);
}

// Averages the two axis scales into one level of detail for curves: scales of 2 and 4 give 3.
double Canvas::transformDetail() const {
    const CanvasPoint s = transform().scale();
    return (s.x + s.y) / 2;
}

CanvasColor Canvas::tinted(const CanvasColor& color) const {
    return times(_color, color);
}

// The filter applies only when no edge is smoothed; the antialiased path does not take it.
void Canvas::drawImage(const Rect& rect, const CornerColors& colors, int edgeMask,
                       const ImagePtr& image, bool allowStaleTiles, int filter) {
    if (edgeMask == 0) {
        drawImageTiles(image, rect, allowStaleTiles, colors, filter);
    } else {
        drawImageAntialiased(image, rect, allowStaleTiles, colors, edgeMask);
    }
}

void Canvas::drawRect(const Rect& rect, const Pen& pen) {
    const CanvasPoint p00(rect.mins.x, rect.mins.y), p01(rect.mins.x, rect.maxs.y);
    const CanvasPoint p11(rect.maxs.x, rect.maxs.y), p10(rect.maxs.x, rect.mins.y);
    drawLine(pen, p00, p01);
    drawLine(pen, p01, p11);
    drawLine(pen, p11, p10);
    drawLine(pen, p10, p00);
}

// The order of the tests matters. Antialiased comes before the image test because fillAntialiased
// handles images and point colours itself. Point colours without an image still take the image
// path, since fillPolygonImpl accepts only a single colour.
void Canvas::drawPolygon(const CanvasPolygon& polygon) {
    if (!polygon.filled) {
        drawPolygonOutline(polygon.points, polygon.pen);
    } else if (polygon.antialiased) {
        fillAntialiased(polygon);
    } else if (polygon.image || !polygon.pointColors.empty()) {
        drawImageInPolygonImpl(polygon.points, polygon.image, polygon.imageTransform,
                               polygon.allowStaleTiles, polygon.pointColors);
    } else {
        fillPolygonImpl(polygon.points, polygon.color);
    }
}

void Canvas::fillPolygon(const CanvasPoints& points, const CanvasColor& color) {
    fillPolygonImpl(points, color);
}

void Canvas::drawImageInPolygon(const CanvasPoints& points, const ImagePtr& image,
                                const GuiTransform& imageTransform, bool allowStaleTiles,
                                const CanvasColors& pointColors, bool antialiased) {
    if (antialiased) {
        // The empty vector stands for smoothing on every edge.
        drawImageInPolygonAntialiased(points, image, imageTransform, allowStaleTiles, pointColors,
                                      std::vector<bool>());
    } else {
        drawImageInPolygonImpl(points, image, imageTransform, allowStaleTiles, pointColors);
    }
}

void Canvas::fillComplexPolygon(const CanvasPoints& points, const CanvasColor& color) {
    fillComplexPolygonImpl(points, color);
}

// The line is left open: the last point is not joined to the first, and fewer than two points draw
// nothing.
void Canvas::drawPolyline(const CanvasPoints& points, const Pen& pen) {
    for (size_t i = 1; i < points.size(); ++i) {
        drawLine(pen, points[i - 1], points[i]);
    }
}

// One body for both character types; the public overloads below only select S. A style without a
// font is reported and nothing is drawn.
template <class S>
void Canvas::drawTextAt(const S& text, const TextStyle& style, double x, double y) {
    if (!style.font) {
        LUMO_FAIL("style.font");
        return;
    }
    style.font->drawText(*this, Font::Point(x, y), text, style.color, style.flags);
}

template <class S>
void Canvas::drawTextIn(const S& text, const TextStyle& style, const Rect& rect) {
    if (!style.font) {
        LUMO_FAIL("style.font");
        return;
    }
    style.font->drawText(*this, rect, text, style.color, style.flags);
}

template <class S>
void Canvas::drawTextWrappedIn(const S& text, const TextStyle& style, int wrapMode,
                               const Rect& rect) {
    if (!style.font) {
        LUMO_FAIL("style.font");
        return;
    }
    std::vector<TextLineOf<S>> lines;
    layoutText(rect, text, style, wrapMode, lines);
    // Each line is drawn at the top left of the rectangle layoutText gave it. The flags of the
    // style are not passed to the font here, so it does not align the line again within that
    // rectangle.
    for (const auto& line : lines) {
        style.font->drawText(*this, line.rect, line.text, style.color, AlignLeft | AlignTop);
    }
}

void Canvas::drawText(const text::FastString<char>& text, const TextStyle& style, double x,
                      double y) {
    drawTextAt(text, style, x, y);
}

void Canvas::drawText(const text::FastString<char>& text, const TextStyle& style,
                      const Rect& rect) {
    drawTextIn(text, style, rect);
}

void Canvas::drawTextWrapped(const text::FastString<char>& text, const TextStyle& style,
                             int wrapMode, const Rect& rect) {
    drawTextWrappedIn(text, style, wrapMode, rect);
}

void Canvas::drawText(const text::FastString<unsigned int>& text, const TextStyle& style, double x,
                      double y) {
    drawTextAt(text, style, x, y);
}

void Canvas::drawText(const text::FastString<unsigned int>& text, const TextStyle& style,
                      const Rect& rect) {
    drawTextIn(text, style, rect);
}

void Canvas::drawTextWrapped(const text::FastString<unsigned int>& text, const TextStyle& style,
                             int wrapMode, const Rect& rect) {
    drawTextWrappedIn(text, style, wrapMode, rect);
}

void Canvas::fillCircle(const CanvasPoint& centre, const CanvasColor& color, double radius) {
    fillCircleImpl(centre, color, radius);
}

// The outline uses a fixed detail of 1.0, whereas drawRoundedRect follows the scale of the
// transform.
void Canvas::drawCircle(const CanvasPoint& centre, const Pen& pen, double radius) {
    const Rect square(CanvasPoint(centre.x - radius, centre.y - radius),
                      CanvasPoint(centre.x + radius, centre.y + radius));
    drawPolygonOutline(geometry::ellipsePoints(square, 1.0), pen);
}

void Canvas::drawRoundedRect(const Rect& rect, const Pen& pen, double radius) {
    drawPolygonOutline(geometry::roundedRectPoints(rect, radius, transformDetail()), pen);
}

void Canvas::fillRoundedRect(const Rect& rect, const CanvasColor& color, double radius) {
    fillRoundedRectImpl(rect, color, radius);
}

void Canvas::fillRoundedRectImage(const Rect& rect, const ImagePtr& image,
                                  const GuiTransform& imageTransform, double radius) {
    fillRoundedRectImageImpl(rect, image, imageTransform, radius);
}

// Stretches the whole image over rect, one textured rectangle per tile. Without an image, the
// corner colours alone fill rect as a gradient.
void Canvas::drawImageTiles(const ImagePtr& image, const Rect& rect, bool allowStaleTiles,
                            const CornerColors& colors, int filter) {
    if (!image) {
        fillRectGradient(rect, colors);
        return;
    }
    const math::Vec2i size = image->size();
    // Also protects the divisions by the size below.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const double sx = rect.width() / size.x;
    const double sy = rect.height() / size.y;
    const math::Recti whole(math::Vec2i(0, 0), size);
    imaging::TileCoordinateSet coordinates;
    image->tileLayout().tilesInRect(whole, coordinates);
    image->getTiles(coordinates, _tiles, true, &_versions, imaging::HandleCallback());
    const uint64_t current = image->version();
    // Sorted by row and then by column, so the drawing order does not depend on how the set
    // iterates.
    std::vector<math::Vec2i> ordered(coordinates.begin(), coordinates.end());
    std::sort(ordered.begin(), ordered.end(), [](const math::Vec2i& a, const math::Vec2i& b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    for (const math::Vec2i& at : ordered) {
        // The cast turns a negative coordinate into a huge one, so this single comparison rejects
        // both ends of the range.
        if (uint64_t(at.x) >= _tiles.columns() || uint64_t(at.y) >= _tiles.rows()) {
            continue;
        }
        const auto& tile = _tiles(at.x, at.y);
        // A tile whose version differs from the image's is out of date; it leaves a gap unless the
        // caller accepts stale tiles.
        if (!tile || (_versions(at.x, at.y) != current && !allowStaleTiles)) {
            continue;
        }
        const math::Recti tileRect = image->tileRect(at.x, at.y);
        // A tile may reach past the image. With an image 300 wide, drawn 600 wide from x = 0, a
        // tile spanning 256 to 512 is cut to 256 to 300: its source is 0 to 44 and its destination
        // 512 to 600.
        const math::Recti part = tileRect & whole;
        if (part.empty()) {
            continue;
        }
        const Rect source(
            CanvasPoint(part.mins.x - tileRect.mins.x, part.mins.y - tileRect.mins.y),
            CanvasPoint(part.maxs.x - tileRect.mins.x, part.maxs.y - tileRect.mins.y));
        const Rect destination(
            CanvasPoint(rect.mins.x + part.mins.x * sx, rect.mins.y + part.mins.y * sy),
            CanvasPoint(rect.mins.x + part.maxs.x * sx, rect.mins.y + part.maxs.y * sy));
        // The tile's place within the image as fractions from 0 to 1. Neighbouring tiles compute
        // the same colour at a shared corner, so the gradient continues across the seam.
        const double u0 = double(part.mins.x) / size.x, u1 = double(part.maxs.x) / size.x;
        const double v0 = double(part.mins.y) / size.y, v1 = double(part.maxs.y) / size.y;
        const CornerColors corners = {bilinear(colors, u0, v0), bilinear(colors, u1, v0),
                                      bilinear(colors, u0, v1), bilinear(colors, u1, v1)};
        drawTexture(tileTexture(tile), source, destination, corners, filter);
    }
    // The scratch arrays keep their size for the next call; their tiles go now.
    for (uint64_t y = 0; y < _tiles.rows(); ++y) {
        for (uint64_t x = 0; x < _tiles.columns(); ++x) {
            _tiles(x, y) = util::SharedPtr<const imaging::ImageTile>();
        }
    }
}

// Recasts the rectangle as a four-point polygon with its own setting for each edge. Mask bits 1,
// 2, 4 and 8 select left, right, top and bottom, so a mask of 5 smooths left and top and gives
// {true, false, false, true}.
void Canvas::drawImageAntialiased(const ImagePtr& image, const Rect& rect, bool allowStaleTiles,
                                  const CornerColors& colors, int edgeMask) {
    CanvasPolygon polygon;
    polygon.points = {CanvasPoint(rect.mins.x, rect.mins.y), CanvasPoint(rect.mins.x, rect.maxs.y),
                      CanvasPoint(rect.maxs.x, rect.maxs.y), CanvasPoint(rect.maxs.x, rect.mins.y)};
    // Corners top-left, bottom-left, bottom-right, top-right.
    polygon.pointColors = {colors[0], colors[2], colors[3], colors[1]};
    polygon.image = image;
    // Only the size goes into the transform, not the position of rect, because fillAntialiased
    // measures image placement from the polygon's minimum corner.
    polygon.imageTransform.postScale(rect.width(), rect.height());
    polygon.allowStaleTiles = allowStaleTiles;
    // Edge i runs from point i to i + 1: left, bottom, right, top.
    polygon.linesAA = {(edgeMask & 1) != 0, (edgeMask & 8) != 0, (edgeMask & 2) != 0,
                       (edgeMask & 4) != 0};
    drawPolygon(polygon);
}

// Calls fillAntialiased directly, so the filled and antialiased settings of the polygon are not
// consulted.
void Canvas::drawImageInPolygonAntialiased(const CanvasPoints& points, const ImagePtr& image,
                                           const GuiTransform& imageTransform, bool allowStaleTiles,
                                           const CanvasColors& pointColors,
                                           const std::vector<bool>& linesAA) {
    CanvasPolygon polygon;
    polygon.points = points;
    polygon.image = image;
    polygon.imageTransform = imageTransform;
    polygon.allowStaleTiles = allowStaleTiles;
    polygon.pointColors = pointColors;
    polygon.linesAA = linesAA;
    fillAntialiased(polygon);
}

void Canvas::fillComplexPolygonImpl(const CanvasPoints& points, const CanvasColor& color) {
    fillTrianglesMerged(points, color);
}

void Canvas::fillTrianglesMerged(const CanvasPoints& points, const CanvasColor& color) {
    // Points are merged with regard to the current scale before triangulation. If fewer than three
    // remain, there is no area left and nothing is drawn.
    const CanvasPoints merged = geometry::mergeClosePoints(points, transform().scale());
    if (merged.size() >= 3) {
        fillTriangles(geometry::triangulate(merged), merged, color);
    }
}

void Canvas::fillCircleImpl(const CanvasPoint& centre, const CanvasColor& color, double radius) {
    const Rect square(CanvasPoint(centre.x - radius, centre.y - radius),
                      CanvasPoint(centre.x + radius, centre.y + radius));
    const CanvasPoints points = geometry::ellipsePoints(square, 1.0);
    // The colour travels as one equal entry per point with a null image, so the interior and the
    // fringe both take their colours from the point list.
    drawImageInPolygonAntialiased(points, ImagePtr(), GuiTransform(), true,
                                  CanvasColors(points.size(), color), std::vector<bool>());
}

void Canvas::fillRoundedRectImpl(const Rect& rect, const CanvasColor& color, double radius) {
    // An empty or inverted rectangle is dropped before any corner points are computed from it.
    if (rect.mins.x >= rect.maxs.x || rect.mins.y >= rect.maxs.y) {
        return;
    }
    const CanvasPoints points = geometry::roundedRectPoints(rect, radius, 1.0);
    drawImageInPolygonAntialiased(points, ImagePtr(), GuiTransform(), true,
                                  CanvasColors(points.size(), color), std::vector<bool>());
}

void Canvas::fillRoundedRectImageImpl(const Rect& rect, const ImagePtr& image,
                                      const GuiTransform& imageTransform, double radius) {
    // Goes to the polygon primitive without a fringe, refuses stale tiles and supplies no point
    // colours.
    drawImageInPolygonImpl(geometry::roundedRectPoints(rect, radius, transformDetail()), image,
                           imageTransform, false, CanvasColors());
}

void Canvas::fillAntialiased(const CanvasPolygon& polygon) {
    const CanvasPoints& points = polygon.points;
    const size_t n = points.size();
    if (n < 3) {
        LUMO_FAIL("sz >= 3");
        return;
    }
    // Unlike too few points, a list of the wrong length does not stop the drawing: it is reported
    // and then treated as if it were empty.
    if (!polygon.pointColors.empty() && polygon.pointColors.size() != n) {
        LUMO_FAIL("pointColors.empty() || pointColors.size() == sz");
    }
    if (!polygon.linesAA.empty() && polygon.linesAA.size() != n) {
        LUMO_FAIL("linesAA.empty() || linesAA.size() == sz");
    }
    const bool colorsGiven = polygon.pointColors.size() == n;
    const std::vector<bool> linesAA =
        polygon.linesAA.size() == n ? polygon.linesAA : std::vector<bool>();
    const std::vector<FringeVertex> fringe = fringeVertices(points, linesAA);
    auto edgeAA = [&](size_t i) { return linesAA.empty() || linesAA[i]; };

    CanvasColors colors(n);
    for (size_t i = 0; i < n; ++i) {
        // Point colours win over everything else. An image without them gets white, which leaves
        // its own colours unchanged under the multiplication, and only a plain polygon uses its
        // single colour.
        const CanvasColor base = colorsGiven     ? polygon.pointColors[i]
                                 : polygon.image ? CanvasColor(1, 1, 1, 1)
                                                 : polygon.color;
        colors[i] = times(_color, base);
    }

    const CanvasPoint polygonMin = geometry::minimumCorner(points);
    // Each piece is placed from its own minimum corner, so the image must be shifted back to stay
    // fixed to the polygon. If the polygon starts at x = 10 and a fringe piece at 9.5, the shift
    // is +0.5.
    auto pieceTransform = [&](const CanvasPoints& piece) {
        const CanvasPoint pieceMin = geometry::minimumCorner(piece);
        GuiTransform t = polygon.imageTransform;
        t.postTranslate(polygonMin.x - pieceMin.x, polygonMin.y - pieceMin.y);
        return t;
    };
    auto drawPiece = [&](const CanvasPoints& piece, const CanvasColors& pieceColors) {
        drawImageInPolygonImpl(piece, polygon.image, pieceTransform(piece), polygon.allowStaleTiles,
                               pieceColors);
    };

    CanvasPoints inner(n);
    for (size_t i = 0; i < n; ++i) {
        inner[i] = fringe[i].inner;
    }
    // The flat branch fills with one colour and cannot show an image or point colours, hence the
    // two assertions.
    if (polygon.textured) {
        drawPiece(inner, colors);
    } else {
        LUMO_ASSERT(!polygon.image);
        LUMO_ASSERT(!colorsGiven);
        fillTrianglesMerged(inner, polygon.color);
    }

    // Each smoothed edge gets a quad running from alpha 0 outside to the full colour at the inner
    // points. Along a straight run these lie half a unit to either side, so the edge itself shows
    // half the alpha.
    for (size_t k = 0; k < n; ++k) {
        const size_t next = (k + 1) % n;
        if (edgeAA(k)) {
            drawPiece(
                {fringe[k].outerNext, fringe[next].outerPrevious, fringe[next].inner,
                 fringe[k].inner},
                {withAlpha(colors[k], 0), withAlpha(colors[next], 0), colors[next], colors[k]});
        }
        // The quads of two adjoining edges leave a wedge open at the corner, which this triangle
        // closes. If either edge is hard, its outer point and the inner point both sit on the
        // vertex, so the triangle would have no area.
        if (edgeAA(k) && edgeAA((k + n - 1) % n)) {
            drawPiece({fringe[k].outerPrevious, fringe[k].outerNext, fringe[k].inner},
                      {withAlpha(colors[k], 0), withAlpha(colors[k], 0), colors[k]});
        }
    }
}

}  // namespace lumo::gui
