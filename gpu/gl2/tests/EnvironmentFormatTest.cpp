/*
 * Checks how an OpenGL environment translates pixel formats into GL internal format, external
 * format and data type, into the formats used for upload and readback, and into a yes or no on
 * texture support. The tests get a fresh environment on a headless context and steer its answers
 * by overwriting its capability words or a GLEW flag. Captured log lines separate answers taken
 * from the tables, which stay silent, from fallbacks, which log an error.
 */
#include <memory>

#include "EnvironmentTestSupport.h"

namespace lumo {
namespace gpu {
namespace {

using namespace imaging;

class FormatTest : public GlwTest {
protected:
    void SetUp() override {
        GlwTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here. Without this the environment would be created with no context behind it.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The cast is unchecked and relies on the factory producing an OpenGLEnvironment; the
        // unique_ptr then owns the object.
        env.reset(static_cast<OpenGLEnvironment*>(glwCreateEnvironment()));
        ASSERT_TRUE(env);
    }
    // gtest runs TearDown before it destroys the fixture, so the environment is still alive while
    // the base class shuts the wrapper down.
    std::unique_ptr<OpenGLEnvironment> env;
};

TEST_F(FormatTest, GLTablesOfTheHandledFormats) {
    const struct {
        RawPixelFormat format;
        GLint internal;
        GLenum external, type;
    } cases[] = {
        {PfR8, GL_R8, GL_RED, GL_UNSIGNED_BYTE},
        {PfR16, GL_R16, GL_RED, GL_UNSIGNED_SHORT},
        {PfR16F, GL_R16F, GL_RED, GL_HALF_FLOAT},
        {PfR32F, GL_R32F, GL_RED, GL_FLOAT},
        {PfRGB8, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {PfRGB16, GL_RGB16, GL_RGB, GL_UNSIGNED_SHORT},
        {PfRGB16F, GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
        {PfRGB32F, GL_RGB32F, GL_RGB, GL_FLOAT},
        {PfRGBA8, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {PfBGRA8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
        {PfRGBA16, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT},
        {PfRGBA16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {PfRGBA32F, GL_RGBA32F, GL_RGBA, GL_FLOAT},
    };
    // Opened before the loop so that the final check covers the lookups of the whole table: a
    // single fallback in one row would leave a line here.
    LogCapture capture;
    for (const auto& c : cases) {
        EXPECT_EQ(env->internalFormat(c.format), c.internal) << c.format;
        EXPECT_EQ(env->externalFormat(c.format), c.external) << c.format;
        EXPECT_EQ(env->dataType(c.format), c.type) << c.format;
        // Half-float formats are read back as themselves only with HalfFloatPixelBit. Otherwise
        // adding 0x100 to the identifier gives the 32-bit float format with the same channels, so
        // PfRGBA16F becomes PfRGBA32F. The other formats come back unchanged.
        EXPECT_EQ(env->readbackFormat(c.format),
                  c.format == PfR16F || c.format == PfRGB16F || c.format == PfRGBA16F
                      ? (env->hasCap(Renderer::HalfFloatPixelBit)
                             ? c.format
                             : static_cast<RawPixelFormat>(c.format + 0x100))
                      : c.format);
    }
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(FormatTest, UnhandledFormatsFallBackAndSayWhy) {
    LogCapture capture;
    // Luminance has a data format and type but no internal format.
    EXPECT_EQ(env->internalFormat(PfL16), 4);
    // The count is taken here and again after the next two lookups. It stays at 1, which proves
    // that the external format and the data type of PfL16 come from the tables and not from a
    // silent or logged fallback.
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR,
                                 "Falling back to GL_RGBA/unknown internal bit depth for "
                                 "unhandled pixel format: "));
    // The identifier is printed in decimal: 528641 is 0x81101.
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR, "(internal identifier: 528641)!"));
    EXPECT_EQ(env->externalFormat(PfL16), static_cast<GLenum>(GL_LUMINANCE));
    EXPECT_EQ(env->dataType(PfL16), static_cast<GLenum>(GL_UNSIGNED_SHORT));
    EXPECT_EQ(capture.lines.size(), 1u);

    EXPECT_EQ(env->externalFormat(PfA8), static_cast<GLenum>(GL_RGBA));
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR, "Falling back to GL_RGBA for unhandled"));
    // The cast makes a value that the data type lookup does not handle, so the byte type is
    // returned along with an error.
    EXPECT_EQ(env->dataType(static_cast<RawPixelFormat>(0x7C301)),
              static_cast<GLenum>(GL_UNSIGNED_BYTE));
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR,
                                 "Falling back to GL_UNSIGNED_BYTE data type for unhandled pixel "
                                 "pixel format"));

    // BGRA has GL tables, but no texture is made of it.
    EXPECT_FALSE(env->supportsPixelFormat(PfBGRA8));
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR,
                                 "Request GPU support for unknown/unsupported pixel format: "));

    // Readback has no substitute format: an unhandled one is logged and handed back as it came.
    EXPECT_EQ(env->readbackFormat(PfL8), PfL8);
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR,
                                 "Request readback format for not handled pixel format: "));
}

TEST_F(FormatTest, TransferFormatsFollowTheHalfFloatAndAccelerationBits) {
    // setCaps replaces the whole word, so the detected one is kept and put back at the end.
    const uint32_t detected = env->caps();
    // With acceleration, uploadFormat answers with its second argument. Lacking the half-float
    // bit, a 16F format is widened to 32F, while an integer format such as PfRGB16 passes through.
    env->setCaps(Renderer::HwAccelerated);
    EXPECT_EQ(env->readbackFormat(PfRGBA16F), PfRGBA32F);
    EXPECT_EQ(env->readbackFormat(PfR16F), PfR32F);
    EXPECT_EQ(env->uploadFormat(PfRGBA8, PfRGBA16F), PfRGBA32F);
    EXPECT_EQ(env->uploadFormat(PfRGBA8, PfRGB16), PfRGB16);

    env->setCaps(Renderer::HwAccelerated | Renderer::HalfFloatPixelBit);
    EXPECT_EQ(env->readbackFormat(PfRGBA16F), PfRGBA16F);
    EXPECT_EQ(env->uploadFormat(PfRGBA8, PfRGB16F), PfRGB16F);
    {
        LogCapture capture;
        // An unhandled second argument makes the accelerated path fall back to the first one. It
        // logs both an error naming the format and a failed assertion.
        EXPECT_EQ(env->uploadFormat(PfRGBA8, PfL8), PfRGBA8);
        EXPECT_TRUE(loggedContaining(capture, debug::ERROR,
                                     "Request upload format for not handled pixel format: L8"));
        EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "\"false\""));
    }

    // Without acceleration the data is converted to the texture's format first.
    env->setCaps(0);
    // With no capability bits the first argument is the answer, whatever the second one is. That
    // is why PfL8, which logged twice above, leaves this capture empty.
    LogCapture capture;
    EXPECT_EQ(env->uploadFormat(PfRGBA16, PfRGBA16F), PfRGBA16);
    EXPECT_EQ(env->uploadFormat(PfRGBA8, PfL8), PfRGBA8);
    EXPECT_TRUE(capture.lines.empty());
    env->setCaps(detected);
}

TEST_F(FormatTest, SupportFollowsTheTextureCapabilities) {
    // Support for the 16F formats also depends on this flag, so it is forced on to make the table
    // hold whatever the driver offers.
    GlewFlag half(__GLEW_ARB_half_float_pixel, true);
    const uint32_t red = Renderer::TextureRedFormat, integer = Renderer::TextureIntegerFormat,
                   floats = Renderer::TextureFloatFormat;
    // The needs field holds the texture capability bits that must all be present; 0 means the
    // format is supported without any of the three.
    const struct {
        RawPixelFormat format;
        uint32_t needs;
    } cases[] = {
        {PfRGB8, 0},        {PfRGBA8, 0},           {PfR8, red},        {PfR16, red | integer},
        {PfRGB16, integer}, {PfRGBA16, integer},    {PfR16F, red},      {PfRGB16F, 0},
        {PfRGBA16F, 0},     {PfR32F, red | floats}, {PfRGB32F, floats}, {PfRGBA32F, floats},
    };
    const uint32_t all = red | integer | floats;
    for (const auto& c : cases) {
        env->setTextureCaps(all);
        EXPECT_TRUE(env->supportsPixelFormat(c.format)) << c.format;
        // Clears one bit at a time and expects support to vanish exactly when that bit is needed.
        // PfR16 needs red and integer, so it fails without either of them but survives the loss of
        // the float bit.
        for (uint32_t bit : {red, integer, floats}) {
            env->setTextureCaps(all & ~bit);
            EXPECT_EQ(env->supportsPixelFormat(c.format), (c.needs & bit) == 0) << c.format;
        }
    }
    // Overrides the outer guard, which had set the flag to true. Destruction runs in reverse
    // order, so this one restores true first and the outer one then restores the driver's value.
    GlewFlag noHalf(__GLEW_ARB_half_float_pixel, false);
    env->setTextureCaps(all);
    EXPECT_FALSE(env->supportsPixelFormat(PfRGBA16F));
    EXPECT_FALSE(env->supportsPixelFormat(PfR16F));
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
