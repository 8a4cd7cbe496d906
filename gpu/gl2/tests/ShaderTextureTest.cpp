/*
 * Covers textures on their way into shaders and drawers: which texture unit a sampler gets, what
 * is bound when a shader or a quad is used, and how pixel coordinates become texture coordinates.
 * The sampler tests build a program with a chosen number of samplers, hand it textures by uniform
 * index and compare the unit stored in the program with the texture bound there. One drawer test
 * renders real pixels, while the coordinate test uses a recording drawer and inspects the calls it
 * collected.
 */
#include "GLTestSupport.h"
#include "RendererGLFixture.h"
#include "gpu/gl2/DrawerGL.h"
#include "gpu/gl2/ShaderGL.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/tests/RecordingDrawer.h"

namespace lumo {
namespace gpu {
namespace {

using String = text::FastString<char>;

// Reads the unit from the program object, which need not be current. The result stays -1 if GL
// rejects the query, so it cannot be mistaken for unit 0.
GLint samplerUnit(const ShaderGL& shader, const char* name) {
    GLint unit = -1;
    glGetUniformivARB(shader.program(), glGetUniformLocationARB(shader.program(), name), &unit);
    return unit;
}

// GL reports the binding of the active unit only, so the unit is switched for the query. Unit 0 is
// made active again afterwards, whatever was active before.
GLint boundOn(int unit) {
    glActiveTextureARB(GL_TEXTURE0 + unit);
    const GLint name = glInteger(GL_TEXTURE_BINDING_2D);
    glActiveTextureARB(GL_TEXTURE0);
    return name;
}

// Textures of the OpenGL renderer handed to shaders and drawers.
class TexturedTest : public RendererGLTest {
protected:
    void releaseGLObjects() override {
        shader = util::SharedPtr<ShaderGL>();
        textures.clear();
        ShaderGL::clearCache();
    }

    // The vector keeps its own reference, so a texture outlives a caller that passes the returned
    // pointer on as a temporary. Its position in the vector is the order of creation, which the
    // array test uses to find the texture of element 15.
    util::SharedPtr<Texture> texture(int width = 4, int height = 4) {
        textures.push_back(_gl->createTexture(math::Vec2i(width, height), imaging::PfRGBA8,
                                              imaging::DrawParameters()));
        return textures.back();
    }
    static GLint nameOf(const util::SharedPtr<Texture>& t) {
        return static_cast<GLint>(t.dynamic_cast_to<TextureGL>()->id());
    }

    // Builds a program with count + 2 samplers: a, b and the array s. All of them are sampled and
    // added to the colour so that the compiler keeps them active.
    void makeSamplers(int count) {
        const std::string n = std::to_string(count);
        shader = ShaderGL::compileAndLink(
            {"#version 110\nuniform sampler2D a;\nuniform sampler2D b;\nuniform sampler2D s[" + n +
             "];\nvoid main() {\n  vec4 c = texture2D(a, vec2(0.0)) + texture2D(b, vec2(0.0));\n"
             "  for (int i = 0; i < " +
             n +
             "; ++i) c += texture2D(s[i], vec2(0.0));\n"
             "  gl_FragColor = c;\n}\n"},
            {"void main() { gl_Position = ftransform(); }\n"}, String("samplers"));
        ASSERT_TRUE(shader);
    }

    util::SharedPtr<ShaderGL> shader;
    std::vector<util::SharedPtr<Texture>> textures;
};

// Units are handed out on first use and not by declaration: b is set first and gets unit 0, then a
// gets unit 1, although a is declared before b.
TEST_F(TexturedTest, SamplersTakeUnitsInTheOrderTheyAreSet) {
    makeSamplers(2);
    const int a = shader->uniformIndex(String("a")), b = shader->uniformIndex(String("b"));
    util::SharedPtr<Texture> first = texture(), second = texture(), third = texture();
    shader->setTexture(b, first);
    shader->setTexture(a, second);
    EXPECT_EQ(samplerUnit(*shader, "b"), 0);
    EXPECT_EQ(samplerUnit(*shader, "a"), 1);

    // A sampler keeps its unit when its texture changes; the same texture again
    // changes nothing (a value set behind the program's back stays).
    shader->setTexture(b, third);
    // The 7 is a marker: if setting the same texture again wrote the uniform, it would be replaced
    // by 0.
    glUseProgramObjectARB(shader->program());
    glUniform1iARB(glGetUniformLocationARB(shader->program(), "b"), 7);
    shader->setTexture(b, third);
    EXPECT_EQ(samplerUnit(*shader, "b"), 7);
    // Puts back the unit the shader still has on record for b, so that program and record agree
    // before bind().
    glUniform1iARB(glGetUniformLocationARB(shader->program(), "b"), 0);
    glUseProgramObjectARB(0);
    glwResetState();

    shader->bind();
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(shader->program()));
    EXPECT_EQ(boundOn(0), nameOf(third));
    EXPECT_EQ(boundOn(1), nameOf(second));
    ShaderGL::unbind();
    // bind() leaves textures on their units, and unbind() is followed by an explicit release of
    // them so that nothing stays bound after the test.
    glwUnbindTextures(0, kMaxTexUnits);
}

TEST_F(TexturedTest, ArrayElementsTakeOneUnitEachAndTheSeventeenthNone) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // The program declares 17 array samplers plus a and b, 19 in all, and might not link with
    // fewer units.
    if (units < 19) {
        GTEST_SKIP() << "the GL offers " << units << " sampler units";
    }
    makeSamplers(17);
    const int first = shader->uniformIndex(String("s"));
    // Elements 0 to 15 use up the sixteen units that are given out. The samplers a and b are never
    // set and take none, so s[0] starts at unit 0. Element 16 keeps the value 0 that GL gives
    // uniforms at linking.
    for (int e = 0; e < 17; ++e) {
        shader->setTexture(first + e, texture());
    }
    EXPECT_EQ(samplerUnit(*shader, "s[0]"), 0);
    EXPECT_EQ(samplerUnit(*shader, "s[15]"), 15);
    EXPECT_EQ(samplerUnit(*shader, "s[16]"), 0);  // never given a unit
    shader->bindTextures();
    EXPECT_EQ(boundOn(15), nameOf(textures[15]));
    glwUnbindTextures(0, kMaxTexUnits);
}

// The texture is one solid opaque green, so filtering and orientation cannot affect the result.
// The background is cleared to black and the drawing colour is white, so green in the middle pixel
// can only have come from the texture.
TEST_F(TexturedTest, DrawerTexturesTheQuadAndUnbindsAfterwards) {
    util::SharedPtr<Texture> t = texture(2, 2);
    auto green = imaging::ImageData<uint8_t, 4>::create(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = green->pixel(x, y);
            p[0] = 0;
            p[1] = 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    t->upload(green);
    DrawerGL drawer;
    drawer.setViewport(math::Recti(0, 0, 16, 16));
    drawer.setOrtho(0, 16, 0, 16, -1, 1);
    drawer.beginDraw();
    drawer.clear(ColorRGBA(0, 0, 0, 1));
    drawer.drawTexture(math::GuiRect(0, 0, 16, 16), t, ColorRGBA(1, 1, 1, 1),
                       math::GuiRect(0, 0, 2, 2), BlendReplace);
    // Drawing must leave neither a bound texture nor enabled texturing behind, or later untextured
    // drawing would be tinted by it.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    Drawer::RGBAImage image(16, 16);
    drawer.readPixels(math::Recti(0, 0, 16, 16), image);
    drawer.endDraw();
    const uint8_t* p = image.pixel(8, 8);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Source rectangles are given in texels and divided by the allocated size: in a 64 by 32 texture,
// (16, 8) becomes (0.25, 0.25) and (48, 24) becomes (0.75, 0.75). The corners are recorded in the
// order min-min, min-max, max-max, max-min.
TEST_F(TexturedTest, HelperCoordinatesAreInUnitsOfTheAllocatedSize) {
    util::SharedPtr<Texture> t = texture(64, 32);
    // The expected numbers hold only if the allocated size equals the requested one, so that is
    // asserted first.
    ASSERT_EQ(t->texSize().x, 64);
    ASSERT_EQ(t->texSize().y, 32);
    RecordingDrawer d;
    const ColorRGBA red(1, 0, 0, 1);
    d.drawTexture(math::GuiRect(0, 0, 10, 10), t, red,
                  math::GuiRect(math::GuiVec2(16, 8), math::GuiVec2(48, 24)), BlendAlpha);
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].coords,
              (std::vector<float>{0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 0.25f}));
    EXPECT_EQ(d.calls[0].state.texture().get(), t.get());

    const ColorRGBA corners[4];
    // With one colour for each corner, the state's own colour is white and so does not change
    // them.
    d.drawTextureQuad(Drawer::Quad(), t, corners,
                      math::GuiRect(math::GuiVec2(0, 0), math::GuiVec2(64, 32)), BlendAlpha);
    EXPECT_EQ(d.calls[1].coords, (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(d.calls[1].colorCount, 4u);
    EXPECT_EQ(d.calls[1].state.color(), ColorRGBA(1, 1, 1, 1));

    // Only x and y are divided: (32, 16, 9, 2) is recorded as (0.5, 0.5, 0, 2). The third
    // component is replaced by 0 and the fourth is passed through unchanged.
    d.drawPolygonTex4D(
        {math::GuiVec2(0, 0), math::GuiVec2(1, 0), math::GuiVec2(0, 1)}, t,
        {Drawer::Vec4d(32, 16, 9, 2), Drawer::Vec4d(64, 0, 9, 1), Drawer::Vec4d(0, 32, 9, 1)}, red,
        BlendAlpha, {});
    EXPECT_EQ(d.calls[2].what, "drawTex4D");
    EXPECT_EQ(d.calls[2].coords, (std::vector<float>{0.5f, 0.5f, 0, 2, 1, 0, 0, 1, 0, 1, 0, 1}));
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
