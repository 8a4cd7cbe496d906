/*
 * Keeps the records behind the wrapper: a context owns a stack of cached states, and attribs
 * points to the top one, which the wrapper reads and writes. Pushing copies the top; popping
 * returns to the record below.
 */
#include "gpu/gl2/glw_context.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace gpu {

void GlwAttribs::reset() {
    activeUnit = -1;
    for (Unit& unit : units) {
        unit.target = -1;
        unit.texture = GlwContext::kUnset;
    }
    blendEnabled = false;
    blendSeparate = false;
    blendSrcRGB = blendDstRGB = blendSrcAlpha = blendDstAlpha = -1;
    lineWidth = -1.0f;
    stippleFactor = 0;
    stipplePattern = 0;
    viewport[0] = viewport[1] = 0;
    viewport[2] = viewport[3] = -1;
    scissor[0] = scissor[1] = 0;
    scissor[2] = scissor[3] = -1;
    scissorEnabled = false;
    for (float& c : clearColor) {
        c = -1.0f;
    }
}

GlwContext::GlwContext() {
    stack.push_back(std::make_unique<GlwAttribs>());
    attribs = stack.back().get();
}

void GlwContext::reset() {
    if (!attribs) {
        LUMO_FAIL("attribs");
        return;
    }
    program = kUnset;
    framebuffers[FBO_Bind_Draw] = framebuffers[FBO_Bind_Read] = kUnset;
    attribs->reset();
}

void GlwContext::push() {
    if (!(stack.size() < 15)) {
        LUMO_FAIL("stack.size() < 15");
    }
    // The program and framebuffer bindings lie outside this stack, as they do outside GL's
    // attribute stack, so a pop does not restore them.
    stack.push_back(std::make_unique<GlwAttribs>(*attribs));
    attribs = stack.back().get();
}

bool GlwContext::pop() {
    if (stack.size() <= 1) {
        LUMO_FAIL("!stack.empty()");
        return false;
    }
    stack.pop_back();
    // The old top has just been destroyed, so attribs must move to the new one.
    attribs = stack.back().get();
    return true;
}

}  // namespace gpu
}  // namespace lumo
