/*
 * Checks that the free format helpers answer through the environment of the loaded renderer, and
 * that without a renderer they log a failure and leave their outputs alone. A factory installs a
 * stub renderer that hands out a real environment, so the values come from the actual GL tables.
 */
#include <memory>

#include "GLTestSupport.h"
#include "gpu/gl2/opengl_environment.h"
#include "gpu/gl2/util.h"
#include "gpu/tests/StubRenderer.h"

namespace lumo {
namespace gpu {
namespace {

// A renderer that hands out the environment of the test's context.
class EnvironmentRenderer : public StubRenderer, public GLEnvironmentProvider {
public:
    // Static because the factory is a plain function that constructs the renderer without
    // arguments. The test sets it before loading and keeps ownership.
    static GLEnvironment* environment;
    GLEnvironment* glEnvironment() const override { return environment; }
};
GLEnvironment* EnvironmentRenderer::environment = nullptr;

Renderer* createEnvironmentRenderer(const GLContextType&) {
    return new EnvironmentRenderer();
}

TEST_F(GlwTest, FormatHelpersAnswerFromTheRenderersEnvironment) {
    LogCapture capture;
    // No GL internal format is negative, so finding -7 afterwards proves that nothing was written.
    GLint internal = -7;
    glFormatsOf(imaging::PfRGBA16F, &internal, nullptr, nullptr);
    EXPECT_EQ(internal, -7);  // no renderer: untouched
    EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "\"renderer\""));

    std::unique_ptr<GLEnvironment> env(glwCreateEnvironment());
    ASSERT_TRUE(env);
    EnvironmentRenderer::environment = env.get();
    setRendererFactory(&createEnvironmentRenderer);
    ASSERT_TRUE(loadRenderer(GLContextType()));
    GLenum format = 0, type = 0;
    glFormatsOf(imaging::PfRGBA16F, &internal, &format, &type);
    EXPECT_EQ(internal, GL_RGBA16F);
    EXPECT_EQ(format, static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(type, static_cast<GLenum>(GL_HALF_FLOAT));
    EXPECT_EQ(glInternalFormat(imaging::PfR8), GL_R8);
    EXPECT_EQ(glFormat(imaging::PfBGRA8), static_cast<GLenum>(GL_BGRA));
    EXPECT_EQ(glDataType(imaging::PfRGB32F), static_cast<GLenum>(GL_FLOAT));
    // The renderer goes first, while the environment it points to still exists. Resetting the
    // factory and the pointer keeps later tests from reaching an environment that dies with this
    // scope.
    releaseRenderer();
    setRendererFactory(nullptr);
    EnvironmentRenderer::environment = nullptr;
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
