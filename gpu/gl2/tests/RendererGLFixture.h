#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "imaging/ImageData.h"
#include "platform/gl/testing/HeadlessGLTest.h"

namespace lumo {
namespace gpu {

// A headless context with the OpenGL renderer loaded on it; skipped without
// an EGL display.
class RendererGLTest : public orvane::gl::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        RendererGL::install();
        GLContextType context;
        context.handle = contextHandle();
        ASSERT_TRUE(loadRenderer(context));
        _gl = renderer().dynamic_cast_to<RendererGL>();
        ASSERT_TRUE(_gl);
    }

    // Textures and targets must go before the renderer shuts down.
    virtual void releaseGLObjects() {}

    void TearDown() override {
        releaseGLObjects();
        _gl = util::SharedPtr<RendererGL>();
        if (renderer()) {
            releaseRenderer();
        }
    }

    util::SharedPtr<RendererGL> _gl;
};

// An image whose samples follow a fixed pattern, so that any misplaced or
// dropped texel shows.
template <typename T, int N>
util::SharedPtr<imaging::ImageData<T, N>> patternImage(int width, int height,
                                                       T (*sample)(int x, int y, int c)) {
    auto image = imaging::ImageData<T, N>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < N; ++c) {
                image->pixel(x, y)[c] = sample(x, y, c);
            }
        }
    }
    return image;
}

inline uint8_t byteAt(int x, int y, int c) {
    return static_cast<uint8_t>(x * 7 + y * 13 + c * 61);
}

}  // namespace gpu
}  // namespace lumo
