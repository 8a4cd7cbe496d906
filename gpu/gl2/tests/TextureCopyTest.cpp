/*
 * Compares the ways of copying a rectangle between textures: drawing into the target, copying from
 * the framebuffer, and going through CPU memory. The fixture fills the source with a
 * position-dependent pattern and the target with the constant 3, so a shifted copy and a write
 * outside the rectangle both show up. Most tests perform one copy and read the whole target back.
 * The others provoke unsupported formats or GL errors and check the exception or the logged
 * fallback.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gpu/gl2/RenderTargetGL.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::ImageData;
using imaging::PfR8;
using imaging::PfRGBA8;
using math::Recti;
using math::Vec2i;

// A row holds w * N values, as the N channels of a pixel lie next to each other.
template <typename T, int N>
util::SharedPtr<ImageData<T, N>> constant(int w, int h, T value) {
    auto image = ImageData<T, N>::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w * N; ++x) {
            image->line(y)[x] = value;
        }
    }
    return image;
}

class TextureCopyTest : public RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base class only returns from its SetUp(), so it has to be
        // checked here before _gl is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        _source = _gl->createTextureTarget(Vec2i(32, 32), PfRGBA8, DrawParameters());
        _pattern = patternImage<uint8_t, 4>(32, 32, &byteAt);
        _source->texture()->upload(_pattern);
        _target = _gl->createTextureTarget(Vec2i(32, 32), PfRGBA8, DrawParameters());
        _target->texture()->upload(constant<uint8_t, 4>(32, 32, 3));
    }

    // The pattern stays, as it is plain CPU memory and needs no GL context to be freed.
    void releaseGLObjects() override {
        _source = util::SharedPtr<TextureTarget>();
        _target = util::SharedPtr<TextureTarget>();
    }

    // The destination holds `srcrect` of the pattern at `pos` and 3 elsewhere.
    void expectCopied(const util::SharedPtr<Texture>& destination, const Recti& srcrect,
                      const Vec2i& pos) {
        auto result = ImageData<uint8_t, 4>::create(32, 32);
        destination->readBack(result);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The rectangle's upper ends are exclusive. With kRect and kPos the copy covers x
                // from 20 to 28 and y from 2 to 6, and pixel (20, 2) must equal pattern pixel (4,
                // 6).
                const bool inside = x >= pos.x && x < pos.x + srcrect.width() && y >= pos.y &&
                                    y < pos.y + srcrect.height();
                for (int c = 0; c < 4; ++c) {
                    const uint8_t want = inside ? _pattern->pixel(x - pos.x + srcrect.mins.x,
                                                                  y - pos.y + srcrect.mins.y)[c]
                                                : 3;
                    // The assertion returns at the first wrong byte, which avoids thousands of
                    // messages for one misplaced copy.
                    ASSERT_EQ(result->pixel(x, y)[c], want) << x << "," << y << " channel " << c;
                }
            }
        }
    }

    util::SharedPtr<TextureTarget> _source;
    util::SharedPtr<TextureTarget> _target;
    util::SharedPtr<ImageData<uint8_t, 4>> _pattern;
};

// Width 9 and height 5 differ, and so do the source and destination corners, so swapped axes or a
// forgotten offset cannot go unnoticed.
const Recti kRect(Vec2i(4, 6), Vec2i(13, 11));
const Vec2i kPos(20, 2);

TEST_F(TextureCopyTest, CopyFromTextureByDrawingCopiesTheRectangle) {
    _target->copyFromTexture(_source->texture(), kRect, kPos);
    expectCopied(_target->texture(), kRect, kPos);
}

// The target is already being rendered to when the copy is requested, and the result must be the
// same as outside beginRender() and endRender().
TEST_F(TextureCopyTest, CopyFromTextureDuringItsOwnRenderGoesThroughTheCPU) {
    _target->beginRender();
    _target->copyFromTexture(_source->texture(), kRect, kPos);
    _target->endRender();
    expectCopied(_target->texture(), kRect, kPos);
}

TEST_F(TextureCopyTest, CopyToTextureCopiesTheRectangleOnBothPaths) {
    _source->copyToTexture(_target->texture(), kRect, kPos);
    expectCopied(_target->texture(), kRect, kPos);
    // The target is reset to 3, or the result of the first copy would satisfy the second check.
    // Flipping the bit then selects whichever path the first copy did not take, and the log must
    // show that it worked without a fallback.
    _target->texture()->upload(constant<uint8_t, 4>(32, 32, 3));
    _gl->setSystemInfoBits(Renderer::FBOReadback, !_gl->testSystemInfo(Renderer::FBOReadback));
    LogCapture capture;
    _source->copyToTexture(_target->texture(), kRect, kPos);
    EXPECT_EQ(countContaining(capture, "Falling back"), 0);
    expectCopied(_target->texture(), kRect, kPos);
}

TEST_F(TextureCopyTest, TheRendererCopiesBetweenTargets) {
    // The destination comes first and the source second.
    _gl->copyTexture(_target, _source, kRect, kPos);
    expectCopied(_target->texture(), kRect, kPos);
}

TEST_F(TextureCopyTest, OneChannelTexturesAreCopiedThroughTheCPU) {
    // The CPU copy used to skip one-channel formats without a word.
    TextureGL from(Vec2i(8, 8), PfR8, DrawParameters());
    TextureGL to(Vec2i(8, 8), PfR8, DrawParameters());
    from.upload(patternImage<uint8_t, 1>(8, 8, &byteAt));
    to.upload(constant<uint8_t, 1>(8, 8, 3));
    TextureTargetGL::copyThroughCPU(from, Recti(Vec2i(1, 2), Vec2i(4, 5)), to, Vec2i(5, 0), PfR8);
    auto result = ImageData<uint8_t, 1>::create(8, 8);
    to.readBack(result);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The 3 by 3 rectangle starting at (1, 2) lands at (5, 0), so it fills columns 5 to 7
            // and rows 0 to 2. Going back, x - 5 + 1 is x - 4 and y - 0 + 2 is y + 2.
            const bool inside = x >= 5 && y < 3;
            EXPECT_EQ(result->pixel(x, y)[0], inside ? byteAt(x - 4, y + 2, 0) : 3)
                << x << "," << y;
        }
    }
}

// A format without a CPU path must raise an error instead of leaving the destination silently
// unchanged. The kind is compared too, so another imaging exception would not pass.
TEST_F(TextureCopyTest, AFormatTheCPUCannotCarryIsARenderingError) {
    TextureGL from(Vec2i(8, 8), imaging::PfL8, DrawParameters());
    TextureGL to(Vec2i(8, 8), imaging::PfL8, DrawParameters());
    try {
        TextureTargetGL::copyThroughCPU(from, Recti(Vec2i(4, 4)), to, Vec2i(0, 0), imaging::PfL8);
        FAIL() << "no exception";
    } catch (const imaging::ImagingException& e) {
        EXPECT_EQ(e.kind(), imaging::ImagingException::RenderingError);
    }
}

// The 9 by 5 rectangle placed at (28, 28) would reach to (37, 33) in a 32 by 32 texture. The copy
// must notice the GL error, fall back once, and leave no error pending for later code.
TEST_F(TextureCopyTest, AGLErrorOfTheFramebufferCopyIsSeenAndFallsBack) {
    _gl->setSystemInfoBits(Renderer::FBOReadback, true);
    LogCapture capture;
    // The destination position lies partly outside: GL refuses the copy.
    _source->copyToTexture(_target->texture(), kRect, Vec2i(28, 28));
    EXPECT_EQ(countContaining(capture, "Falling back to GPU -> CPU -> GPU path."), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureCopyTest, APendingGLErrorMakesTheFramebufferReadBackFallBack) {
    _gl->setSystemInfoBits(Renderer::FBOReadback, true);
    // This call is made only to leave a GL error pending before the read back starts.
    glEnable(0x7FFF);
    auto result = constant<uint8_t, 4>(8, 8, 0);
    LogCapture capture;
    _source->readBack(result, Recti(Vec2i(8, 8), Vec2i(16, 16)));
    EXPECT_EQ(countContaining(capture, "Falling back to GPU -> CPU path. Failed reading back:"), 1);
    // The region begins at (8, 8), so result pixel (7, 7) is pattern pixel (15, 15). The fallback
    // must still deliver the right data, which the zero-filled image would not show by itself.
    EXPECT_EQ(result->pixel(7, 7)[1], _pattern->pixel(15, 15)[1]);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
