#pragma once

#include "gpu/Drawer.h"

namespace lumo {
namespace gpu {

// The Drawer of the fixed-function OpenGL pipeline with client-side vertex
// arrays. Each vertex-array draw makes its state current, draws, and returns
// GL to the default draw state: no program, no textures on units 0 to 15,
// colour white, blending off, line width 1, no stipple and no client arrays.
class DrawerGL : public Drawer {
public:
    DrawerGL() = default;

    void beginDraw() override;
    void endDraw() override;
    void setScissor(const math::Recti& rect) override;
    void clear(const ColorRGBA& color) override;
    void setViewport(const math::Recti& rect) override;
    void setOrtho(float left, float right, float bottom, float top, float nearZ,
                  float farZ) override;
    void readPixels(const math::Recti& rect, RGBAImage& image) override;
    void drawTex2D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                   const float* imgCoords, const ColorRGBA* pointColors,
                   const DrawState& state) override;
    void drawIndexedTex2D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                          uint32_t vertexCount, const float* points, const float* imgCoords,
                          const ColorRGBA* pointColors, const DrawState& state) override;
    void drawTex4D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                   const float* imgCoords, const ColorRGBA* pointColors,
                   const DrawState& state) override;
    void drawIndexedTex4D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                          uint32_t vertexCount, const float* points, const float* imgCoords,
                          const ColorRGBA* pointColors, const DrawState& state) override;

    bool isRendering() const { return _isRendering; }

    // Hooks of the renderer's pause and resume and of the render targets'
    // attribute push and pop; the drawer keeps nothing that needs them.
    static void onRendererPause() {}
    static bool onRendererResume() { return true; }
    static void afterStatePush() {}
    static void beforeStatePop() {}

private:
    void prepare(PrimitiveType mode, const float* points, const ColorRGBA* pointColors,
                 const float* imgCoords, const DrawState& state, int components);
    void finish();

    bool _isRendering = false;
};

}  // namespace gpu
}  // namespace lumo
