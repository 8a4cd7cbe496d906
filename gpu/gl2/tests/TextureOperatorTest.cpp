/*
 * Tests drawing a shader over part of a texture target, and rendering to a texture with a depth
 * buffer. The shader writes its texture coordinates and a uniform as colour, so the texels read
 * back show which coordinates, uniform value and rectangle the operator used. The 3D target tests
 * look at OpenGL state around beginRender() and endRender(), which must be paired: one such
 * rendering can be open at a time, and the previous state returns when it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gpu/Drawer.h"
#include "gpu/Shader.h"
#include "gpu/TextureOperator.h"
#include "gpu/TextureTarget.h"
#include "gpu/gl2/TextureTarget3DGL.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::ImageData;
using imaging::PfRGBA8;
using math::Recti;
using math::Vec2i;
using String = Renderer::String;

// No matrix is applied, so the vertices have to arrive in clip space already.
const char* const kVertex =
    "void main() {\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "    gl_Position = gl_Vertex;\n"
    "}\n";

// Writes the texture coordinates (in pixels) and a uniform as colour.
const char* const kFragment =
    "uniform float level;\n"
    "void main() {\n"
    "    gl_FragColor = vec4(gl_TexCoord[0].x / 255.0, gl_TexCoord[0].y / 255.0, level, 1.0);\n"
    "}\n";

class TextureOperatorTest : public RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        _shader = _gl->createShader(std::vector<String>{String(kFragment)},
                                    std::vector<String>{String(kVertex)});
        ASSERT_TRUE(_shader);
        _target = _gl->createTextureTarget(Vec2i(32, 32), PfRGBA8, DrawParameters());
        // Starts the target fully transparent. The shader writes alpha 1, so an alpha of 0 later
        // marks a pixel that was not drawn.
        auto zero = ImageData<uint8_t, 4>::create(32, 32);
        for (int y = 0; y < 32; ++y) {
            std::memset(zero->line(y), 0, 32 * 4);
        }
        _target->texture()->upload(zero);
    }

    void releaseGLObjects() override {
        _shader = util::SharedPtr<Shader>();
        _target = util::SharedPtr<TextureTarget>();
    }

    util::SharedPtr<ImageData<uint8_t, 4>> content() {
        auto image = ImageData<uint8_t, 4>::create(32, 32);
        _target->texture()->readBack(image);
        return image;
    }

    util::SharedPtr<Shader> _shader;
    util::SharedPtr<TextureTarget> _target;
};

TEST_F(TextureOperatorTest, DrawsTheProgramOverTheRectangleWithPixelCoordinates) {
    // This rectangle has no height, from 32 to 32; setSubrect() below replaces it before anything
    // is drawn.
    TextureOperator op(_target, Recti(Vec2i(16, 32), Vec2i(32, 32)));
    op.setUniform(String("level"), 0.25f);
    op.setShader(_shader);
    op.setSubrect(Recti(Vec2i(8, 4), Vec2i(24, 20)));
    // Uniforms may be set before or after the shader, and the later value for a name wins: 0.5
    // gives a blue of about 128, where 0.25 would give about 64.
    op.setUniform(String("level"), 0.5f);
    util::SharedPtr<Drawer> drawer;
    // Given an empty handle, apply() opens a drawing itself and leaves the drawer in the handle.
    op.apply(drawer);
    EXPECT_TRUE(drawer);
    // Coordinates worked out by the operator do not count as set by the caller. They run to the
    // size of the subrect, 24 - 8 = 16 and 20 - 4 = 16.
    EXPECT_FALSE(op._texCoordsSet);
    EXPECT_EQ(op._texCoords[2], 16.0f);
    EXPECT_EQ(op._texCoords[3], 16.0f);
    auto image = content();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint8_t* texel = image->pixel(x, y);
            const bool inside = x >= 8 && x < 24 && y >= 4 && y < 20;
            if (!inside) {
                ASSERT_EQ(texel[3], 0) << x << "," << y;
                continue;
            }
            // Coordinates are sampled at pixel centres: x = 8 is the first column and gets 0.5.
            // The tolerance covers rounding to 8 bits.
            EXPECT_LE(std::abs(texel[0] - (x - 8 + 0.5)), 1.0) << x << "," << y;
            EXPECT_LE(std::abs(texel[1] - (y - 4 + 0.5)), 1.0) << x << "," << y;
            EXPECT_LE(std::abs(texel[2] - 128), 1) << x << "," << y;
        }
    }
}

TEST_F(TextureOperatorTest, GivenCoordinatesAndAnOpenDrawingAreKept) {
    TextureOperator op(_target, Recti(Vec2i(0, 0), Vec2i(4, 4)));
    op.setShader(_shader);
    // With the flag set, the operator must use these values instead of deriving its own. They span
    // 4 units over 4 pixels, so the first pixel reads 100.5 in x and the last 53.5 in y.
    op._texCoordsSet = true;
    op._texCoords[0] = 100.0f;
    op._texCoords[1] = 50.0f;
    op._texCoords[2] = 104.0f;
    op._texCoords[3] = 54.0f;
    util::SharedPtr<Drawer> drawer = op.begin();
    util::SharedPtr<Drawer> handle = drawer;
    // A handle that already has a drawer is drawn into and not replaced, and the drawing stays
    // open for the caller to end.
    op.apply(handle);
    EXPECT_EQ(handle.get(), drawer.get());
    // The drawing is still open: another render cannot start.
    EXPECT_THROW(_gl->createTextureTarget(Vec2i(4, 4), PfRGBA8, DrawParameters())->beginRender(),
                 imaging::ImagingException);
    op.end();
    auto image = content();
    EXPECT_LE(std::abs(image->pixel(0, 0)[0] - 100.5), 1.0);
    EXPECT_LE(std::abs(image->pixel(3, 3)[1] - 53.5), 1.0);
}

TEST_F(TextureOperatorTest, ARectangleOutsideTheTargetIsReported) {
    TextureOperator op(_target, Recti(Vec2i(0, 0), Vec2i(4, 4)));
    LogCapture capture;
    // Clipped to the 32 x 32 target the rectangle shrinks to (30, 30)-(32, 32), which differs from
    // the one given, so the check is logged once.
    op.setSubrect(Recti(Vec2i(30, 30), Vec2i(40, 40)));
    EXPECT_EQ(countContaining(capture, "(rect & Recti(_target->size())) == rect"), 1);
}

class TextureTarget3DTest : public RendererGLTest {};

TEST_F(TextureTarget3DTest, RendersDepthTestedAndRestoresTheState) {
    util::SharedPtr<Texture> texture = _gl->createTexture(Vec2i(16, 8), PfRGBA8, DrawParameters());
    util::SharedPtr<RenderTarget> target = _gl->createTextureTarget3D(texture);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->size(), Vec2i(16, 8));
    // Both settings differ from what beginRender() applies, so a missing restore would show up
    // after endRender().
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ASSERT_TRUE(target->beginRender());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LESS);
    util::SharedPtr<RenderTarget> other = _gl->createTextureTarget3D(texture);
    LogCapture capture;
    // The limit holds across targets and for the same target twice, hence two messages.
    EXPECT_FALSE(other->beginRender());
    EXPECT_FALSE(target->beginRender());
    EXPECT_EQ(countContaining(capture, "Already begun rendering to a 3D texture target."), 2);
    target->endRender();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    GLint after[4];
    glGetIntegerv(GL_VIEWPORT, after);
    EXPECT_EQ(std::memcmp(viewport, after, sizeof after), 0);
    // The earlier refusal must leave nothing behind that would stop this target from starting now.
    EXPECT_TRUE(other->beginRender());
    other->endRender();
}

TEST_F(TextureTarget3DTest, ResizeKeepsTheTargetCompleteWithANewDepthBuffer) {
    util::SharedPtr<Texture> texture = _gl->createTexture(Vec2i(8, 8), PfRGBA8, DrawParameters());
    util::SharedPtr<RenderTarget> target = _gl->createTextureTarget3D(texture);
    auto* target3D = static_cast<TextureTarget3DGL*>(target.get());
    target->resize(Vec2i(8, 8));
    EXPECT_TRUE(target3D->isComplete());
    // glIsRenderbuffer() is false for a deleted name, so this catches a target left with a stale
    // depth buffer after resize().
    EXPECT_TRUE(glIsRenderbuffer(target3D->depthBuffer()));
    EXPECT_TRUE(target->beginRender());
    target->endRender();
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
