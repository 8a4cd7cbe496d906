/*
 * Supplies the fixture and small helpers for tests of the GL wrapper. The fixture registers a
 * headless context with the wrapper, then loads the extensions, and shuts the wrapper down
 * afterwards; the helpers read GL integers and search captured log lines.
 */
#pragma once

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gpu/gl2/glw.h"
#include "platform/gl/testing/HeadlessGLTest.h"

namespace lumo {
namespace gpu {

// A headless context registered with the GL wrapper, extensions loaded.
class GlwTest : public orvane::gl::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        glwSetContext(contextHandle());
        ASSERT_EQ(glwInitExtensions(), 0);
    }
    void TearDown() override {
        // The context is null when the base set-up did not create one, and then the wrapper was
        // not given one either.
        if (_context) {
            glwShutdown();
        }
    }
};

inline GLint glInteger(GLenum name) {
    // GL leaves the value alone when it rejects the name, so a failed query shows as -1 and not as
    // binding 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

inline bool loggedContaining(const LogCapture& capture, lumo::debug::LogLevel level,
                             const std::string& text) {
    for (const auto& line : capture.lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

inline int countContaining(const LogCapture& capture, const std::string& text) {
    int n = 0;
    for (const auto& line : capture.lines) {
        // Adds 0 or 1 per line, so repeated matches within one line count once.
        n += line.text.find(text) != std::string::npos;
    }
    return n;
}

}  // namespace gpu
}  // namespace lumo
