/*
 * Translates pixel formats into OpenGL enums, parses version texts and names framebuffer status
 * codes. The single-value format helpers go through glFormatsOf, which looks up the current
 * renderer's environment on each call and fills only the outputs asked for. parseGLESVersion
 * strips its prefix and leaves the rest to parseGLVersion.
 */
#include "gpu/gl2/util.h"

#include <cstdio>
#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/gl_environment.h"

namespace lumo {
namespace gpu {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks neither for digits nor for overflow. parseGLVersion passes at most six checked digits, so
// a value stays below 1,000,000 and fits its 32-bit half of the result.
uint64_t decimal(const char* text, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    return value;
}

GLEnvironment* currentEnvironment() {
    util::SharedPtr<Renderer> r = renderer();
    // The cast gives null both for no renderer and for one that does not provide an OpenGL
    // environment, so the two cases end in the same report and a null return.
    auto* provider = dynamic_cast<GLEnvironmentProvider*>(r.get());
    GLEnvironment* environment = provider ? provider->glEnvironment() : nullptr;
    if (!environment) {
        LUMO_FAIL("renderer");
    }
    return environment;
}

}  // namespace

void glFormatsOf(imaging::RawPixelFormat format, GLint* internalFormat, GLenum* dataFormat,
                 GLenum* dataType) {
    GLEnvironment* environment = currentEnvironment();
    if (!environment) {
        return;
    }
    if (internalFormat) {
        *internalFormat = environment->internalFormat(format);
    }
    if (dataFormat) {
        *dataFormat = environment->externalFormat(format);
    }
    if (dataType) {
        *dataType = environment->dataType(format);
    }
}

GLint glInternalFormat(imaging::RawPixelFormat format) {
    // This zero is what the caller gets when there is no environment.
    GLint value = 0;
    glFormatsOf(format, &value, nullptr, nullptr);
    return value;
}

GLenum glFormat(imaging::RawPixelFormat format) {
    GLenum value = 0;
    glFormatsOf(format, nullptr, &value, nullptr);
    return value;
}

GLenum glDataType(imaging::RawPixelFormat format) {
    GLenum value = 0;
    glFormatsOf(format, nullptr, nullptr, &value);
    return value;
}

uint64_t parseGLVersion(const char* text) {
    if (!text) {
        return 0;
    }
    const size_t n = std::strlen(text);
    // The shortest valid text has three characters, such as "4.5". The check also keeps n - 2
    // below from wrapping around.
    if (n < 3 || !isDigit(text[0])) {
        return 0;
    }
    size_t d = 0;
    // Stopping at n - 2 keeps text[d + 1] inside the text. For "123" d stops at 1, where there is
    // no dot, and the result is 0.
    while (d < n - 2 && isDigit(text[d])) {
        ++d;
    }
    if (text[d] != '.' || !isDigit(text[d + 1])) {
        return 0;
    }
    size_t e = 0;
    // Counts the minor digits up to the first other character, so in "4.5 (Compatibility Profile)"
    // e is 1 and the rest is ignored.
    while (d + 1 + e < n && isDigit(text[d + 1 + e])) {
        ++e;
    }
    if (d > 6 || e > 6) {
        return 0;
    }
    // "4.10" becomes (10 << 32) | 4. Comparing two packed values directly would order them by
    // minor version first, so unpack them before comparing.
    return (decimal(text + d + 1, e) << 32) | decimal(text, d);
}

uint64_t parseGLESVersion(const char* text) {
    static const char prefix[] = "OpenGL ES ";
    // sizeof counts the terminating zero; less one, it is the ten characters that are compared
    // here and skipped below.
    if (!text || std::strncmp(text, prefix, sizeof prefix - 1) != 0) {
        return 0;
    }
    return parseGLVersion(text + sizeof prefix - 1);
}

// UtilTest.cpp compares these names letter by letter, so a changed spelling has to be changed
// there too.
text::FastString<char> framebufferStatusName(uint32_t status) {
    const char* name = nullptr;
    switch (status) {
        case 0x8CD5:
            name = "GL_COMPLETE";
            break;
        case 0x8CD6:
            name = "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
            break;
        case 0x8CD7:
            name = "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
            break;
        case 0x8CD9:
            name = "GLw_FRAMEBUFFER_INCOMPLETE_DIMENSIONS";
            break;
        case 0x8CDA:
            name = "GLW_RAMEBUFFER_INCOMPLETE_FORMATS";
            break;
        case 0x8CDB:
            name = "GLW_RAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
            break;
        case 0x8CDC:
            name = "GLW_RAMEBUFFER_INCOMPLETE_READ_BUFFER";
            break;
        case 0x8CDD:
            name = "GLW_FRAMEBUFFER_UNSUPPORTED";
            break;
        default:
            break;
    }
    if (name) {
        return text::FastString<char>(name, text::MrmCopy);
    }
    // "0x", at most eight digits and the terminating zero take 11 bytes, so a 32-bit value is not
    // cut short.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", status);
    return text::FastString<char>(buffer, text::MrmCopy);
}

}  // namespace gpu
}  // namespace lumo
