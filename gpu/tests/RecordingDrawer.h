/*
 * Turns each drawing call into an entry appended to one public list, so a test can check
 * afterwards what was drawn and in which order. The draw overrides go through record() and differ
 * only in the name, index list and coordinate width they pass on; the others go through called(),
 * which keeps the name alone. Arrays are copied during the call, so the caller's buffers may be
 * gone by the time the list is read.
 */
#pragma once

#include <string>
#include <vector>

#include "gpu/Drawer.h"

namespace lumo {
namespace gpu {

// A drawer that keeps every call it receives, with copies of its vertex data.
class RecordingDrawer : public Drawer {
public:
    // Entries made by called() keep these defaults, so a test can't read the arguments of a
    // setScissor or clear from them.
    struct Call {
        std::string what;
        PrimitiveType mode = Points;
        uint32_t vertexCount = 0;
        std::vector<uint32_t> indices;
        std::vector<float> points;
        std::vector<float> coords;  // empty when none were given
        size_t colorCount = 0;
        DrawState state;
    };

    void endDraw() override { called("endDraw"); }
    void setScissor(const math::Recti&) override { called("setScissor"); }
    void clear(const ColorRGBA&) override { called("clear"); }
    void setViewport(const math::Recti&) override { called("setViewport"); }
    void setOrtho(float, float, float, float, float, float) override { called("setOrtho"); }
    void drawTex2D(PrimitiveType mode, uint32_t n, const float* points, const float* coords,
                   const ColorRGBA* colors, const DrawState& state) override {
        // A null index pointer with a count of 0 leaves `indices` empty, which marks a draw
        // without indices.
        record("drawTex2D", mode, 0, nullptr, n, points, coords, 2, colors, state);
    }
    void drawIndexedTex2D(PrimitiveType mode, uint32_t ni, const uint32_t* indices, uint32_t n,
                          const float* points, const float* coords, const ColorRGBA* colors,
                          const DrawState& state) override {
        record("drawIndexedTex2D", mode, ni, indices, n, points, coords, 2, colors, state);
    }
    void drawTex4D(PrimitiveType mode, uint32_t n, const float* points, const float* coords,
                   const ColorRGBA* colors, const DrawState& state) override {
        // Four floats per vertex: 3 vertices give 12 values in `coords`, against 6 from drawTex2D.
        record("drawTex4D", mode, 0, nullptr, n, points, coords, 4, colors, state);
    }
    void drawIndexedTex4D(PrimitiveType mode, uint32_t ni, const uint32_t* indices, uint32_t n,
                          const float* points, const float* coords, const ColorRGBA* colors,
                          const DrawState& state) override {
        record("drawIndexedTex4D", mode, ni, indices, n, points, coords, 4, colors, state);
    }

    // Nothing here empties the list, so a test that compares phases has to clear it in between.
    std::vector<Call> calls;

private:
    void called(const char* what) {
        Call c;
        c.what = what;
        calls.push_back(c);
    }
    void record(const char* what, PrimitiveType mode, uint32_t ni, const uint32_t* indices,
                uint32_t n, const float* points, const float* coords, int components,
                const ColorRGBA* colors, const DrawState& state) {
        Call c;
        c.what = what;
        c.mode = mode;
        c.vertexCount = n;
        if (indices) {
            c.indices.assign(indices, indices + ni);
        }
        // Positions have three floats per vertex whatever the coordinate width, so n = 4 reads 12
        // floats from `points`.
        c.points.assign(points, points + 3 * n);
        if (coords) {
            c.coords.assign(coords, coords + components * n);
        }
        // Colour values are not kept, only their number: n when an array was given, otherwise 0.
        c.colorCount = colors ? n : 0;
        c.state = state;
        calls.push_back(c);
    }
};

}  // namespace gpu
}  // namespace lumo
