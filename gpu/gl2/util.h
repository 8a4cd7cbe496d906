#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace gpu {

// The version at the start of a GL_VERSION text: major in the low 32 bits, minor
// in the high 32 bits; 0 when the text does not start with "<digits>.<digits>".
uint64_t parseGLVersion(const char* text);
// The same for OpenGL ES texts, which start with "OpenGL ES ".
uint64_t parseGLESVersion(const char* text);

// The name of a framebuffer completeness status, or its value in hexadecimal.
text::FastString<char> framebufferStatusName(uint32_t status);

}  // namespace gpu
}  // namespace lumo
