/*
 * Checks the version parsers and the framebuffer status names against tables of inputs and
 * expected results. The functions under test work on plain text and numbers, so no renderer is set
 * up.
 */
#include <gtest/gtest.h>

#include <string>

#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {
namespace {

TEST(ParseGLVersion, ReadsMajorAndMinorOrGivesZero) {
    // Either part may have at most six digits: "123456.654321" parses, while seven digits on
    // either side give zero. So does a text without a digit on both sides of the first dot.
    const struct {
        const char* text;
        uint32_t major, minor;
    } cases[] = {
        {"2.1 ATI-1.2", 2, 1},
        {"2.1 NVIDIA-1.6.36", 2, 1},
        {"4.10", 4, 10},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
        {"123456.654321", 123456, 654321},
        {"1234567.0", 0, 0},
        {"1.1234567", 0, 0},
        {"3", 0, 0},
        {"10", 0, 0},
        {"x.1", 0, 0},
        {"4.x", 0, 0},
        {"45", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const uint64_t v = parseGLVersion(c.text);
        // The cast keeps the low 32 bits, the major version, and the shift brings down the minor:
        // "4.10" must give 4 and 10.
        EXPECT_EQ(static_cast<uint32_t>(v), c.major) << c.text;
        EXPECT_EQ(static_cast<uint32_t>(v >> 32), c.minor) << c.text;
    }
    EXPECT_EQ(parseGLVersion(nullptr), 0u);
}

TEST(ParseGLVersion, ESTextsNeedTheirPrefix) {
    EXPECT_EQ(parseGLESVersion("OpenGL ES 3.2 Mesa"), (uint64_t(2) << 32) | 3);
    EXPECT_EQ(parseGLESVersion("3.2"), 0u);
    // The prefix ends in a space, so the "-CM" form does not match although it too begins with
    // "OpenGL ES".
    EXPECT_EQ(parseGLESVersion("OpenGL ES-CM 1.1"), 0u);
}

TEST(FramebufferStatusName, NamesTheStatusCodesElseHex) {
    const struct {
        uint32_t status;
        const char* name;
    } cases[] = {
        {0x8CD5, "GL_COMPLETE"},
        {0x8CD6, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"},
        {0x8CD7, "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"},
        {0x8CD8, "0x8cd8"},
        {0x8CD9, "GLw_FRAMEBUFFER_INCOMPLETE_DIMENSIONS"},
        {0x8CDA, "GLW_RAMEBUFFER_INCOMPLETE_FORMATS"},
        {0x8CDB, "GLW_RAMEBUFFER_INCOMPLETE_DRAW_BUFFER"},
        {0x8CDC, "GLW_RAMEBUFFER_INCOMPLETE_READ_BUFFER"},
        {0x8CDD, "GLW_FRAMEBUFFER_UNSUPPORTED"},
        {0, "0x0"},
    };
    for (const auto& c : cases) {
        const auto name = framebufferStatusName(c.status);
        // Building the string from data and length tests the stored length along with the
        // characters.
        EXPECT_EQ(std::string(name.data(), name.length()), c.name);
    }
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
