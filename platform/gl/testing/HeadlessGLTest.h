#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/HeadlessContext.h"

namespace orvane::gl {

// A test that owns a headless context, current on the test's thread for its
// whole run. Without an EGL display the test is skipped with the reason.
class HeadlessGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        _context = HeadlessContext::create(&error);
        if (!_context) {
            GTEST_SKIP() << "no EGL display for a headless OpenGL context: " << error;
        }
        ASSERT_TRUE(_context->makeCurrent());
    }

    void* contextHandle() const { return _context ? _context->handle() : nullptr; }

    std::unique_ptr<HeadlessContext> _context;
};

}  // namespace orvane::gl
