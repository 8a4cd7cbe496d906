/*
 * Draws through DrawerGL into a 16 by 16 surface and compares the pixels read back, or the GL
 * state left behind, with expected values. The fixture maps one unit to one pixel, opens a render
 * area and clears it to transparent black, so a test can draw at once. Teardown ends that area, so
 * a test that calls endDraw itself has to call beginDraw again before it finishes.
 */
#include <cmath>

#include "GLTestSupport.h"
#include "gpu/gl2/DrawerGL.h"
#include "gpu/gl2/ShaderGL.h"

namespace lumo {
namespace gpu {
namespace {

constexpr int kSize = 16;  // the headless pbuffer

struct Rgba {
    float r, g, b, a;
};

// Clamps first, since converting an out-of-range value to uint8_t would not saturate. Then rounds
// to nearest, halves upwards: 0.5 gives 127.5 and so 128.
uint8_t toByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

class DrawerGLTest : public GlwTest {
protected:
    void SetUp() override {
        GlwTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before any drawing call is made.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        drawer.setViewport(math::Recti(0, 0, kSize, kSize));
        // One unit per pixel, with y growing upwards as in GL, so rect(0, 0, kSize, 4) covers the
        // four lowest rows.
        drawer.setOrtho(0, kSize, 0, kSize, -1, 1);
        // Must follow setOrtho, which leaves the projection matrix selected; beginDraw switches to
        // the model-view matrix.
        drawer.beginDraw();
        drawer.clear(ColorRGBA(0, 0, 0, 0));
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there may be no context to issue GL calls
        // on.
        if (_context) {
            drawer.endDraw();
            // Comes before the base TearDown, while the context still exists, and keeps programs
            // compiled by one test from reaching the next.
            ShaderGL::clearCache();
        }
        GlwTest::TearDown();
    }

    // The corners go round the outline, from (x0, y0) by way of (x0, y1). Swapping two neighbours
    // would make the quad cross itself and leave pixels uncovered.
    Drawer::Quad rect(double x0, double y0, double x1, double y1) {
        return {math::GuiVec2(x0, y0), math::GuiVec2(x0, y1), math::GuiVec2(x1, y1),
                math::GuiVec2(x1, y0)};
    }
    Drawer::Quad everything() { return rect(0, 0, kSize, kSize); }

    const uint8_t* pixel(Drawer::RGBAImage& image, int x, int y) { return image.pixel(x, y); }

    void expectPixel(Drawer::RGBAImage& image, int x, int y, const Rgba& want) {
        const uint8_t* p = image.pixel(x, y);
        const uint8_t w[4] = {toByte(want.r), toByte(want.g), toByte(want.b), toByte(want.a)};
        for (int c = 0; c < 4; ++c) {
            // One step of tolerance, because a driver may store 0.5 as either 127 or 128.
            EXPECT_NEAR(p[c], w[c], 1) << "channel " << c << " at " << x << "," << y;
        }
    }

    // Constructed together with the fixture and therefore before SetUp runs, so its constructor
    // must not depend on the context prepared there.
    DrawerGL drawer;
};

TEST_F(DrawerGLTest, BlendModesMatchTheirFormulas) {
    // An opaque red target and a half-transparent source with three different factors (0.5, 1.0
    // and alpha) make most formulas give distinct results.
    const Rgba dst{1, 0, 0, 1};
    const Rgba src{0.5f, 0.5f, 1.0f, 0.5f};
    // An upper bound is enough, as none of the formulas below can go negative with these inputs.
    auto clamp = [](Rgba c) {
        auto f = [](float v) { return v > 1.0f ? 1.0f : v; };
        return Rgba{f(c.r), f(c.g), f(c.b), f(c.a)};
    };
    const float a = src.a;
    // Expected values follow from src and dst. BlendAlpha gives red 0.5 * 0.5 + 1 * 0.5 = 0.75 and
    // alpha 0.5 + 1 * 0.5 = 1, while BlendConstantAlpha weights alpha as well: 0.5 * 0.5 + 1 * 0.5
    // = 0.75. Mode 13 stands for a value without a formula of its own and is expected to replace
    // the target.
    const struct {
        int32_t mode;
        Rgba result;
    } cases[] = {
        {BlendDisabled, src},
        {BlendReplace, src},
        {13, src},
        {BlendConstantAlpha,
         {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
          src.a * a + dst.a * (1 - a)}},
        {BlendAlpha,
         {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
          src.a + dst.a * (1 - a)}},
        {BlendPremultipliedAlpha, clamp({src.r + dst.r * (1 - a), src.g + dst.g * (1 - a),
                                         src.b + dst.b * (1 - a), src.a + dst.a * (1 - a)})},
        {BlendAlphaInverseSrcColor,
         {src.r * a + dst.r * (1 - src.r), src.g * a + dst.g * (1 - src.g),
          src.b * a + dst.b * (1 - src.b), src.a + dst.a * (1 - a)}},
        {BlendMultiplyInverseSrcColor,
         {dst.r * (1 - src.r), dst.g * (1 - src.g), dst.b * (1 - src.b), dst.a}},
        {BlendAddConstantAlpha,
         clamp({src.r * a + dst.r, src.g * a + dst.g, src.b * a + dst.b, src.a + dst.a * (1 - a)})},
        {BlendInverseDstColor,
         {src.r * (1 - dst.r), src.g * (1 - dst.g), src.b * (1 - dst.b), src.a * (1 - dst.a)}},
        {BlendMultiply, {src.r * dst.r, src.g * dst.g, src.b * dst.b, src.a * dst.a}},
        {BlendScreen, clamp({src.r * (1 - dst.r) + dst.r, src.g * (1 - dst.g) + dst.g,
                             src.b * (1 - dst.b) + dst.b, src.a * (1 - dst.a) + dst.a})},
        {BlendAddAlpha,
         clamp({src.r * a + dst.r, src.g * a + dst.g, src.b * a + dst.b, src.a * a + dst.a})},
        {BlendAddSrcColor, clamp({src.r * src.r + dst.r, src.g * src.g + dst.g,
                                  src.b * src.b + dst.b, src.a * src.a + dst.a})},
    };
    Drawer::RGBAImage image(kSize, kSize);
    for (const auto& c : cases) {
        // Repainting the whole surface removes the previous case's result, so the order of the
        // cases does not matter.
        drawer.fillQuad(everything(), ColorRGBA(dst.r, dst.g, dst.b, dst.a), BlendReplace);
        drawer.fillQuad(rect(0, 0, 8, kSize), ColorRGBA(src.r, src.g, src.b, src.a), c.mode);
        drawer.readPixels(math::Recti(0, 0, kSize, kSize), image);
        SCOPED_TRACE(c.mode);
        expectPixel(image, 3, 5, c.result);
        // Column 12 lies outside the left half that was blended and must still hold the
        // background.
        expectPixel(image, 12, 5, dst);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

TEST_F(DrawerGLTest, EveryDrawEndsInTheDefaultState) {
    drawer.drawLine(math::GuiVec2(0, 0), math::GuiVec2(8, 8), ColorRGBA(1, 0, 0, 0.5f), BlendAlpha,
                    3.0, 0xF0F0, 2);
    // Line smoothing is the one setting here that outlives its draw; the quad drawn further down
    // is what turns it off.
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[0], 1.0f);
    EXPECT_EQ(color[1], 1.0f);
    EXPECT_EQ(color[3], 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));

    const ColorRGBA colors[4] = {ColorRGBA(1, 0, 0, 1), ColorRGBA(0, 1, 0, 1),
                                 ColorRGBA(0, 0, 1, 1), ColorRGBA(1, 1, 1, 1)};
    // A null texture with four corner colours uses the colour array without texturing, so this
    // draw has a client array to switch off again.
    drawer.drawTextureQuad(everything(), util::SharedPtr<Texture>(), colors,
                           math::GuiRect(0, 0, 1, 1), BlendReplace);
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DrawerGLTest, IndexedDrawsAndPerVertexColoursReachThePixels) {
    // Four x, y, z corners of the surface. The six indices form two triangles sharing the diagonal
    // from vertex 0 to vertex 2, so a wrong index leaves part of the surface black.
    const float points[] = {0, 0, 0, 0, kSize, 0, kSize, kSize, 0, kSize, 0, 0};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    const ColorRGBA green[4] = {ColorRGBA(0, 1, 0, 1), ColorRGBA(0, 1, 0, 1), ColorRGBA(0, 1, 0, 1),
                                ColorRGBA(0, 1, 0, 1)};
    drawer.drawIndexedTex2D(Triangles, 6, indices, 4, points, nullptr, green, DrawState());
    Drawer::RGBAImage image(kSize, kSize);
    drawer.readPixels(math::Recti(0, 0, kSize, kSize), image);
    // Samples coordinates 0, 5, 10 and 15 on both axes, which includes the corners and both
    // triangles.
    for (int y = 0; y < kSize; y += 5) {
        for (int x = 0; x < kSize; x += 5) {
            expectPixel(image, x, y, {0, 1, 0, 1});
        }
    }
}

TEST_F(DrawerGLTest, ReadPixelsKeepsGLRowOrderAndRefusesSmallImages) {
    drawer.fillQuad(rect(0, 0, kSize, 4), ColorRGBA(1, 0, 0, 1), BlendReplace);
    drawer.fillQuad(rect(0, 4, kSize, kSize), ColorRGBA(0, 0, 1, 1), BlendReplace);
    Drawer::RGBAImage image(kSize, 8);
    // The read starts at row 2, so image rows 0 and 1 are the red rows 2 and 3, and image row 2 is
    // the first blue row, 4. The image is 16 wide but 10 columns are read, so a wrong row stride
    // would shift the later rows.
    drawer.readPixels(math::Recti(0, 2, 10, 8), image);
    expectPixel(image, 0, 0, {1, 0, 0, 1});  // first row: lowest row of the rectangle
    expectPixel(image, 9, 1, {1, 0, 0, 1});
    expectPixel(image, 0, 2, {0, 0, 1, 1});

    Drawer::RGBAImage small(8, 8);
    // The marker value shows whether a refused read wrote anything: 10 by 10 pixels do not fit
    // into 8 by 8.
    std::fill(small.data(), small.data() + small.stride() * 8, uint8_t(7));
    LogCapture capture;
    drawer.readPixels(math::Recti(0, 0, 10, 10), small);
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(small.pixel(0, 0)[0], 7);
    GLint rowLength = -1;
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    // Zero is the GL default. A leftover row length would skew the next glReadPixels made by other
    // code.
    EXPECT_EQ(rowLength, 0);
}

TEST_F(DrawerGLTest, ProjectionAndModelViewModes) {
    drawer.setOrtho(0, 1, 0, 1, -1, 1);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_PROJECTION);
    drawer.beginDraw();
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);

    // Given as two corners, while GL wants a size: the width is 6 - 2 = 4 and the height 9 - 3 =
    // 6.
    drawer.setScissor(math::Recti(math::Vec2i(2, 3), math::Vec2i(6, 9)));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 2);
    EXPECT_EQ(box[2], 4);
    EXPECT_EQ(box[3], 6);
    // Starting a new render area drops the scissor, so a forgotten one cannot clip the next frame.
    drawer.beginDraw();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(DrawerGLTest, DrawsOutsideARenderAreReportedAndDrawn) {
    // Closes the area opened by SetUp, so the fill below happens outside one: it must log a
    // critical message and still reach the pixels.
    drawer.endDraw();
    LogCapture capture;
    drawer.fillQuad(everything(), ColorRGBA(0, 1, 0, 1), BlendReplace);
    EXPECT_TRUE(loggedContaining(capture, debug::CRITICAL, "_isRendering"));
    Drawer::RGBAImage image(kSize, kSize);
    drawer.readPixels(math::Recti(0, 0, kSize, kSize), image);
    expectPixel(image, 8, 8, {0, 1, 0, 1});
    // Reopens the area so that the endDraw in TearDown has a matching beginDraw.
    drawer.beginDraw();
}

TEST_F(DrawerGLTest, AShaderStateDrawsWithTheProgram) {
    // The fragment sources come first and the vertex sources second. The vertex source has no
    // version line, which means GLSL 1.10 and so matches the fragment shader.
    util::SharedPtr<ShaderGL> shader = ShaderGL::compileAndLink(
        {"#version 110\nuniform vec4 c;\nvoid main() { gl_FragColor = c; }\n"},
        {"void main() { gl_Position = ftransform(); }\n"}, text::FastString<char>("solid"));
    ASSERT_TRUE(shader);
    shader->setUniform4f(shader->uniformIndex(text::FastString<char>("c")), 0.0f, 0.5f, 1.0f, 1.0f);
    // The state colour is red, but the shader writes its uniform instead. Reading back (0, 0.5, 1)
    // therefore proves that the program produced the pixels and not the fixed pipeline.
    const DrawState state(shader, util::SharedPtr<Texture>(), ColorRGBA(1, 0, 0, 1), BlendReplace,
                          1.0, 0, 0);
    const std::array<math::Vec3f, 4> points = {math::Vec3f(0, 0, 0), math::Vec3f(0, kSize, 0),
                                               math::Vec3f(kSize, kSize, 0),
                                               math::Vec3f(kSize, 0, 0)};
    const std::array<math::Vec2f, 4> coords = {math::Vec2f(0, 0), math::Vec2f(0, 1),
                                               math::Vec2f(1, 1), math::Vec2f(1, 0)};
    drawer.drawQuad(points, coords, state);
    // The draw must unbind the program, or later fixed-function draws would run through it.
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    Drawer::RGBAImage image(kSize, kSize);
    drawer.readPixels(math::Recti(0, 0, kSize, kSize), image);
    expectPixel(image, 8, 8, {0.0f, 0.5f, 1.0f, 1.0f});
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
