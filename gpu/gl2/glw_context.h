#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace lumo {
namespace gpu {

// The number of texture units whose bindings the wrapper caches.
constexpr int kMaxTexUnits = 16;

// The binding points of a framebuffer.
enum FBOBindType { FBO_Bind_Draw = 0, FBO_Bind_Read = 1 };

// The fixed-function state that the wrapper caches. -1 (and -1.0) marks a value
// as unknown, so that the next call reaches GL.
struct GlwAttribs {
    struct Unit {
        int32_t target;
        uint32_t texture;
    };

    int32_t activeUnit;
    Unit units[kMaxTexUnits];
    bool blendEnabled;
    bool blendSeparate;
    int32_t blendSrcRGB, blendDstRGB, blendSrcAlpha, blendDstAlpha;
    float lineWidth;
    int32_t stippleFactor;
    uint16_t stipplePattern;
    int32_t viewport[4];  // x0, y0, x1, y1
    int32_t scissor[4];   // x0, y0, x1, y1
    bool scissorEnabled;
    float clearColor[4];

    GlwAttribs() { reset(); }
    void reset();
};

// The wrapper's record of one platform GL context: a stack of cached states
// (the base record and the copies pushed with glwPushAttrib), the current
// program and the two framebuffer bindings.
struct GlwContext {
    static constexpr uint32_t kUnset = 0xFFFFFFFFu;

    std::deque<std::unique_ptr<GlwAttribs>> stack;
    GlwAttribs* attribs;
    uint32_t program = kUnset;
    uint32_t framebuffers[2] = {kUnset, kUnset};

    GlwContext();
    // Forgets the program, the framebuffers and the top record's state.
    void reset();
    void push();
    // Drops the top record; the base record always stays. False when only it was left.
    bool pop();
};

}  // namespace gpu
}  // namespace lumo
