#pragma once

#include "gpu/gl2/tests/RendererGLFixture.h"
#include "imaging/ImageStorageManager.h"

namespace lumo::gui::testing {

// The OpenGL renderer on a headless context with room for the textures of image tiles; what
// a fixture adds goes into setUpGL, which runs only when the context exists.
class CanvasGLTest : public gpu::RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        imaging::ImageStorageManager::instance().setMemoryLimit(imaging::ImageStorageManager::Gpu,
                                                                1ull << 32);
        setUpGL();
    }
    virtual void setUpGL() {}
};

}  // namespace lumo::gui::testing
