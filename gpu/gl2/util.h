#pragma once

#include <cstdint>

#include <GL/glew.h>

#include "common/libs/stdlib/text/FastString.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace gpu {

class GLEnvironment;

// Implemented by the OpenGL renderer: the environment of its context, through
// which the format helpers below reach the GL tables.
class GLEnvironmentProvider {
public:
    virtual ~GLEnvironmentProvider() = default;
    virtual GLEnvironment* glEnvironment() const = 0;
};

// The GL internal format, pixel-data format and data type of a pixel format,
// from the current renderer's environment; each output may be null. GL thread
// only; without a loaded OpenGL renderer the outputs stay untouched.
void glFormatsOf(imaging::RawPixelFormat format, GLint* internalFormat, GLenum* dataFormat,
                 GLenum* dataType);
GLint glInternalFormat(imaging::RawPixelFormat format);
GLenum glFormat(imaging::RawPixelFormat format);
GLenum glDataType(imaging::RawPixelFormat format);

// The version at the start of a GL_VERSION text: major in the low 32 bits, minor
// in the high 32 bits; 0 when the text does not start with "<digits>.<digits>".
uint64_t parseGLVersion(const char* text);
// The same for OpenGL ES texts, which start with "OpenGL ES ".
uint64_t parseGLESVersion(const char* text);

// The name of a framebuffer completeness status, or its value in hexadecimal.
text::FastString<char> framebufferStatusName(uint32_t status);

}  // namespace gpu
}  // namespace lumo
