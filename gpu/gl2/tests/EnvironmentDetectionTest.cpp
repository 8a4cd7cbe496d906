/*
 * Checks what an environment reports about its driver and which GL state its probes leave behind.
 * Some tests create the environment for the real context; others use ScriptedEnvironment with a
 * chosen major version, vendor and extension string, so that rules for other drivers can be tried
 * on this one. Detection has to run before capabilities are asked for, since an undetected
 * environment claims none. Log captures are opened just before the step under test, so that
 * earlier messages cannot satisfy a check.
 */
#include <memory>

#include "EnvironmentTestSupport.h"

namespace lumo {
namespace gpu {
namespace {

// Sets one bit for each entry of the system table: a count of 4 would give 16 - 1 = 15. The shift
// needs a count below 32.
constexpr uint32_t kAllSystemBits = (1u << Renderer::kSystemInfoBitCount) - 1;

TEST_F(GlwTest, DetectsTheSoftwareRendererAndRestoresBindings) {
    // Before detection nothing is claimed.
    const OpenGLEnvironment undetected(4, 5);
    EXPECT_EQ(undetected.caps(), 0u);
    EXPECT_EQ(undetected.textureCaps(), 0u);

    LogCapture capture;
    std::unique_ptr<GLEnvironment> env(glwCreateEnvironment());
    ASSERT_TRUE(env);
    EXPECT_FALSE(env->isOpenGLES());
    EXPECT_GE(env->majorVersion(), 2);
    EXPECT_GT(env->maxTextureSize(), 0);

    // The word holds detected bits only, never bits outside the table.
    EXPECT_EQ(env->caps() & ~kAllSystemBits, 0u);
    // The bits detectSystemInfo grants without asking the driver, so they must be present on
    // whatever machine runs the test.
    const uint32_t always = Renderer::MultipleOpenGLWindowsDefect | Renderer::UnpackSubImageBit |
                            Renderer::PackSubImageBit | Renderer::FragmentShaderHighpSupport;
    EXPECT_EQ(env->caps() & always, always);
    EXPECT_TRUE(env->hasCap(Renderer::FrameBufferObjectBit | Renderer::OffscreenRenderSupport));
    EXPECT_FALSE(env->hasCap(Renderer::FBOReadback | Renderer::ProxyTextureDefect |
                             Renderer::NeedsInitialisedTextures | Renderer::ReadPixelsDefect));
    EXPECT_TRUE(env->hasTextureCap(Renderer::TextureFloatFormat));
    EXPECT_TRUE(env->hasTextureCap(Renderer::TextureIntegerFormat));
    // The render-target bits depend on attaching a texture to a framebuffer, so they say more than
    // the format bits above, which concern storage.
    EXPECT_TRUE(env->hasTextureCap(Renderer::RGBA16F_RenderTarget));
    EXPECT_TRUE(env->hasTextureCap(Renderer::RGBA32F_RenderTarget));
    EXPECT_EQ(env->textureCaps() & ~((1u << Renderer::kTextureCapabilityBitCount) - 1), 0u);
    EXPECT_TRUE(loggedContaining(capture, debug::TRACE, "Detecting caps for OpenGL "));

    // Detection binds textures and framebuffers of its own; zero bindings and no pending error
    // show that the probes cleaned up after themselves.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // No meminfo extension on this driver: no figures.
    auto* gl = static_cast<OpenGLEnvironment*>(env.get());
    gl->updateMemoryInfo();
    int64_t freeBytes = -1, largest = -1;
    // The return value tells whether the figures mean anything. With two valid pointers both
    // outputs are written either way, so they cannot serve as that sign.
    EXPECT_EQ(gl->getMemoryInfo(&freeBytes, &largest), env->hasExtension("GL_ATI_meminfo"));
}

TEST_F(GlwTest, EnvironmentNeedsLoadedEntryPoints) {
    // Entry points are loaded per context, so without a current one loading must fail, and
    // creation must then return null instead of an environment that would call unloaded functions.
    _context->release();
    EXPECT_NE(glwInitExtensions(), 0);
    EXPECT_FALSE(glwExtensionsLoaded());
    LogCapture capture;
    EXPECT_EQ(glwCreateEnvironment(), nullptr);
    EXPECT_TRUE(loggedContaining(capture, debug::ERROR, "Cannot detect GL capabilities"));

    // Also puts the context back for the teardown. Success from here on shows that the earlier
    // failure is not remembered.
    ASSERT_TRUE(_context->makeCurrent());
    EXPECT_EQ(glwInitExtensions(), 0);
    std::unique_ptr<GLEnvironment> env(glwCreateEnvironment());
    EXPECT_TRUE(env);
}

TEST_F(GlwTest, VendorIsTheLastMatchingWholeWord) {
    // The cases fix the matching rule: "intel" matches regardless of case, "GenuineIntel" does not
    // because the name is only part of a word, and of two known names the later wins, so "ATI
    // Mesa" is Mesa and "Mesa ATI" is ATI.
    const struct {
        const char* vendor;
        int32_t id;
    } cases[] = {
        {"NVIDIA Corporation", GLEnvironment::VendorNvidia},
        {"Mesa project", GLEnvironment::VendorMesa},
        {"Tungsten Graphics, Inc", GLEnvironment::VendorUnknown},
        {"ATI Mesa", GLEnvironment::VendorMesa},
        {"Mesa ATI", GLEnvironment::VendorATI},
        {"intel", GLEnvironment::VendorIntel},
        {"GenuineIntel", GLEnvironment::VendorUnknown},
        {"AMD", GLEnvironment::VendorUnknown},
        {"Chromium", GLEnvironment::VendorChromium},
        {"", GLEnvironment::VendorUnknown},
    };
    // The real extension list is kept so that the vendor string is the one input that changes
    // between cases.
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    for (const auto& c : cases) {
        ScriptedEnvironment env(4, c.vendor, extensions);
        LogCapture capture;
        env.detectCaps();
        EXPECT_EQ(env.vendorId(), c.id) << c.vendor;
        // The closing bracket is part of the search text; without it, id 1 would also be found in
        // a message with id 12.
        EXPECT_TRUE(
            loggedContaining(capture, debug::TRACE, "(internal id: " + std::to_string(c.id) + ")."))
            << c.vendor;
    }
}

TEST_F(GlwTest, ExtensionSetKeepsEmptyNamesAndExactSpelling) {
    // Splitting at single spaces yields an empty name between the two adjacent spaces. The
    // trailing space can add only another empty name, which a set merges, so the size is 3: two
    // extensions and the empty name.
    ScriptedEnvironment env(4, "Mesa", "GL_ARB_texture_rg  GL_EXT_x ");
    env.detectCaps();
    EXPECT_TRUE(env.hasExtension("GL_ARB_texture_rg"));
    EXPECT_TRUE(env.hasExtension(""));
    EXPECT_FALSE(env.hasExtension("ARB_texture_rg"));
    EXPECT_FALSE(env.hasExtension("gl_ext_x"));
    EXPECT_EQ(env.extensions().size(), 3u);
    // The red capability follows the scripted list, since detectTextureCapabilities asks
    // hasExtension and not a GLEW flag.
    EXPECT_TRUE(env.hasTextureCap(Renderer::TextureRedFormat));

    // Without the extension, supportsPixelFormat refuses the red formats, so the red render target
    // must be missing as well and the refusal appears in the log.
    ScriptedEnvironment withoutRed(4, "Mesa", "GL_EXT_x");
    LogCapture capture;
    withoutRed.detectCaps();
    EXPECT_FALSE(
        withoutRed.hasTextureCap(Renderer::TextureRedFormat | Renderer::Red8_RenderTarget));
    EXPECT_TRUE(loggedContaining(capture, debug::INFO, "Cannot create texture of format: "));
}

TEST_F(GlwTest, FloatFilteringAndNonPowerOfTwoRules) {
    // These two flags are held true for all cases, which leaves the major version, the vendor and
    // the shader extension as the inputs that decide.
    GlewFlag npot(__GLEW_ARB_texture_non_power_of_two, true);
    GlewFlag half(__GLEW_ARB_half_float_pixel, true);
    GlewFlag shader4(__GLEW_EXT_gpu_shader4, true);
    const uint32_t both = Renderer::TextureFloatFilteringBit | Renderer::NonPowerOfTwoTextures;
    // Intel 2.x gets filtering through the half-float exception but no arbitrary sizes; NVIDIA 2.x
    // gets both through the shader extension; ATI without it gets neither; Mesa 2.x gets neither
    // even with it; any vendor at version 3 gets both.
    const struct {
        int32_t major;
        const char* vendor;
        bool gpuShader4;
        uint32_t bits;
    } cases[] = {
        {2, "Intel", true, Renderer::TextureFloatFilteringBit},
        {2, "NVIDIA Corporation", true, both},
        {2, "ATI Technologies", false, 0},
        {2, "Mesa", true, 0},
        {3, "Mesa", false, both},
    };
    for (const auto& c : cases) {
        GlewFlag flag(__GLEW_EXT_gpu_shader4, c.gpuShader4);
        // An empty extension list does no harm here, because the rules under test read GLEW flags
        // and not the list.
        ScriptedEnvironment env(c.major, c.vendor, "");
        env.detectCaps();
        // The mask restricts the comparison to the two bits under test, as the others vary with
        // the real driver.
        EXPECT_EQ(env.caps() & both, c.bits) << c.vendor << " " << c.major;
    }
}

TEST_F(GlwTest, FormatProbesRunOnceAndAreCached) {
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ScriptedEnvironment env(4, "Mesa", extensions);
    env.detectCaps();
    // Detection already probes some formats, so the later count is compared with this number and
    // not with zero.
    const int probes = env.renderProbes;
    EXPECT_GT(probes, 0);
    LogCapture capture;
    EXPECT_TRUE(env.isFormatRenderable(imaging::PfRGBA16F));
    EXPECT_TRUE(env.isFormatRenderable(imaging::PfRGBA8));
    EXPECT_TRUE(env.isFormatRenderable(imaging::PfRGBA8));
    // Three queries may cost one probe: PfRGBA16F was settled during detection for its
    // render-target bit, the first PfRGBA8 query probes, and the second is answered from the
    // cache.
    EXPECT_EQ(env.renderProbes, probes + 1);
    EXPECT_TRUE(env.isFormatSupported(imaging::PfRGBA16F));
    // Cached answers are silent; a repeated probe or a refused format could leave a message here.
    EXPECT_TRUE(capture.lines.empty());

    // A format excluded by the capability words is never probed.
    EXPECT_FALSE(env.isFormatRenderable(imaging::PfBGRA8));
    EXPECT_FALSE(env.isFormatSupported(imaging::PfBGRA8));
}

TEST_F(GlwTest, IncompleteFramebufferIsLoggedAndRefused) {
    std::unique_ptr<GLEnvironment> env(glwCreateEnvironment());
    ASSERT_TRUE(env);
    // A texture object without storage.
    const GLuint texture = env->genTexture();
    // glGenTextures merely reserves a name; the first bind creates the object. Without this bind
    // and unbind, the attachment would fail for a different reason than missing storage.
    glwBindTexture(0, GL_TEXTURE_2D, texture);
    glwBindTexture(0, GL_TEXTURE_2D, 0);
    const GLuint framebuffer = env->genFramebuffer();
    env->bindFramebuffer(FBO_Bind_Draw, framebuffer);
    LogCapture capture;
    // The last argument asks for the completeness check, which has to fail because the attached
    // texture has no image. The detach below passes false, as an empty framebuffer would not pass
    // either.
    EXPECT_FALSE(env->attachTexture(FBO_Bind_Draw, texture, GL_TEXTURE_2D, 0, true));
    EXPECT_TRUE(loggedContaining(capture, debug::DEBUG,
                                 "Check framebuffer status returned: "
                                 "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT."));
    // 7 is no valid bind type; the call must refuse it and log, although the texture and the
    // framebuffer themselves exist.
    EXPECT_FALSE(env->attachTexture(7, texture, GL_TEXTURE_2D, 0, true));
    EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "Invalid FBO bind type!"));
    // Undone in reverse order, detach, unbind, delete, so that neither object is still in use when
    // it is deleted.
    env->attachTexture(FBO_Bind_Draw, 0, GL_TEXTURE_2D, 0, false);
    env->bindFramebuffer(FBO_Bind_Draw, 0);
    env->deleteFramebuffer(framebuffer);
    env->deleteTexture(texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlwTest, SetupTextureChoosesFiltersFromDrawParameters) {
    std::unique_ptr<GLEnvironment> env(glwCreateEnvironment());
    ASSERT_TRUE(env);
    using DP = imaging::DrawParameters;
    // GL knows no mipmap filters for magnification, so mag follows the third parameter alone and
    // the mipmap mode shows up just in min. The unknown mode 7 must give plain GL_NEAREST for min
    // and leave mag at GL_LINEAR.
    const struct {
        DP params;
        GLint min, mag;
    } cases[] = {
        {DP(DP::MM_OFF, DP::IM_LINEAR, DP::IM_LINEAR), GL_LINEAR, GL_LINEAR},
        {DP(DP::MM_OFF, DP::IM_NEAREST, DP::IM_NEAREST), GL_NEAREST, GL_NEAREST},
        {DP(DP::MM_LINEAR, DP::IM_LINEAR, DP::IM_NEAREST), GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST},
        {DP(DP::MM_LINEAR, DP::IM_NEAREST, DP::IM_LINEAR), GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {DP(DP::MM_NEAREST, DP::IM_LINEAR, DP::IM_NEAREST), GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {DP(DP::MM_NEAREST, DP::IM_NEAREST, DP::IM_NEAREST), GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {DP(7, DP::IM_LINEAR, DP::IM_LINEAR), GL_NEAREST, GL_LINEAR},
    };
    for (const auto& c : cases) {
        const GLuint texture = env->genTexture();
        ASSERT_TRUE(env->setupTexture(texture, GL_TEXTURE_2D, GL_CLAMP_TO_EDGE, imaging::PfRGBA8, 8,
                                      8, 0, nullptr, c.params, true));
        // setupTexture leaves nothing bound, so the test binds the texture itself:
        // glGetTexParameteriv reads from whatever is bound to the target.
        EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint min = 0, mag = 0, wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(mag, c.mag);
        // The GL default is GL_REPEAT, so this value can only come from the wrap argument having
        // been applied.
        EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        env->deleteTexture(texture);
    }
    // A texture GL refuses reports failure when asked to check.
    const GLuint texture = env->genTexture();
    // A negative width makes GL reject the image with an error, and the final true asks
    // setupTexture to turn that into a false result. The name still belongs to the caller, who
    // deletes it below.
    EXPECT_FALSE(env->setupTexture(texture, GL_TEXTURE_2D, GL_CLAMP_TO_EDGE, imaging::PfRGBA8, -1,
                                   8, 0, nullptr, DP(), true));
    env->deleteTexture(texture);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
