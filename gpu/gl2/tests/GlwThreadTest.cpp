/*
 * Checks which thread the GL wrapper accepts. The thread that sets a context becomes the GL thread
 * and remains so after shutdown; calls from another thread are refused, logged and kept away from
 * GL. The worker threads are joined before their results are read, so the tests need no locking.
 */
#include <thread>

#include "GLTestSupport.h"

namespace lumo {
namespace gpu {
namespace {

TEST(GlwThread, NoThreadIsFixedBeforeAContextIsSet) {
    // A thread that only asks is not made the GL thread.
    bool answer = true;
    std::thread([&] { answer = glwIsGLThread(); }).join();
    EXPECT_FALSE(answer);

    std::string error;
    auto context = orvane::gl::HeadlessContext::create(&error);
    if (!context) {
        GTEST_SKIP() << "no EGL display: " << error;
    }
    ASSERT_TRUE(context->makeCurrent());
    glwSetContext(context->handle());
    EXPECT_TRUE(glwIsGLThread());
    std::thread([&] { answer = glwIsGLThread(); }).join();
    EXPECT_FALSE(answer);
    glwShutdown();
    // The GL thread stays fixed after shutdown.
    EXPECT_TRUE(glwIsGLThread());
}

TEST_F(GlwTest, CallsFromAnotherThreadAreRefused) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    LogCapture capture;
    // Also starts as true, for the same reason. Its address later serves as an arbitrary non-null
    // context handle.
    bool bound = true;
    std::thread([&] {
        bound = glwBindTexture(0, GL_TEXTURE_2D, texture);
        glwTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glwSetContext(&bound);
    }).join();
    EXPECT_FALSE(bound);
    // One line for each of the three calls: the bind, the upload and the attempt to set a context.
    EXPECT_EQ(countContaining(capture, "\"Invalid render thread!\""), 3);

    // Nothing reached this context's state, and the wrapper still works here.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_TRUE(glwBindTexture(0, GL_TEXTURE_2D, texture));
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    glwUnbindTexture(0);
    glDeleteTextures(1, &texture);
}

TEST_F(GlwTest, RenderThreadCannotMoveToAnotherThread) {
    LogCapture capture;
    // The request is refused with an error, so this thread keeps its role.
    std::thread([] { glwSetRenderThread(); }).join();
    EXPECT_TRUE(
        loggedContaining(capture, debug::ERROR, "Can't change renderer thread on this platform!"));
    EXPECT_TRUE(glwIsGLThread());
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
