/*
 * Tests the OpenGL renderer from its format rules to its objects. The format tests call static
 * functions with made-up capability words and need no context. The start-up tests take a bare
 * headless context and construct or load the renderer themselves, while the object tests use the
 * fixture with a loaded renderer. These go through the renderer's factory methods for textures,
 * targets and shaders and check what is shared, refused or reported.
 */
#include <gtest/gtest.h>

#include "gpu/RenderTarget.h"
#include "gpu/TextureTarget.h"
#include "gpu/gl2/RendererGL.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::RawPixelFormat;
using math::Vec2i;
using String = Renderer::String;
using namespace imaging;

// Asks for linear filtering in all three places, so that any setting the resolver lowers shows in
// the result.
const DrawParameters kLinear(DrawParameters::MM_LINEAR, DrawParameters::IM_LINEAR,
                             DrawParameters::IM_LINEAR);

TEST(RendererGLFormats, ResolveFollowsTheCapabilityWords) {
    const uint32_t fbo = Renderer::FrameBufferObjectBit;
    const uint32_t floatFiltering = Renderer::TextureFloatFilteringBit;
    // The system word carries general features such as framebuffer objects, and caps carries the
    // texture and render target formats. The resolver returns the format and writes the adjusted
    // sampling parameters through its last argument.
    struct Case {
        RawPixelFormat requested;
        uint32_t system;
        uint32_t caps;
        DrawParameters params;
        RawPixelFormat result;
        DrawParameters resolved;
    } cases[] = {
        // R16 without red 16-bit targets but with RGBA16 targets becomes RGBA16.
        {PfR16, fbo, Renderer::TextureIntegerFormat | Renderer::RGBA16U_RenderTarget,
         DrawParameters(), PfRGBA16, DrawParameters()},
        {PfR16, fbo, 0, DrawParameters(), PfRGB8, DrawParameters()},
        // Float textures without float filtering sample nearest.
        {PfRGBA16F, fbo, Renderer::TextureFloatFormat | Renderer::RGBA16F_RenderTarget, kLinear,
         PfRGBA16F, DrawParameters(DrawParameters::MM_NEAREST, 0, 0)},
        {PfRGBA16F, fbo, 0, kLinear, PfRGBA8, kLinear},
        {PfRGBA16F, fbo | floatFiltering,
         Renderer::TextureFloatFormat | Renderer::RGBA16F_RenderTarget, kLinear, PfRGBA16F,
         kLinear},
        // Red 8-bit textures lose mipmaps but keep their filters.
        {PfR8, fbo, Renderer::TextureRedFormat | Renderer::Red8_RenderTarget, kLinear, PfR8,
         DrawParameters(DrawParameters::MM_OFF, 1, 1)},
        {PfBGRA8, 0, 0, kLinear, PfBGRA8, kLinear},
        {PfRGBA32, fbo, ~0u, kLinear, PfRGBA8, DrawParameters(DrawParameters::MM_OFF, 1, 1)},
        {PfL16, fbo, ~0u, kLinear, PfRGBA8, kLinear},
    };
    // The fallback depends on the requested format. With no format bits PfR16 ends at PfRGB8 and
    // PfRGBA16F at PfRGBA8, the latter keeping its linear filters since the result is no longer a
    // float texture. PfRGBA32 and PfL16 become PfRGBA8 even with every caps bit set, but only
    // PfRGBA32 loses its mipmaps.
    for (const Case& c : cases) {
        DrawParameters out;
        EXPECT_EQ(RendererGL::resolveTextureFormat(c.system, c.caps, c.requested, c.params, out),
                  c.result)
            << std::hex << c.requested;
        EXPECT_TRUE(out == c.resolved) << std::hex << c.requested << " gives " << out.mipmap << ","
                                       << out.min << "," << out.mag;
    }
}

TEST(RendererGLFormats, RenderTargetsNeedFramebufferObjectsAndTheirBit) {
    const uint32_t fbo = Renderer::FrameBufferObjectBit;
    // Without framebuffer objects the format bits count for nothing.
    EXPECT_FALSE(RendererGL::supportsRenderTarget(0, ~0u, PfRGBA8));
    EXPECT_TRUE(RendererGL::supportsRenderTarget(fbo, 0, PfRGBA8));
    EXPECT_TRUE(RendererGL::supportsRenderTarget(fbo, 0, PfBGRA8));
    // The 8-bit colour formats above need no bit of their own, but a red half-float target does.
    EXPECT_FALSE(RendererGL::supportsRenderTarget(fbo, 0, PfR16F));
    EXPECT_TRUE(RendererGL::supportsRenderTarget(fbo, Renderer::Red16F_RenderTarget, PfR16F));
    // These two formats have no bit that could allow them, so a full word does not help.
    EXPECT_FALSE(RendererGL::supportsRenderTarget(fbo, ~0u, PfRGBA32));
    EXPECT_FALSE(RendererGL::supportsRenderTarget(fbo, ~0u, PfL8));
}

// Stops at the bare context, so that a test can decide how far the renderer's start-up goes.
class RendererGLStartTest : public orvane::gl::HeadlessGLTest {};

TEST_F(RendererGLStartTest, ClaimsNoCapabilityBeforeStartUp) {
    GLContextType context;
    context.handle = contextHandle();
    // Constructed but not started, so the system word and the maximum texture size are still zero.
    RendererGL gl(context);
    EXPECT_EQ(gl.getSystemInfo(), 0u);
    EXPECT_EQ(gl.maxTextureSize(), Vec2i(0, 0));
    glwShutdown();
}

TEST_F(RendererGLStartTest, AFailedExtensionLoadFailsTheStartUp) {
    // Without a current context GLEW cannot load the GL entry points.
    _context->release();
    RendererGL::install();
    LogCapture capture;
    // The failure has to travel up from the extension load through the renderer's start-up, which
    // explains the two messages, and must leave no renderer installed.
    EXPECT_FALSE(loadRenderer(GLContextType()));
    EXPECT_FALSE(renderer());
    EXPECT_GT(countContaining(capture, "glewInit failed with code"), 0);
    EXPECT_GT(countContaining(capture, "Subclass startup failed!"), 0);
}

class RendererGLObjectsTest : public RendererGLTest {};

TEST_F(RendererGLObjectsTest, StartsWithTheEnvironmentsWordsAndTextureStatics) {
    EXPECT_EQ(_gl->state(), Renderer::Running);
    EXPECT_NE(_gl->getSystemInfo(), 0u);
    EXPECT_TRUE(_gl->testSystemInfo(Renderer::FrameBufferObjectBit));
    EXPECT_GT(_gl->maxTextureSize().x, 0);
    EXPECT_TRUE(TextureGL::textureCache());
    const auto strings = _gl->descriptionStrings();
    ASSERT_EQ(strings.size(), 5u);
    EXPECT_GT(strings[0].length(), 0u);
    EXPECT_EQ(_gl->rendererId().length(), 32u);
    int64_t freeBytes = 0;
    int64_t largest = 0;
    EXPECT_TRUE(_gl->getMemoryInfo(&freeBytes, &largest));
    EXPECT_GT(freeBytes, 0);
}

TEST_F(RendererGLObjectsTest, TheDummyTextureIsSharedUntilReleased) {
    util::SharedPtr<Texture> first = _gl->dummyTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), Vec2i(2, 2));
    EXPECT_EQ(first->pixelFormat(), PfRGBA8);
    EXPECT_EQ(_gl->dummyTexture().get(), first.get());
    auto content = ImageData<uint8_t, 4>::create(2, 2);
    // A non-zero alpha is planted so that the 0 found after the readback must come from the
    // texture.
    content->pixel(1, 1)[3] = 77;
    first->readBack(content);
    EXPECT_EQ(content->pixel(1, 1)[3], 0);
    _gl->releaseDummyTexture();
    // The first texture is still held here, so its address cannot be reused and different pointers
    // do mean different textures.
    EXPECT_NE(_gl->dummyTexture().get(), first.get());
}

TEST_F(RendererGLObjectsTest, MultiTextureTargetsNeedTwoTexturesOfOneSize) {
    // These pointers die when the test body ends, before TearDown releases the renderer that made
    // the textures.
    auto a = _gl->createTexture(Vec2i(8, 8), PfRGBA8, DrawParameters());
    auto b = _gl->createTexture(Vec2i(8, 8), PfRGBA8, DrawParameters());
    auto c = _gl->createTexture(Vec2i(8, 4), PfRGBA8, DrawParameters());
    // A refused request gives a null target: first for a single texture, then for heights of 8 and
    // 4.
    EXPECT_FALSE(_gl->createMultiTextureTarget({a}));
    EXPECT_FALSE(_gl->createMultiTextureTarget({a, c}));
    EXPECT_TRUE(_gl->createMultiTextureTarget({a, b}));
}

TEST_F(RendererGLObjectsTest, AProgramThatCannotBeBuiltFiresTheErrorSignal) {
    // Holds the value the signal delivers, not a count of calls; the expected value is 1.
    int fired = 0;
    util::Connection connection = Renderer::errorSignal().connect(
        util::Function1<void, int>([&fired](int value) { fired = value; }));
    EXPECT_FALSE(_gl->createShader(String("filters/does_not_exist"), String("")));
    // The slot refers to a local variable, so it is disconnected before that goes out of scope.
    connection.disconnect();
    EXPECT_EQ(fired, 1);
}

TEST_F(RendererGLObjectsTest, TheWindowTargetOnlyReportsAnOverlappingRender) {
    util::SharedPtr<RenderTarget> window = _gl->createFramebufferTarget();
    // The window target has no texture to take a size from, so it reports what resize was given.
    window->resize(Vec2i(4, 4));
    EXPECT_EQ(window->size(), Vec2i(4, 4));
    EXPECT_FALSE(window->isOffscreen());
    util::SharedPtr<TextureTarget> texture =
        _gl->createTextureTarget(Vec2i(4, 4), PfRGBA8, DrawParameters());
    // Started first and left open so that the window's render overlaps it. The window logs a
    // failed assertion but still begins and returns true.
    texture->beginRender();
    LogCapture capture;
    EXPECT_TRUE(window->beginRender());
    EXPECT_GT(countContaining(capture, "assertion failed"), 0);
    // The renders end in reverse order, the inner window before the texture.
    window->endRender();
    texture->endRender();
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
