#pragma once

// The GL wrapper: every GL call that changes the fixed-function state shared by
// the GPU layer goes through these functions. Per platform context they cache
// that state and skip calls that would not change it; they pin all GL work to
// one thread and refuse calls from any other; and they turn GL error codes into
// text. Code that changes cached state with direct GL calls brackets the change
// with glwPushAttrib/glwPopAttrib or calls glwResetState afterwards.

#include <GL/glew.h>

#include <cstdint>

#include "gpu/gl2/glw_context.h"

namespace lumo {
namespace gpu {

class GLEnvironment;

// Loads GL entry points and extension flags for the current context (glewInit)
// and returns GLEW's code, 0 on success; call it on the GL thread after
// glwSetContext (-1 elsewhere). Debian's GLEW is built for GLX: under an
// EGL context it reports "no GLX display" (4) after loading everything, which
// counts as success here. glwCreateEnvironment refuses to run before a
// successful call.
int glwInitExtensions();
bool glwExtensionsLoaded();

// Thread and context.
bool glwIsGLThread();
bool glwCheckThread();
void glwSetRenderThread();
void glwSetContext(void* handle);
void glwResetState();
void glwShutdown();
// The environment of the current context with its capabilities detected; the
// caller owns it. Null when GL extensions could not be loaded.
GLEnvironment* glwCreateEnvironment();

// Cached state. True when GL was called and the cache updated, false when the
// call was redundant or refused.
bool glwActiveTexture(int unit);
bool glwBindTexture(int unit, int32_t target, uint32_t texture);
bool glwUnbindTexture(int unit);
void glwUnbindTextures(int firstUnit, int count);
bool glwUseProgram(uint32_t program);
bool glwBindFramebuffer(uint32_t framebuffer, int bindType);
bool glwBlendFunc(int32_t src, int32_t dst);
bool glwBlendFuncSeparate(int32_t srcRGB, int32_t dstRGB, int32_t srcAlpha, int32_t dstAlpha);
bool glwLineWidth(float width);
bool glwLineStipple(int32_t factor, uint16_t pattern);
bool glwClearColor(float r, float g, float b, float a);
bool glwViewport(int32_t x, int32_t y, int32_t width, int32_t height);
bool glwScissor(int32_t x, int32_t y, int32_t width, int32_t height);
bool glwEnableScissorTest(bool on);
void glwPushAttrib();
void glwPopAttrib();

// Uncached calls, behind the thread check only.
void glwTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* pixels);
void glwReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   void* pixels);

// The text of a GL error code, in a buffer of the calling thread that the next
// call overwrites.
const char* glwErrorString(GLenum code);

}  // namespace gpu
}  // namespace lumo
