/*
 * Renders into, resizes and reads back texture targets through the fixture's renderer and compares
 * the results with a known pattern. patternTarget uploads the pattern and keeps a CPU copy in
 * _pattern; expectPattern compares a read-back image with a rectangle of that copy, so
 * patternTarget has to run first. Some tests switch system-info bits to steer how readBack works,
 * and some pre-fill the destination with a marker byte so that texels the read-back must leave
 * alone can be told apart.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gpu/gl2/FramebufferObject.h"
#include "gpu/gl2/RenderTargetGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::ImageData;
using imaging::PfRGBA8;
using math::Recti;
using math::Vec2i;

using Image = util::SharedPtr<ImageData<uint8_t, 4>>;

// Goes row by row through line(y), so it does not depend on how rows are spaced in memory. A row
// takes w * 4 bytes because the image has four one-byte channels.
Image filled(int w, int h, uint8_t value) {
    Image image = ImageData<uint8_t, 4>::create(w, h);
    for (int y = 0; y < h; ++y) {
        std::memset(image->line(y), value, static_cast<size_t>(w) * 4);
    }
    return image;
}

class TextureTargetTest : public RendererGLTest {
protected:
    util::SharedPtr<TextureTarget> patternTarget(int w, int h) {
        util::SharedPtr<TextureTarget> target =
            _gl->createTextureTarget(Vec2i(w, h), PfRGBA8, DrawParameters());
        // The uploaded image is also the reference for later comparisons, so a second call
        // replaces the reference of an earlier target.
        _pattern = patternImage<uint8_t, 4>(w, h, &byteAt);
        target->texture()->upload(_pattern);
        return target;
    }

    // Expects `image` to hold `rect` of the pattern at (0, 0).
    void expectPattern(const Image& image, const Recti& rect) {
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                for (int c = 0; c < 4; ++c) {
                    // A failing ASSERT_EQ returns from this helper only; the calling test carries
                    // on with its next statement.
                    ASSERT_EQ(image->pixel(x, y)[c],
                              _pattern->pixel(rect.mins.x + x, rect.mins.y + y)[c])
                        << "texel " << x << "," << y;
                }
            }
        }
    }

    Image _pattern;
};

TEST_F(TextureTargetTest, RendersIntoItsTextureAndReadsBackASubRectangle) {
    util::SharedPtr<TextureTarget> target = patternTarget(64, 48);
    target->beginRender();
    // Clear a scissored block: texel rows are framebuffer rows.
    glwEnableScissorTest(true);
    // Covers x from 10 up to but not including 40 and y from 20 up to but not including 28, the
    // same bounds that `cleared` tests below.
    glwScissor(10, 20, 30, 8);
    glwClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state and would go on clipping later clears and draws if it
    // stayed enabled.
    glwEnableScissorTest(false);
    target->endRender();

    // The rectangle runs from (4, 16) to (36, 32), hence the 32 by 16 image. Image pixel (6, 4) is
    // texel (10, 20), the first one inside the cleared block.
    const Recti subrect(Vec2i(4, 16), Vec2i(36, 32));
    Image result = filled(32, 16, 0);
    target->readBack(result, subrect);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int tx = x + 4;
            const int ty = y + 16;
            const bool cleared = tx >= 10 && tx < 40 && ty >= 20 && ty < 28;
            const uint8_t* got = result->pixel(x, y);
            const uint8_t* want = _pattern->pixel(tx, ty);
            if (cleared) {
                ASSERT_EQ(got[0], 255) << tx << "," << ty;
                ASSERT_EQ(got[1], 0);
                ASSERT_EQ(got[2], 255);
            } else {
                // Outside the block the uploaded pattern must survive, which shows that beginning
                // a render does not wipe the texture.
                ASSERT_EQ(std::memcmp(got, want, 4), 0) << tx << "," << ty;
            }
        }
    }
}

// A begin on another target and a nested begin on the same target must both throw. That
// endRender() then works and the second target can begin shows that neither failed call disturbed
// the render in progress.
TEST_F(TextureTargetTest, ABeginDuringAnotherRenderThrowsAndLeavesThatRender) {
    util::SharedPtr<TextureTarget> first =
        _gl->createTextureTarget(Vec2i(8, 8), PfRGBA8, DrawParameters());
    util::SharedPtr<TextureTarget> second =
        _gl->createTextureTarget(Vec2i(8, 8), PfRGBA8, DrawParameters());
    ASSERT_TRUE(first->beginRender());
    try {
        second->beginRender();
        FAIL() << "no exception";
    } catch (const imaging::ImagingException& e) {
        EXPECT_EQ(e.kind(), imaging::ImagingException::RenderingError);
        EXPECT_STREQ(e.what(),
                     "TextureTargetGL::beginRender() call during another render operation!");
    }
    EXPECT_THROW(first->beginRender(), imaging::ImagingException);
    first->endRender();
    EXPECT_TRUE(second->beginRender());
    second->endRender();
}

// After endRender the framebuffer object stays bound for drawing, but attachment 0 is empty. With
// setUnbindAfterRender(true) the binding goes as well.
TEST_F(TextureTargetTest, EndRenderLeavesTheObjectBoundWithNothingAttached) {
    util::SharedPtr<TextureTarget> target =
        _gl->createTextureTarget(Vec2i(8, 8), PfRGBA8, DrawParameters());
    target->beginRender();
    target->endRender();
    FramebufferObject::Ptr bound = FramebufferObject::getBoundFBO(FBO_Bind_Draw);
    ASSERT_TRUE(bound);
    EXPECT_FALSE(bound->getAttachment(0));
    FramebufferObject::setUnbindAfterRender(true);
    target->beginRender();
    target->endRender();
    // The setting belongs to the class and not to one target, so it is put back before later tests
    // can see it.
    FramebufferObject::setUnbindAfterRender(false);
    EXPECT_FALSE(FramebufferObject::getBoundFBO(FBO_Bind_Draw));
}

TEST_F(TextureTargetTest, ResizeKeepsATextureOfThatSizeAndReplacesAnother) {
    util::SharedPtr<TextureTarget> target = _gl->createTextureTarget();
    EXPECT_FALSE(target->texture());
    target->resize(Vec2i(16, 8));
    // Holding this reference keeps the first texture alive, so its address cannot be reused and
    // the pointer comparisons below are meaningful.
    util::SharedPtr<Texture> first = target->texture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelFormat(), PfRGBA8);
    target->resize(Vec2i(16, 8));
    EXPECT_EQ(target->texture().get(), first.get());
    target->resize(Vec2i(4, 4));
    EXPECT_NE(target->texture().get(), first.get());
    EXPECT_EQ(target->size(), Vec2i(4, 4));
}

TEST_F(TextureTargetTest, TheCPUReadBackHonoursTheRectangle) {
    util::SharedPtr<TextureTarget> target = patternTarget(64, 64);
    // The bit is set just around each readBack and cleared before the checks, so a failing
    // assertion cannot leave it set.
    _gl->setSystemInfoBits(Renderer::ReadPixelsDefect, true);
    // A destination of the texture's whole size used to receive the whole
    // texture whatever rectangle was asked for.
    Image whole = filled(64, 64, 0xEE);
    LogCapture capture;
    // The 32 by 32 rectangle lands at the destination's origin: texel (16, 16) arrives at pixel
    // (0, 0), and columns and rows from 32 on keep 0xEE.
    target->readBack(whole, Recti(Vec2i(16, 16), Vec2i(48, 48)));
    _gl->setSystemInfoBits(Renderer::ReadPixelsDefect, false);
    // Right pixels alone would not tell whether another path had stepped in, so the log is checked
    // as well.
    EXPECT_EQ(countContaining(capture, "Falling back"), 0);
    expectPattern(whole, Recti(Vec2i(16, 16), Vec2i(48, 48)));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (x >= 32 || y >= 32) {
                ASSERT_EQ(whole->pixel(x, y)[0], 0xEE) << x << "," << y;
            }
        }
    }
    // The full rectangle still comes back whole.
    _gl->setSystemInfoBits(Renderer::ReadPixelsDefect, true);
    target->readBack(whole, Recti(Vec2i(64, 64)));
    _gl->setSystemInfoBits(Renderer::ReadPixelsDefect, false);
    expectPattern(whole, Recti(Vec2i(64, 64)));
}

TEST_F(TextureTargetTest, TheFramebufferReadBackReadsTheRectangleStraightIntoTheRows) {
    util::SharedPtr<TextureTarget> target = patternTarget(64, 64);
    _gl->setSystemInfoBits(Renderer::FBOReadback, true);
    // The image is 40 by 20 but the rectangle only 32 by 16, which leaves eight columns and four
    // rows over. Pixel (39, 19) lies in both margins and must keep the marker.
    Image part = filled(40, 20, 0xEE);
    LogCapture capture;
    target->readBack(part, Recti(Vec2i(16, 16), Vec2i(48, 32)));
    EXPECT_EQ(countContaining(capture, "Falling back"), 0);
    expectPattern(part, Recti(Vec2i(16, 16), Vec2i(48, 32)));
    EXPECT_EQ(part->pixel(39, 19)[0], 0xEE);
    // A framebuffer left bound for reading would become the source of later pixel reads.
    EXPECT_FALSE(FramebufferObject::getBoundFBO(FBO_Bind_Read));
}

TEST_F(TextureTargetTest, ThreeChannelReadBackOfAnOddRectangleFillsExactlyItsRows) {
    util::SharedPtr<TextureTarget> target = patternTarget(16, 16);
    _gl->setSystemInfoBits(Renderer::FBOReadback, true);
    // 15 bytes a row: a whole number of pixels, but not of 4-byte words.
    const int stride = 5 * 3;
    // Four rows of 15 bytes plus 16 spare bytes make 76. A row has 9 bytes of pixels, three pixels
    // of three channels, followed by 6 bytes of slack.
    std::vector<uint8_t> memory(stride * 4 + 16, 0x5A);
    auto rgb = ImageData<uint8_t, 3>::create(3, 4, memory.data(), stride, false);
    target->readBack(rgb, Recti(Vec2i(5, 6), Vec2i(8, 10)));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(rgb->pixel(x, y)[c], _pattern->pixel(5 + x, 6 + y)[c]);
            }
        }
        // Bytes 9 to 14 of rows 0 to 2 must keep 0x5A; a transfer that pads rows or writes the
        // whole stride would change them.
        for (int i = 9; i < stride && y < 3; ++i) {
            ASSERT_EQ(memory[y * stride + i], 0x5A) << "row " << y << " slack " << i;
        }
    }
}

// A target created without a size has no texture, so readBack reports a failed assertion and
// returns with the image still full of nines.
TEST_F(TextureTargetTest, ReadBackWithoutATextureLeavesTheDestination) {
    util::SharedPtr<TextureTarget> target = _gl->createTextureTarget();
    Image image = filled(4, 4, 9);
    LogCapture capture;
    target->readBack(image, Recti(Vec2i(4, 4)));
    EXPECT_GT(countContaining(capture, "assertion failed"), 0);
    EXPECT_EQ(image->pixel(3, 3)[0], 9);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
