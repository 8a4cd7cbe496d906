/*
 * Compares the state cached by the GL wrapper with what GL itself reports. The setters return true
 * when a call goes through to GL, and false when the cached value already matches or the call is
 * refused. The tests check this by querying GL directly, or by changing GL directly so that a
 * skipped call leaves a visible difference. They also cover the cache kept per context handle, the
 * attribute stack, the behaviour without a context and the error texts.
 */
#include "GLTestSupport.h"

namespace lumo {
namespace gpu {
namespace {

// Binding queries answer for the active unit, so it is selected first. This bypasses the wrapper,
// which is why the tests go back to unit 0 before they use the wrapper again.
GLint textureOn(int unit, GLenum binding) {
    glActiveTextureARB(GL_TEXTURE0 + unit);
    return glInteger(binding);
}

bool enabledOn(int unit, GLenum cap) {
    glActiveTextureARB(GL_TEXTURE0 + unit);
    return glIsEnabled(cap) == GL_TRUE;
}

TEST_F(GlwTest, DrawFramebufferBindMovesTheCachedReadBindingToo) {
    GLuint fbo[2] = {0, 0};
    glGenFramebuffersEXT(2, fbo);
    EXPECT_TRUE(glwBindFramebuffer(fbo[0], FBO_Bind_Read));
    // Binding for drawing moves GL's read binding as well...
    EXPECT_TRUE(glwBindFramebuffer(fbo[1], FBO_Bind_Draw));
    EXPECT_EQ(glInteger(GL_READ_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(fbo[1]));
    // ...so asking for the first one on the read point again must reach GL.
    EXPECT_TRUE(glwBindFramebuffer(fbo[0], FBO_Bind_Read));
    EXPECT_EQ(glInteger(GL_READ_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(fbo[0]));
    EXPECT_EQ(glInteger(GL_DRAW_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(fbo[1]));
    // The read bind just before did not disturb the draw binding, so this request matches the
    // cache and is skipped.
    EXPECT_FALSE(glwBindFramebuffer(fbo[1], FBO_Bind_Draw));

    LogCapture capture;
    EXPECT_FALSE(glwBindFramebuffer(fbo[0], 2));
    EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "Invalid FBO bind type!"));

    // Binding 0 for drawing also clears the read point, which still held the first framebuffer.
    glwBindFramebuffer(0, FBO_Bind_Draw);
    EXPECT_EQ(glInteger(GL_READ_FRAMEBUFFER_BINDING_EXT), 0);
    glDeleteFramebuffersEXT(2, fbo);
}

TEST_F(GlwTest, TextureBindingsFollowTheTargetRules) {
    // The names 5 and 7 were not generated; compatibility GL creates a texture object when an
    // unused name is first bound.
    EXPECT_TRUE(glwBindTexture(0, GL_TEXTURE_2D, 5));
    EXPECT_EQ(textureOn(0, GL_TEXTURE_BINDING_2D), 5);
    EXPECT_TRUE(enabledOn(0, GL_TEXTURE_2D));
    glActiveTextureARB(GL_TEXTURE0);
    EXPECT_FALSE(glwBindTexture(0, GL_TEXTURE_2D, 5));
    // Nothing was bound on unit 3, so there is nothing to undo.
    EXPECT_FALSE(glwUnbindTexture(3));

    // Switching the target of unit 0 unbinds and disables the old one.
    EXPECT_TRUE(glwBindTexture(0, GL_TEXTURE_RECTANGLE_ARB, 7));
    EXPECT_EQ(textureOn(0, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(enabledOn(0, GL_TEXTURE_2D));
    EXPECT_EQ(textureOn(0, GL_TEXTURE_BINDING_RECTANGLE_ARB), 7);
    EXPECT_TRUE(enabledOn(0, GL_TEXTURE_RECTANGLE_ARB));

    // On other units only the bindings change.
    glActiveTextureARB(GL_TEXTURE0);
    EXPECT_TRUE(glwBindTexture(2, GL_TEXTURE_2D, 5));
    EXPECT_TRUE(glwBindTexture(2, GL_TEXTURE_RECTANGLE_ARB, 7));
    EXPECT_EQ(textureOn(2, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(textureOn(2, GL_TEXTURE_BINDING_RECTANGLE_ARB), 7);
    EXPECT_FALSE(enabledOn(2, GL_TEXTURE_RECTANGLE_ARB));
    EXPECT_FALSE(enabledOn(2, GL_TEXTURE_2D));

    glActiveTextureARB(GL_TEXTURE0);
    glwResetState();
    LogCapture capture;
    // Unit 16 lies just past the last one and -1 before the first. Both fail the same bounds
    // check, hence two lines.
    EXPECT_FALSE(glwBindTexture(16, GL_TEXTURE_2D, 1));
    EXPECT_FALSE(glwUnbindTexture(-1));
    EXPECT_EQ(countContaining(capture, "\"unit < kMaxTexUnits\""), 2);
}

TEST_F(GlwTest, UnbindingRestoresNameZeroAndDisablesUnitZero) {
    glwBindTexture(0, GL_TEXTURE_2D, 3);
    glwBindTexture(4, GL_TEXTURE_2D, 4);
    // The arguments are a first unit and a count, so this covers units 0 to 15.
    glwUnbindTextures(0, 16);
    EXPECT_EQ(textureOn(0, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(enabledOn(0, GL_TEXTURE_2D));
    EXPECT_EQ(textureOn(4, GL_TEXTURE_BINDING_2D), 0);
    glActiveTextureARB(GL_TEXTURE0);
    // The cache already holds name 0 for this unit, so a second unbind does nothing.
    EXPECT_FALSE(glwUnbindTexture(0));
}

TEST_F(GlwTest, WithoutMultitexturingOnlyUnitZeroIsUnbound) {
    glwBindTexture(0, GL_TEXTURE_2D, 3);
    glwBindTexture(1, GL_TEXTURE_2D, 4);
    // A null entry point stands for a driver without multitexturing. It has to be restored before
    // the checks, because textureOn calls through it.
    PFNGLACTIVETEXTUREARBPROC saved = glActiveTextureARB;
    glActiveTextureARB = nullptr;
    // Units 1 to 15 cannot be selected now, and unit 0 is not in the range, so both textures stay
    // bound.
    glwUnbindTextures(1, 15);
    glActiveTextureARB = saved;
    EXPECT_EQ(textureOn(1, GL_TEXTURE_BINDING_2D), 4);
    EXPECT_EQ(textureOn(0, GL_TEXTURE_BINDING_2D), 3);

    // Without the entry point the wrapper cannot choose a unit and its calls act on the active
    // one, so unit 0 is selected beforehand.
    glActiveTextureARB(GL_TEXTURE0);
    glActiveTextureARB = nullptr;
    glwUnbindTextures(0, 16);
    glActiveTextureARB = saved;
    EXPECT_EQ(textureOn(0, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(textureOn(1, GL_TEXTURE_BINDING_2D), 4);
    glActiveTextureARB(GL_TEXTURE0);
}

TEST_F(GlwTest, RedundantSettingsDoNotReachGL) {
    // Changing GL behind the wrapper's back shows which calls it skips.
    EXPECT_TRUE(glwLineWidth(2.0f));
    glLineWidth(3.0f);
    // The cache says 2 while GL holds 3. The call is skipped, so GL still reports 3.
    EXPECT_FALSE(glwLineWidth(2.0f));
    EXPECT_EQ(glInteger(GL_LINE_WIDTH), 3);

    EXPECT_TRUE(glwClearColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FALSE(glwClearColor(0.25f, 0.5f, 0.75f, 1.0f));

    EXPECT_TRUE(glwScissor(1, 2, 3, 4));
    glScissor(0, 0, 8, 8);
    // Had this call reached GL, the box would be 3 wide again instead of 8.
    EXPECT_FALSE(glwScissor(1, 2, 3, 4));
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], 8);

    // The viewport always reaches GL.
    EXPECT_TRUE(glwViewport(0, 0, 4, 4));
    glViewport(0, 0, 8, 8);
    EXPECT_TRUE(glwViewport(0, 0, 4, 4));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 4);

    // Known values after a reset are skipped: no stipple, no scissor test.
    glwResetState();
    // Factor 0 means no stipple, which is the state a reset records.
    EXPECT_FALSE(glwLineStipple(0, 0));
    EXPECT_FALSE(glwEnableScissorTest(false));
    EXPECT_TRUE(glwLineStipple(2, 0xF0F0));
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    EXPECT_EQ(glInteger(GL_LINE_STIPPLE_PATTERN), 0xF0F0);
    // The pattern is the same but the factor drops from 2 to 0, which counts as a change and
    // switches stippling off.
    EXPECT_TRUE(glwLineStipple(0, 0xF0F0));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

TEST_F(GlwTest, BlendingFollowsTheRequestedFactors) {
    // Enabled directly so that the next call has something to switch off. One times the source
    // plus zero times the destination is a plain overwrite, so the wrapper disables blending for
    // it.
    glEnable(GL_BLEND);
    EXPECT_TRUE(glwBlendFunc(GL_ONE, GL_ZERO));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glwBlendFunc(GL_ONE, GL_ZERO));

    EXPECT_TRUE(
        glwBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB_EXT), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_ALPHA_EXT), GL_ONE);

    // Without separate blending the alpha factors are dropped.
    const GLboolean saved = GLEW_EXT_blend_func_separate;
    __GLEW_EXT_blend_func_separate = GL_FALSE;
    // The alpha pair differs from the colour pair, yet GL reports the colour factors for alpha as
    // well.
    EXPECT_TRUE(glwBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE));
    __GLEW_EXT_blend_func_separate = saved;
    EXPECT_EQ(glInteger(GL_BLEND_SRC_ALPHA_EXT), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_ALPHA_EXT), GL_ONE_MINUS_SRC_ALPHA);

    EXPECT_TRUE(glwBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GlwTest, SettingTheSameContextKeepsItsCacheANewOneResets) {
    EXPECT_TRUE(glwEnableScissorTest(true));
    glwSetContext(contextHandle());
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glwEnableScissorTest(true));

    // The address serves only as a second handle. The real context stays current, so the reset
    // made for the new handle shows in it as a disabled scissor test.
    int otherHandle = 0;
    glwSetContext(&otherHandle);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    glwSetContext(contextHandle());
    // The first handle gets back its own cache, which still records the test as enabled, so the
    // call is skipped although the other handle's reset reached the same GL context.
    EXPECT_FALSE(glwEnableScissorTest(true));
}

TEST_F(GlwTest, AttributeStackRestoresGLAndTheCache) {
    glwBlendFunc(GL_ONE, GL_ZERO);
    // Saves GL's attributes and the wrapper's cache together; restoring only one would leave them
    // out of step.
    glwPushAttrib();
    glwBlendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glwPopAttrib();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The cache is back to the pushed state, so the same call is skipped.
    EXPECT_FALSE(glwBlendFunc(GL_ONE, GL_ZERO));

    LogCapture capture;
    for (int i = 0; i < 14; ++i) {
        glwPushAttrib();
    }
    EXPECT_EQ(countContaining(capture, "stack.size() < 15"), 0);
    // The fifteenth push trips the depth assertion but is still stored, as the fifteen clean pops
    // below show. Only the sixteenth pop finds the stack empty.
    glwPushAttrib();
    EXPECT_EQ(countContaining(capture, "stack.size() < 15"), 1);
    for (int i = 0; i < 15; ++i) {
        glwPopAttrib();
    }
    EXPECT_EQ(countContaining(capture, "!stack.empty()"), 0);
    glwPopAttrib();
    EXPECT_EQ(countContaining(capture, "!stack.empty()"), 1);
    // Reads and clears an error flag that the unbalanced pop may have left in GL.
    glGetError();
}

TEST_F(GlwTest, WithoutContextCallsAreRefusedUntilANewMapStarts) {
    glwShutdown();
    LogCapture capture;
    EXPECT_FALSE(glwBindTexture(0, GL_TEXTURE_2D, 5));
    EXPECT_FALSE(glwEnableScissorTest(true));
    EXPECT_EQ(countContaining(capture, "Invalid/null glw context!"), 2);
    // Queried directly, since the wrapper refuses to work here; both values show that the refused
    // calls did not touch GL.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    glwSetContext(contextHandle());
    EXPECT_TRUE(glwBindTexture(0, GL_TEXTURE_2D, 5));
    glwUnbindTexture(0);
}

// Needs no context, as it only maps codes to text. The number is printed in decimal, so 0x0500
// gives 1280. Codes 0x0503 and 0x0504 have no name of their own here, and neither does 0.
TEST(GlwErrorString, NamesTheKnownCodes) {
    const struct {
        GLenum code;
        const char* text;
    } cases[] = {
        {0x0500, "GL error: Invalid enum (1280)"},
        {0x0501, "GL error: Invalid value (1281)"},
        {0x0502, "GL error: Invalid operation (1282)"},
        {0x0503, "GL error: UNKNOWN (1283)"},
        {0x0504, "GL error: UNKNOWN (1284)"},
        {0x0505, "GL error: Out of memory (1285)"},
        {0x0506, "GL error: Invalid framebuffer operation (1286)"},
        {0, "GL error: UNKNOWN (0)"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(glwErrorString(c.code), c.text);
    }
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
