/*
 * Turns rectangles, quads, polygons and lines into flat float arrays and passes them to the
 * vertex-array draws that a concrete drawer supplies. A helper typically expands its points to x,
 * y, z triples, scales texel coordinates to texture space, bundles the remaining settings into a
 * DrawState and makes one draw call. Helpers that take parallel vectors check their sizes first
 * and draw nothing on a mismatch. The arrays built here are locals, so a drawer that postpones its
 * work must copy them before the call returns.
 */
#include "gpu/Drawer.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gpu/TextureAccess.h"

namespace lumo {
namespace gpu {

namespace {

const ColorRGBA kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// The 4D quad helpers pass the address of the first float and let the draw read 16 floats in a
// row. Padding inside Vec4f would shift the later vertices.
static_assert(sizeof(Drawer::Vec4f) == 4 * sizeof(float), "coordinates are tightly packed");

// Leaves the program empty, since the helpers using it take none. Callers with their own program
// use the quad draws that accept a whole DrawState.
DrawState helperState(const util::SharedPtr<Texture>& texture, const ColorRGBA& color,
                      int32_t blendMode, double lineWidth = 1.0, int32_t stipplePattern = 0,
                      int32_t stippleFactor = 0) {
    return DrawState(util::SharedPtr<Shader>(), texture, color, blendMode, lineWidth,
                     stipplePattern, stippleFactor);
}

// Writes three floats per vertex, the layout that count() and the vertex-array draws rely on. The
// z of 0 keeps the shape flat.
void appendPoint(std::vector<float>& points, double x, double y) {
    points.push_back(static_cast<float>(x));
    points.push_back(static_cast<float>(y));
    points.push_back(0.0f);
}

// Yields 12 floats in the order given. The corners must run around the outline, because both Quads
// and LineLoop connect neighbours; a zigzag order would make the edges cross.
std::vector<float> quadPoints(const Drawer::Quad& corners) {
    std::vector<float> points;
    for (const math::GuiVec2& p : corners) {
        appendPoint(points, p.x, p.y);
    }
    return points;
}

// The source corners (x0, y0), (x0, y1), (x1, y1), (x1, y0) in texture space;
// all 0 without a texture.
std::vector<float> sourceCoords(const util::SharedPtr<Texture>& texture,
                                const math::GuiRect& source) {
    // Without a texture the zeros are still passed on, so the draw gets a readable array of four
    // coordinate pairs.
    std::vector<float> coords(8, 0.0f);
    if (!texture) {
        return coords;
    }
    const math::Vec2i size = textureAllocatedSize(*texture);
    const double w = size.x, h = size.y;
    // The corner order matches the one drawTexture builds, so each destination corner gets its own
    // source corner. For a 256 by 128 texture and a source from (64, 32) to (128, 64), the pairs
    // are (0.25, 0.25), (0.25, 0.5), (0.5, 0.5) and (0.5, 0.25).
    const double xs[4] = {source.mins.x, source.mins.x, source.maxs.x, source.maxs.x};
    const double ys[4] = {source.mins.y, source.maxs.y, source.maxs.y, source.mins.y};
    for (int i = 0; i < 4; ++i) {
        coords[2 * i] = static_cast<float>(xs[i] / w);
        coords[2 * i + 1] = static_cast<float>(ys[i] / h);
    }
    return coords;
}

std::vector<float> pointsOf(const std::vector<math::GuiVec2>& input) {
    std::vector<float> points;
    points.reserve(input.size() * 3);
    for (const math::GuiVec2& p : input) {
        appendPoint(points, p.x, p.y);
    }
    return points;
}

// Reads x and y alone: the z of the input is not used, and the vertices get z = 0 like those of
// the 2D overload.
std::vector<float> pointsOf(const std::vector<math::Vec3f>& input) {
    std::vector<float> points;
    points.reserve(input.size() * 3);
    for (const math::Vec3f& p : input) {
        appendPoint(points, p.x, p.y);
    }
    return points;
}

// Null tells the draw that there are no per-vertex colours. The explicit test is needed because
// data() of an empty vector need not be null.
const ColorRGBA* colorsOrNull(const std::vector<ColorRGBA>& colors) {
    return colors.empty() ? nullptr : colors.data();
}

// Vertices, not floats: 12 floats give 4. Passing points.size() instead would make the draw read
// past the end.
uint32_t count(const std::vector<float>& points) {
    return static_cast<uint32_t>(points.size() / 3);
}

}  // namespace

// Does nothing, so a drawer without set-up work need not override it.
void Drawer::beginDraw() {}

void Drawer::readPixels(const math::Recti&, RGBAImage&) {
    LUMO_FAIL_MSG("false", "read-back is not supported by this drawer");
}

void Drawer::drawTexture(const math::GuiRect& destination, const util::SharedPtr<Texture>& texture,
                         const ColorRGBA& color, const math::GuiRect& source, int32_t blendMode) {
    // Goes around the rectangle starting at mins: from (10, 20) to (30, 40) the corners are (10,
    // 20), (10, 40), (30, 40), (30, 20).
    const Quad corners = {math::GuiVec2(destination.mins.x, destination.mins.y),
                          math::GuiVec2(destination.mins.x, destination.maxs.y),
                          math::GuiVec2(destination.maxs.x, destination.maxs.y),
                          math::GuiVec2(destination.maxs.x, destination.mins.y)};
    const std::vector<float> points = quadPoints(corners);
    const std::vector<float> coords = sourceCoords(texture, source);
    drawTex2D(Quads, 4, points.data(), coords.data(), nullptr,
              helperState(texture, color, blendMode));
}

void Drawer::drawTextureQuad(const Quad& corners, const util::SharedPtr<Texture>& texture,
                             const ColorRGBA* pointColors, const math::GuiRect& source,
                             int32_t blendMode) {
    // The state colour is white here because the tint comes from pointColors, which is either null
    // or points to four colours in corner order.
    const std::vector<float> points = quadPoints(corners);
    const std::vector<float> coords = sourceCoords(texture, source);
    drawTex2D(Quads, 4, points.data(), coords.data(), pointColors,
              helperState(texture, kWhite, blendMode));
}

void Drawer::fillQuad(const Quad& corners, const ColorRGBA& color, int32_t blendMode) {
    const std::vector<float> points = quadPoints(corners);
    drawTex2D(Quads, 4, points.data(), nullptr, nullptr,
              helperState(util::SharedPtr<Texture>(), color, blendMode));
}

void Drawer::drawQuad(const std::array<math::Vec3f, 4>& points,
                      const std::array<math::Vec2f, 4>& imgCoords, const DrawState& state) {
    // Copied component by component, so nothing is assumed about the layout of the vector types.
    // Unlike the Quad helpers this keeps z, and the image coordinates are passed unscaled, so they
    // must already be in texture space.
    float p[12], c[8];
    for (int i = 0; i < 4; ++i) {
        p[3 * i] = points[i].x;
        p[3 * i + 1] = points[i].y;
        p[3 * i + 2] = points[i].z;
        c[2 * i] = imgCoords[i].x;
        c[2 * i + 1] = imgCoords[i].y;
    }
    drawTex2D(Quads, 4, p, c, nullptr, state);
}

void Drawer::drawQuadTex4D(const Quad& corners, const std::array<Vec4f, 4>& imgCoords,
                           const DrawState& state) {
    const std::vector<float> points = quadPoints(corners);
    // The coordinates go through unscaled as 16 consecutive floats, four per corner, so the caller
    // must have converted them from texels.
    drawTex4D(Quads, 4, points.data(), &imgCoords[0][0], nullptr, state);
}

void Drawer::drawColoredQuadTex4D(const Quad& corners, const std::array<Vec4f, 4>& imgCoords,
                                  const std::array<ColorRGBA, 4>& pointColors,
                                  const DrawState& state) {
    const std::vector<float> points = quadPoints(corners);
    drawTex4D(Quads, 4, points.data(), &imgCoords[0][0], pointColors.data(), state);
}

void Drawer::strokeQuad(const Quad& corners, const ColorRGBA& color, int32_t blendMode,
                        double lineWidth, int32_t stipplePattern, int32_t stippleFactor) {
    const std::vector<float> points = quadPoints(corners);
    // LineLoop joins the last corner to the first, so four vertices give all four edges without
    // repeating one.
    drawTex2D(LineLoop, 4, points.data(), nullptr, nullptr,
              helperState(util::SharedPtr<Texture>(), color, blendMode, lineWidth, stipplePattern,
                          stippleFactor));
}

void Drawer::drawPolygon(const std::vector<math::GuiVec2>& polygonCoords,
                         const util::SharedPtr<Texture>& tex,
                         const std::vector<math::GuiVec2>& imgCoords, const ColorRGBA& color,
                         int32_t blendMode, const std::vector<ColorRGBA>& pointColors) {
    // The draw reads one coordinate pair per point, so a shorter vector would be read past its
    // end. Without a texture imgCoords is ignored and may have any size.
    if (tex && imgCoords.size() != polygonCoords.size()) {
        LUMO_FAIL("imgCoords.size() == polygonCoords.size()");
        return;
    }
    // Colours are all or nothing: either none, or one for each point.
    if (!pointColors.empty() && pointColors.size() != polygonCoords.size()) {
        LUMO_FAIL("pointColors.empty() || pointColors.size() == polygonCoords.size()");
        return;
    }
    const std::vector<float> points = pointsOf(polygonCoords);
    std::vector<float> coords;
    if (tex) {
        const math::Vec2i size = textureAllocatedSize(*tex);
        for (const math::GuiVec2& c : imgCoords) {
            coords.push_back(static_cast<float>(c.x / size.x));
            coords.push_back(static_cast<float>(c.y / size.y));
        }
    }
    drawTex2D(Polygon, count(points), points.data(), tex ? coords.data() : nullptr,
              colorsOrNull(pointColors), helperState(tex, color, blendMode));
}

void Drawer::drawPolygonTex4D(const std::vector<math::GuiVec2>& points,
                              const util::SharedPtr<Texture>& tex,
                              const std::vector<Vec4d>& imgCoords, const ColorRGBA& color,
                              int32_t blendMode, const std::vector<ColorRGBA>& pointColors) {
    // Stricter than drawPolygon: the sizes must match even without a texture, when the coordinates
    // are not passed on.
    if (imgCoords.size() != points.size()) {
        LUMO_FAIL("imgCoords.size() == points.size()");
        return;
    }
    if (!pointColors.empty() && pointColors.size() != points.size()) {
        LUMO_FAIL("pointColors.empty() || pointColors.size() == points.size()");
        return;
    }
    const std::vector<float> vertices = pointsOf(points);
    std::vector<float> coords;
    if (tex) {
        const math::Vec2i size = textureAllocatedSize(*tex);
        // The first two components are scaled from texels, the third is written as 0 and the
        // fourth passes unscaled. On a 200 by 100 texture, (50, 25, 7, 2) becomes (0.25, 0.25, 0,
        // 2).
        for (const Vec4d& c : imgCoords) {
            coords.push_back(static_cast<float>(c[0] / size.x));
            coords.push_back(static_cast<float>(c[1] / size.y));
            coords.push_back(0.0f);
            coords.push_back(static_cast<float>(c[3]));
        }
    }
    drawTex4D(Polygon, count(vertices), vertices.data(), tex ? coords.data() : nullptr,
              colorsOrNull(pointColors), helperState(tex, color, blendMode));
}

void Drawer::fillPolygon(const std::vector<math::Vec3f>& points, const ColorRGBA& color,
                         int32_t blendMode) {
    const std::vector<float> vertices = pointsOf(points);
    // A fan joins the first point to each following edge, so five points give three triangles. A
    // convex outline is filled exactly; a concave one can be covered outside its edges.
    drawTex2D(TriangleFan, count(vertices), vertices.data(), nullptr, nullptr,
              helperState(util::SharedPtr<Texture>(), color, blendMode));
}

void Drawer::strokePolygon(const std::vector<math::Vec3f>& points, const ColorRGBA& color,
                           int32_t blendMode, double lineWidth, int32_t stipplePattern,
                           int32_t stippleFactor) {
    const std::vector<float> vertices = pointsOf(points);
    // The loop closes itself, so the caller should not repeat the first point at the end.
    drawTex2D(LineLoop, count(vertices), vertices.data(), nullptr, nullptr,
              helperState(util::SharedPtr<Texture>(), color, blendMode, lineWidth, stipplePattern,
                          stippleFactor));
}

void Drawer::drawLine(const math::GuiVec2& from, const math::GuiVec2& to, const ColorRGBA& color,
                      int32_t blendMode, double lineWidth, int32_t stipplePattern,
                      int32_t stippleFactor) {
    std::vector<float> points;
    appendPoint(points, from.x, from.y);
    appendPoint(points, to.x, to.y);
    drawTex2D(Lines, 2, points.data(), nullptr, nullptr,
              helperState(util::SharedPtr<Texture>(), color, blendMode, lineWidth, stipplePattern,
                          stippleFactor));
}

void Drawer::drawPolyline(const std::vector<math::GuiVec2>& input, const ColorRGBA& color,
                          int32_t blendMode, double lineWidth, int32_t stipplePattern,
                          int32_t stippleFactor) {
    const std::vector<float> points = pointsOf(input);
    // A strip stays open: four points give three segments, and the last point is not joined to the
    // first.
    drawTex2D(LineStrip, count(points), points.data(), nullptr, nullptr,
              helperState(util::SharedPtr<Texture>(), color, blendMode, lineWidth, stipplePattern,
                          stippleFactor));
}

}  // namespace gpu
}  // namespace lumo
