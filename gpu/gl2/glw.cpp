/*
 * Wraps the GL calls that change shared state and skips those that the cache shows to be
 * redundant. One GlwContext per platform handle holds the cached values, and g_ctxt points to the
 * one in use. A typical setter checks thread and context, compares its arguments with the cache,
 * calls GL and stores the new value. The start-up order is glwSetContext, which also fixes the GL
 * thread, then glwInitExtensions, then glwCreateEnvironment. A GL call made around these functions
 * leaves the cache stale until glwResetState.
 */
#include "gpu/gl2/glw.h"

#include <atomic>
#include <cstdio>
#include <map>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "gpu/gl2/opengl_environment.h"
#include "platform/gl/HeadlessContext.h"

namespace lumo {
namespace gpu {

namespace {

// -1 means that no thread is fixed. Once claimed, the id is never cleared, not even by
// glwShutdown, so the same thread must also serve later contexts.
std::atomic<int> g_glThreadId{-1};
// Created by the first glwSetContext; it owns the records, while g_ctxt only borrows one of them.
std::map<void*, GlwContext*>* g_context_map = nullptr;
GlwContext* g_ctxt = nullptr;
std::atomic<bool> g_extensionsLoaded{false};

constexpr GLenum kGlewNoGLXDisplay = 4;

// Fixes the caller as the GL thread when none is fixed; false when another
// thread is fixed.
bool claimThread() {
    const int self = lumo::thread::getThreadId();
    int expected = -1;
    if (g_glThreadId.compare_exchange_strong(expected, self)) {
        return true;
    }
    // A failed exchange has written the stored id into expected, so this tells a repeated claim by
    // the GL thread from a claim by another thread.
    return expected == self;
}

// The thread check of every wrapped call. A call from another thread than the
// GL thread would reach a context that is not current there, so it is refused.
// The GL thread is fixed only by a thread that sets a context.
bool threadOk() {
    const int fixed = g_glThreadId.load();
    if (fixed == lumo::thread::getThreadId()) {
        return true;
    }
    if (fixed == -1 && g_ctxt) {
        return claimThread();
    }
    LUMO_FAIL("Invalid render thread!");
    return false;
}

bool contextOk() {
    if (!g_ctxt) {
        LUMO_FAIL_MSG("g_ctxt", "Invalid/null glw context!");
        return false;
    }
    return true;
}

bool checked() {
    // Thread first: contextOk reads the plain pointer g_ctxt only once the caller is known to be
    // the GL thread.
    return threadOk() && contextOk();
}

bool unitOk(int unit) {
    if (unit < 0 || unit >= kMaxTexUnits) {
        LUMO_FAIL("unit < kMaxTexUnits");
        return false;
    }
    return true;
}

GLenum framebufferTarget(int bindType) {
    return bindType == FBO_Bind_Draw ? GL_FRAMEBUFFER_EXT : GL_READ_FRAMEBUFFER_EXT;
}

}  // namespace

int glwInitExtensions() {
    if (!threadOk()) {
        return -1;
    }
    int code = static_cast<int>(glewInit());
    // GLEW's missing-display code is forgiven only while a headless context is current; without
    // one it stays an error and the loaded flag becomes false.
    if (code == static_cast<int>(kGlewNoGLXDisplay) && orvane::gl::currentContext()) {
        code = GLEW_OK;
    }
    g_extensionsLoaded = code == GLEW_OK;
    return code;
}

bool glwExtensionsLoaded() {
    return g_extensionsLoaded;
}

// Unlike glwCheckThread, this reports no failure, so it suits callers for which being on another
// thread is a normal case.
bool glwIsGLThread() {
    const int fixed = g_glThreadId.load();
    if (fixed == -1) {
        return g_ctxt && claimThread();
    }
    return fixed == lumo::thread::getThreadId();
}

bool glwCheckThread() {
    return threadOk();
}

void glwSetRenderThread() {
    if (!claimThread()) {
        LUMO_LOGF(ERROR, "Can't change renderer thread on this platform!");
    }
}

void glwSetContext(void* handle) {
    if (!claimThread()) {
        LUMO_FAIL("Invalid render thread!");
        return;
    }
    if (!g_context_map) {
        g_context_map = new std::map<void*, GlwContext*>();
    }
    auto it = g_context_map->find(handle);
    if (it != g_context_map->end()) {
        // The record keeps its cached values, since GL keeps its state per context too. Only the
        // record is switched here; making the platform context current is up to the caller.
        g_ctxt = it->second;
        return;
    }
    g_ctxt = new GlwContext();
    (*g_context_map)[handle] = g_ctxt;
    glwResetState();
}

void glwResetState() {
    if (!checked()) {
        return;
    }
    g_ctxt->reset();
    // The reset records the scissor test as off, and a bool has no unknown value. GL must be
    // brought to the same state, or glwEnableScissorTest(false) would be skipped while the test is
    // still on.
    glDisable(GL_SCISSOR_TEST);
}

void glwShutdown() {
    if (!g_context_map) {
        LUMO_FAIL("g_context_map");
        return;
    }
    for (auto& entry : *g_context_map) {
        delete entry.second;
    }
    delete g_context_map;
    g_context_map = nullptr;
    // With no current record, calls that need one are refused until the next glwSetContext, which
    // builds a new map.
    g_ctxt = nullptr;
}

GLEnvironment* glwCreateEnvironment() {
    if (!glwExtensionsLoaded()) {
        LUMO_LOGF(ERROR, "Cannot detect GL capabilities: GL entry points are not loaded");
        return nullptr;
    }
    return createGLEnvironment();
}

bool glwActiveTexture(int unit) {
    if (!checked()) {
        return false;
    }
    if (!glActiveTextureARB) {
        if (unit != 0) {
            LUMO_FAIL("unit == 0");
        }
        return true;
    }
    if (unit < 0 || unit >= kMaxTexUnits) {
        LUMO_FAIL("unit < kMaxTexUnits");
    }
    if (g_ctxt->attribs->activeUnit == unit) {
        return false;
    }
    glActiveTextureARB(GL_TEXTURE0 + unit);
    g_ctxt->attribs->activeUnit = unit;
    return true;
}

bool glwBindTexture(int unit, int32_t target, uint32_t texture) {
    if (!checked() || !unitOk(unit)) {
        return false;
    }
    GlwAttribs::Unit& entry = g_ctxt->attribs->units[unit];
    // A skipped call also leaves the active unit as it was.
    if (entry.target == target && entry.texture == texture) {
        return false;
    }
    glwActiveTexture(unit);
    const int32_t old = entry.target;
    // On unit 0 the fixed-function texture switches follow the bound target. With texture 5 on
    // GL_TEXTURE_2D there, binding 7 to GL_TEXTURE_3D first binds 0 to GL_TEXTURE_2D and disables
    // it, then binds 7 and enables GL_TEXTURE_3D.
    if (old != target && old != -1) {
        glBindTexture(old, 0);
        if (unit == 0) {
            glDisable(old);
        }
    }
    glBindTexture(target, texture);
    if (unit == 0) {
        glEnable(target);
    }
    entry.target = target;
    entry.texture = texture;
    return true;
}

bool glwUnbindTexture(int unit) {
    if (!checked() || !unitOk(unit)) {
        return false;
    }
    GlwAttribs::Unit& entry = g_ctxt->attribs->units[unit];
    if (entry.texture == GlwContext::kUnset) {
        return false;
    }
    glwActiveTexture(unit);
    if (entry.target != -1) {
        glBindTexture(entry.target, 0);
        if (unit == 0) {
            glDisable(entry.target);
        }
    }
    entry.target = -1;
    entry.texture = GlwContext::kUnset;
    return true;
}

void glwUnbindTextures(int firstUnit, int count) {
    if (!glActiveTextureARB) {
        if (firstUnit == 0) {
            glwUnbindTexture(0);
        }
        return;
    }
    for (int unit = firstUnit; unit < firstUnit + count; ++unit) {
        glwUnbindTexture(unit);
    }
}

bool glwUseProgram(uint32_t program) {
    if (!checked()) {
        return false;
    }
    if (!glUseProgramObjectARB) {
        if (program != 0) {
            LUMO_FAIL("prg == 0");
        }
        return false;
    }
    if (g_ctxt->program == program) {
        return false;
    }
    glUseProgramObjectARB(program);
    g_ctxt->program = program;
    return true;
}

bool glwBindFramebuffer(uint32_t framebuffer, int bindType) {
    if (!checked()) {
        return false;
    }
    if (bindType != FBO_Bind_Draw && bindType != FBO_Bind_Read) {
        LUMO_FAIL("Invalid FBO bind type!");
        return false;
    }
    if (g_ctxt->framebuffers[bindType] == framebuffer) {
        return false;
    }
    glBindFramebufferEXT(framebufferTarget(bindType), framebuffer);
    // Binding 7 for drawing thus records 7 for both points; binding 3 for reading afterwards
    // changes only the read entry.
    g_ctxt->framebuffers[bindType] = framebuffer;
    // GL_FRAMEBUFFER_EXT moves GL's read binding as well.
    if (bindType == FBO_Bind_Draw) {
        g_ctxt->framebuffers[FBO_Bind_Read] = framebuffer;
    }
    return true;
}

bool glwBlendFunc(int32_t src, int32_t dst) {
    if (!checked()) {
        return false;
    }
    GlwAttribs& a = *g_ctxt->attribs;
    if (a.blendSrcRGB == src && a.blendDstRGB == dst && a.blendSrcAlpha == src &&
        a.blendDstAlpha == dst) {
        return false;
    }
    a.blendSrcRGB = a.blendSrcAlpha = src;
    a.blendDstRGB = a.blendDstAlpha = dst;
    // These factors just replace the destination, so blending is switched off instead. GL then
    // still holds its former factors, which does no harm: a request for other factors differs from
    // the cached pair, so it reaches glBlendFunc and enables blending again.
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
        a.blendEnabled = false;
    } else {
        glBlendFunc(src, dst);
        glEnable(GL_BLEND);
        a.blendEnabled = true;
        a.blendSeparate = false;
    }
    return true;
}

bool glwBlendFuncSeparate(int32_t srcRGB, int32_t dstRGB, int32_t srcAlpha, int32_t dstAlpha) {
    if (!checked()) {
        return false;
    }
    GlwAttribs& a = *g_ctxt->attribs;
    if (a.blendSrcRGB == srcRGB && a.blendDstRGB == dstRGB && a.blendSrcAlpha == srcAlpha &&
        a.blendDstAlpha == dstAlpha) {
        return false;
    }
    a.blendSrcRGB = srcRGB;
    a.blendDstRGB = dstRGB;
    a.blendSrcAlpha = srcAlpha;
    a.blendDstAlpha = dstAlpha;
    if (srcRGB == GL_ONE && dstRGB == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO) {
        glDisable(GL_BLEND);
        a.blendEnabled = false;
        return true;
    }
    // Without separate factors the RGB pair also serves alpha. The cache still holds the four
    // requested values, so repeating the same request is skipped on either path.
    if (GLEW_EXT_blend_func_separate && glBlendFuncSeparateEXT) {
        glBlendFuncSeparateEXT(srcRGB, dstRGB, srcAlpha, dstAlpha);
        a.blendSeparate = true;
    } else {
        glBlendFunc(srcRGB, dstRGB);
        a.blendSeparate = false;
    }
    glEnable(GL_BLEND);
    a.blendEnabled = true;
    return true;
}

bool glwLineWidth(float width) {
    if (!checked()) {
        return false;
    }
    if (g_ctxt->attribs->lineWidth == width) {
        return false;
    }
    glLineWidth(width);
    g_ctxt->attribs->lineWidth = width;
    return true;
}

bool glwLineStipple(int32_t factor, uint16_t pattern) {
    if (!checked()) {
        return false;
    }
    GlwAttribs& a = *g_ctxt->attribs;
    if (a.stippleFactor == factor && a.stipplePattern == pattern) {
        return false;
    }
    a.stippleFactor = factor;
    a.stipplePattern = pattern;
    // A zero factor or pattern stands for solid lines: (2, 0x00FF) enables stippling, (2, 0)
    // disables it and does not hand the zero pattern to GL.
    if (factor != 0 && pattern != 0) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(factor, pattern);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
    return true;
}

bool glwClearColor(float r, float g, float b, float a) {
    if (!checked()) {
        return false;
    }
    float* c = g_ctxt->attribs->clearColor;
    if (c[0] == r && c[1] == g && c[2] == b && c[3] == a) {
        return false;
    }
    glClearColor(r, g, b, a);
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
    return true;
}

bool glwViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!checked()) {
        return false;
    }
    // Not compared with the cache, so each accepted call reaches GL. The record holds corners, not
    // sizes: (10, 20, 100, 50) is stored as 10, 20, 110, 70.
    glViewport(x, y, width, height);
    int32_t* v = g_ctxt->attribs->viewport;
    v[0] = x;
    v[1] = y;
    v[2] = x + width;
    v[3] = y + height;
    return true;
}

bool glwScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!checked()) {
        return false;
    }
    int32_t* s = g_ctxt->attribs->scissor;
    // The record holds corners, so the size is added before comparing. After a reset it is 0, 0,
    // -1, -1, which only a width and height of -1 could match, so the first valid rectangle
    // reaches GL.
    if (s[0] == x && s[1] == y && s[2] == x + width && s[3] == y + height) {
        return false;
    }
    glScissor(x, y, width, height);
    s[0] = x;
    s[1] = y;
    s[2] = x + width;
    s[3] = y + height;
    return true;
}

bool glwEnableScissorTest(bool on) {
    if (!checked()) {
        return false;
    }
    if (g_ctxt->attribs->scissorEnabled == on) {
        return false;
    }
    if (on) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    g_ctxt->attribs->scissorEnabled = on;
    return true;
}

void glwPushAttrib() {
    if (!checked()) {
        return;
    }
    // GL's attribute stack and the record stack must move together, so each push needs its pop.
    // Direct GL changes in between are undone by the pop, but until then the copied record knows
    // nothing of them.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    g_ctxt->push();
}

void glwPopAttrib() {
    if (!checked()) {
        return;
    }
    glPopAttrib();
    g_ctxt->pop();
}

void glwTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* pixels) {
    if (threadOk()) {
        glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    }
}

void glwReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   void* pixels) {
    if (threadOk()) {
        // The buffer must allow for row padding: with GL's default pack alignment of 4, three
        // GL_RGB byte pixels take 12 bytes, not 9, in each row but the last. A refused call leaves
        // the buffer untouched.
        glReadPixels(x, y, width, height, format, type, pixels);
    }
}

const char* glwErrorString(GLenum code) {
    thread_local char buffer[64];
    const char* name = nullptr;
    switch (code) {
        case GL_INVALID_ENUM:
            name = "Invalid enum";
            break;
        case GL_INVALID_VALUE:
            name = "Invalid value";
            break;
        case GL_INVALID_OPERATION:
            name = "Invalid operation";
            break;
        case GL_OUT_OF_MEMORY:
            name = "Out of memory";
            break;
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            name = "Invalid framebuffer operation";
            break;
        default:
            break;
    }
    if (name) {
        // The longest name has 29 characters, so even an 11-character number gives 53 characters
        // plus the terminator, within the 64 bytes. GL_INVALID_ENUM gives "GL error: Invalid enum
        // (1280)".
        std::snprintf(buffer, sizeof buffer, "GL error: %s (%d)", name, static_cast<int>(code));
    } else {
        std::snprintf(buffer, sizeof buffer, "GL error: UNKNOWN (%d)", static_cast<int>(code));
    }
    return buffer;
}

}  // namespace gpu
}  // namespace lumo
