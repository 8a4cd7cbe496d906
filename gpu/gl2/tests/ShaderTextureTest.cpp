#include "GLTestSupport.h"
#include "gpu/gl2/DrawerGL.h"
#include "gpu/gl2/ShaderGL.h"
#include "gpu/tests/FakeTextures.h"

namespace lumo {
namespace gpu {
namespace {

using String = text::FastString<char>;

void bindOnUnit(int id, int unit) { glwBindTexture(unit, GL_TEXTURE_2D, static_cast<GLuint>(id)); }

GLint samplerUnit(const ShaderGL& shader, const char* name) {
    GLint unit = -1;
    glGetUniformivARB(shader.program(), glGetUniformLocationARB(shader.program(), name), &unit);
    return unit;
}

class ShaderTextureTest : public GlwTest {
protected:
    void TearDown() override {
        if (_context) {
            ShaderGL::clearCache();
        }
        GlwTest::TearDown();
    }
    util::SharedPtr<ShaderGL> samplers(int count) {
        const std::string n = std::to_string(count);
        return ShaderGL::compileAndLink(
            {"#version 110\nuniform sampler2D a;\nuniform sampler2D b;\nuniform sampler2D s[" + n +
             "];\nvoid main() {\n  vec4 c = texture2D(a, vec2(0.0)) + texture2D(b, vec2(0.0));\n"
             "  for (int i = 0; i < " + n + "; ++i) c += texture2D(s[i], vec2(0.0));\n"
             "  gl_FragColor = c;\n}\n"},
            {"void main() { gl_Position = ftransform(); }\n"}, String("samplers"));
    }
    FakeTextures textures{math::Vec2i(4, 4), &bindOnUnit};
};

TEST_F(ShaderTextureTest, SamplersTakeUnitsInTheOrderTheyAreSet) {
    util::SharedPtr<ShaderGL> shader = samplers(2);
    ASSERT_TRUE(shader);
    GLuint names[3];
    glGenTextures(3, names);
    const int a = shader->uniformIndex(String("a")), b = shader->uniformIndex(String("b"));
    shader->setTexture(b, textures.make(static_cast<int>(names[0])));
    shader->setTexture(a, textures.make(static_cast<int>(names[1])));
    EXPECT_EQ(samplerUnit(*shader, "b"), 0);
    EXPECT_EQ(samplerUnit(*shader, "a"), 1);

    // A sampler keeps its unit when its texture changes; the same texture again changes nothing.
    util::SharedPtr<Texture> third = textures.make(static_cast<int>(names[2]));
    shader->setTexture(b, third);
    glUseProgramObjectARB(shader->program());
    glUniform1iARB(glGetUniformLocationARB(shader->program(), "b"), 7);
    shader->setTexture(b, third);
    EXPECT_EQ(samplerUnit(*shader, "b"), 7);
    glUniform1iARB(glGetUniformLocationARB(shader->program(), "b"), 0);
    glUseProgramObjectARB(0);
    glwResetState();

    FakeTextures::binds().clear();
    shader->bind();
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(shader->program()));
    EXPECT_EQ(FakeTextures::binds(),
              (std::vector<std::pair<int, int>>{{int(names[2]), 0}, {int(names[1]), 1}}));
    glActiveTextureARB(GL_TEXTURE1);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(names[1]));
    glActiveTextureARB(GL_TEXTURE0);
    ShaderGL::unbind();
    glwUnbindTextures(0, kMaxTexUnits);
    glDeleteTextures(3, names);
}

TEST_F(ShaderTextureTest, ArrayElementsTakeOneUnitEachAndTheSeventeenthNone) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    if (units < 19) {
        GTEST_SKIP() << "the GL offers " << units << " sampler units";
    }
    util::SharedPtr<ShaderGL> shader = samplers(17);
    ASSERT_TRUE(shader);
    const int first = shader->uniformIndex(String("s"));
    for (int e = 0; e < 17; ++e) {
        shader->setTexture(first + e, textures.make(100 + e));
    }
    EXPECT_EQ(samplerUnit(*shader, "s[0]"), 0);
    EXPECT_EQ(samplerUnit(*shader, "s[15]"), 15);
    EXPECT_EQ(samplerUnit(*shader, "s[16]"), 0);  // never given a unit
    FakeTextures::binds().clear();
    shader->bindTextures();
    EXPECT_EQ(FakeTextures::binds().size(), 16u);
    glwUnbindTextures(0, kMaxTexUnits);
}

TEST_F(ShaderTextureTest, DrawerBindsTheStateTextureOnUnitZeroWithoutAShader) {
    GLuint name = 0;
    glGenTextures(1, &name);
    DrawerGL drawer;
    drawer.beginDraw();
    FakeTextures::binds().clear();
    const float points[12] = {0};
    const float coords[8] = {0};
    drawer.drawTex2D(Quads, 4, points, coords, nullptr,
                     DrawState(textures.make(static_cast<int>(name))));
    EXPECT_EQ(FakeTextures::binds(), (std::vector<std::pair<int, int>>{{int(name), 0}}));
    // The default state afterwards leaves nothing bound.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    LogCapture capture;
    drawer.drawTex2D(Quads, 4, points, coords, nullptr, DrawState(textures.make(0)));
    EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "dynamic_ptr_cast<TextureGL>"));
    drawer.endDraw();
    glDeleteTextures(1, &name);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
