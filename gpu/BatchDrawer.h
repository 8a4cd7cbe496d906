#pragma once

#include <vector>

#include "gpu/Drawer.h"

namespace lumo {
namespace gpu {

// A drawer that forwards to another and merges consecutive compatible draws
// (equal state, no shader, one concatenable primitive, the same kinds of
// vertex data) into one vertex-array call. Only one of its two batches (2-D and
// 4-D image coordinates) holds pending draws at a time, so draws keep their order.
class BatchDrawer : public Drawer {
public:
    BatchDrawer() = default;

    // Flushes into the current drawer, then draws into `drawer`.
    void setDrawer(const util::SharedPtr<Drawer>& drawer);
    void flush();

    uint32_t drawRequests() const { return _drawRequests; }
    uint32_t flushCount() const { return _flushCount; }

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

private:
    struct Batch {
        explicit Batch(int coordComponents) : components(coordComponents) {}

        const int components;
        bool _flushed = true;
        PrimitiveType _mode = Points;
        DrawState _state;
        std::vector<uint32_t> _indices;
        std::vector<float> _points;
        std::vector<float> _imgCoords;
        std::vector<ColorRGBA> _pointColors;
    };

    void add(Batch& batch, Batch& other, PrimitiveType mode, uint32_t indexCount,
             const uint32_t* indices, uint32_t vertexCount, const float* points,
             const float* imgCoords, const ColorRGBA* pointColors, const DrawState& state);
    void flush(Batch& batch);

    util::SharedPtr<Drawer> _drawer;
    Batch _tex2dBatch{2};
    Batch _tex4dBatch{4};
    uint32_t _drawRequests = 0;
    uint32_t _flushCount = 0;
};

}  // namespace gpu
}  // namespace lumo
