#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "gpu/DrawState.h"
#include "imaging/ImageData.h"

namespace lumo {
namespace gpu {

// The drawing interface of the GPU layer: immediate-mode draws of textured and
// coloured geometry into the render target being rendered. Implementations
// supply the primitives (begin/end, scissor, clear, viewport, projection,
// read-back and four vertex-array draws); the base builds the geometry helpers
// on the vertex-array draws, so a batching drawer batches them too.
//
// Vertex data: points are 3 floats (x, y, z), image coordinates 2 or 4 floats
// per vertex in texture space, colours one ColorRGBA per vertex, indices one
// 32-bit value per element. The state lives only for the call.
class Drawer {
public:
    using Quad = std::array<math::GuiVec2, 4>;
    using Vec4d = math::GenVec<double, 4>;
    using Vec4f = math::GenVec<float, 4>;
    using RGBAImage = imaging::ImageData<uint8_t, 4>;

    Drawer() = default;
    virtual ~Drawer() = default;
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    virtual void beginDraw();
    virtual void endDraw() = 0;
    virtual void setScissor(const math::Recti& rect) = 0;
    virtual void clear(const ColorRGBA& color) = 0;
    virtual void setViewport(const math::Recti& rect) = 0;
    virtual void setOrtho(float left, float right, float bottom, float top, float nearZ,
                          float farZ) = 0;
    // Reads the rectangle into the image; not every drawer can.
    virtual void readPixels(const math::Recti& rect, RGBAImage& image);
    virtual void drawTex2D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                           const float* imgCoords, const ColorRGBA* pointColors,
                           const DrawState& state) = 0;
    virtual void drawIndexedTex2D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                                  uint32_t vertexCount, const float* points, const float* imgCoords,
                                  const ColorRGBA* pointColors, const DrawState& state) = 0;
    virtual void drawTex4D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                           const float* imgCoords, const ColorRGBA* pointColors,
                           const DrawState& state) = 0;
    virtual void drawIndexedTex4D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                                  uint32_t vertexCount, const float* points, const float* imgCoords,
                                  const ColorRGBA* pointColors, const DrawState& state) = 0;

    // Geometry helpers. Source rectangles are in texels of the texture.
    virtual void drawTexture(const math::GuiRect& destination,
                             const util::SharedPtr<Texture>& texture, const ColorRGBA& color,
                             const math::GuiRect& source, int32_t blendMode);
    virtual void drawTextureQuad(const Quad& corners, const util::SharedPtr<Texture>& texture,
                                 const ColorRGBA* pointColors, const math::GuiRect& source,
                                 int32_t blendMode);
    virtual void fillQuad(const Quad& corners, const ColorRGBA& color, int32_t blendMode);
    virtual void drawQuad(const std::array<math::Vec3f, 4>& points,
                          const std::array<math::Vec2f, 4>& imgCoords, const DrawState& state);
    virtual void drawQuadTex4D(const Quad& corners, const std::array<Vec4f, 4>& imgCoords,
                               const DrawState& state);
    virtual void drawColoredQuadTex4D(const Quad& corners, const std::array<Vec4f, 4>& imgCoords,
                                      const std::array<ColorRGBA, 4>& pointColors,
                                      const DrawState& state);
    virtual void strokeQuad(const Quad& corners, const ColorRGBA& color, int32_t blendMode,
                            double lineWidth, int32_t stipplePattern, int32_t stippleFactor);
    virtual void drawPolygon(const std::vector<math::GuiVec2>& polygonCoords,
                             const util::SharedPtr<Texture>& tex,
                             const std::vector<math::GuiVec2>& imgCoords, const ColorRGBA& color,
                             int32_t blendMode, const std::vector<ColorRGBA>& pointColors);
    virtual void drawPolygonTex4D(const std::vector<math::GuiVec2>& points,
                                  const util::SharedPtr<Texture>& tex,
                                  const std::vector<Vec4d>& imgCoords, const ColorRGBA& color,
                                  int32_t blendMode, const std::vector<ColorRGBA>& pointColors);
    virtual void fillPolygon(const std::vector<math::Vec3f>& points, const ColorRGBA& color,
                             int32_t blendMode);
    virtual void strokePolygon(const std::vector<math::Vec3f>& points, const ColorRGBA& color,
                               int32_t blendMode, double lineWidth, int32_t stipplePattern,
                               int32_t stippleFactor);
    virtual void drawLine(const math::GuiVec2& from, const math::GuiVec2& to,
                          const ColorRGBA& color, int32_t blendMode, double lineWidth,
                          int32_t stipplePattern, int32_t stippleFactor);
    virtual void drawPolyline(const std::vector<math::GuiVec2>& points, const ColorRGBA& color,
                              int32_t blendMode, double lineWidth, int32_t stipplePattern,
                              int32_t stippleFactor);
};

}  // namespace gpu
}  // namespace lumo
