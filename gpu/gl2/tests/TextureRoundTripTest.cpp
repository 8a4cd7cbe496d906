/*
 * Uploads known patterns into textures, reads them back and compares texel by texel. A
 * type-specific sample function fills the source, the templated round trip runs an upload and a
 * read-back passed in as callables, and a shared comparison reports differences. Further tests
 * cover what the plain round trip does not: channel order, padding beyond the logical size,
 * partial regions, refused sizes, and destinations whose rows are short or not a whole number of
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::half;
using imaging::ImageData;
using imaging::RawPixelFormat;
using math::Recti;
using math::Vec2i;

// The general template has no definition, so a sample type without a specialization fails to link
// instead of getting a made-up pattern.
template <typename T>
T sampleAt(int x, int y, int c);
template <>
uint8_t sampleAt<uint8_t>(int x, int y, int c) {
    return byteAt(x, y, c);
}
template <>
uint16_t sampleAt<uint16_t>(int x, int y, int c) {
    // The sum is formed in int and wraps when narrowed. In the 7 x 7 source used below, x = 6, y =
    // 6, c = 3 gives 80020, stored as 80020 - 65536 = 14484.
    return static_cast<uint16_t>(x * 1031 + y * 4099 + c * 16411 + 7);
}
template <>
half sampleAt<half>(int x, int y, int c) {
    // Most sevenths have no exact binary form, so the samples use the full precision of the format
    // instead of a few leading bits.
    return imaging::floatToHalf(static_cast<float>(x + 3 * y + 11 * c) / 7.0f);
}
template <>
float sampleAt<float>(int x, int y, int c) {
    return static_cast<float>(x + 17 * y + 101 * c) / 9.0f;
}

// These overloads widen without loss, so a tolerance of 0 in expectTexels() asks for equal values.
double asDouble(uint8_t v) {
    return v;
}
double asDouble(uint16_t v) {
    return v;
}
double asDouble(float v) {
    return v;
}
double asDouble(half v) {
    return imaging::halfToFloat(v);
}

// Compares the w x h texels at (0, 0) of `got` with `want`'s from `from`.
template <typename T, int N>
void expectTexels(const ImageData<T, N>& got, const ImageData<T, N>& want, const Vec2i& from, int w,
                  int h, double tolerance, const char* what) {
    int mismatches = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < N; ++c) {
                const double a = asDouble(got.pixel(x, y)[c]);
                const double b = asDouble(want.pixel(x + from.x, y + from.y)[c]);
                // The counter rises only for a sample outside the tolerance, and the first three
                // are reported, so a wholly wrong texture does not flood the output.
                if (std::fabs(a - b) > tolerance && ++mismatches <= 3) {
                    ADD_FAILURE() << what << ": texel (" << x << "," << y << ") channel " << c
                                  << " is " << a << ", expected " << b;
                }
            }
        }
    }
}

template <typename T, int N>
util::SharedPtr<ImageData<T, N>> pattern(int w, int h) {
    return patternImage<T, N>(w, h, &sampleAt<T>);
}

// Uploads a pattern into a 5 x 3 texture of `format` and reads it back.
template <typename T, int N, class Up, class Down>
void roundTrip(RawPixelFormat format, Up up, Down down, double tolerance, const char* what) {
    TextureGL texture(Vec2i(5, 3), format, DrawParameters());
    // If the size were rounded up, the 5 x 3 read-back would no longer match the allocated
    // texture. The assertion leaves this helper only; the calling test goes on with its next
    // format.
    ASSERT_EQ(texture.texSize().x, 5) << "the GPU should take any texture size";
    auto source = pattern<T, N>(5, 3);
    up(texture, source);
    auto result = ImageData<T, N>::create(5, 3);
    down(texture, result);
    expectTexels(*result, *source, Vec2i(0, 0), 5, 3, tolerance, what);
}

class TextureRoundTripTest : public RendererGLTest {};

// Half floats keep 11 significant bits: within 1/1024 of the value.
const double kHalfTolerance = 1.0 / 1024;

TEST_F(TextureRoundTripTest, EveryTransferFormatComesBackAsUploaded) {
    using namespace imaging;
    // Generic lambdas let the image's sample type and channel count pick the overload, so one pair
    // serves all twelve formats.
    auto up = [](TextureGL& t, const auto& image) { t.upload(image); };
    auto down = [](TextureGL& t, auto& image) { t.readBack(image); };
    roundTrip<uint8_t, 3>(PfRGB8, up, down, 0, "RGB8");
    roundTrip<uint16_t, 3>(PfRGB16, up, down, 0, "RGB16");
    roundTrip<half, 3>(PfRGB16F, up, down, kHalfTolerance, "RGB16F");
    roundTrip<float, 3>(PfRGB32F, up, down, 0, "RGB32F");
    roundTrip<uint8_t, 4>(PfRGBA8, up, down, 0, "RGBA8");
    roundTrip<uint16_t, 4>(PfRGBA16, up, down, 0, "RGBA16");
    roundTrip<half, 4>(PfRGBA16F, up, down, kHalfTolerance, "RGBA16F");
    roundTrip<float, 4>(PfRGBA32F, up, down, 0, "RGBA32F");
    roundTrip<uint8_t, 1>(PfR8, up, down, 0, "R8");
    roundTrip<uint16_t, 1>(PfR16, up, down, 0, "R16");
    roundTrip<half, 1>(PfR16F, up, down, kHalfTolerance, "R16F");
    roundTrip<float, 1>(PfR32F, up, down, 0, "R32F");
}

TEST_F(TextureRoundTripTest, BGRAAndLuminanceUploadsLandInTheRightChannels) {
    using namespace imaging;
    // BGRA needs methods of its own: its images have the same C++ type as RGBA ones, so
    // overloading cannot tell them apart.
    auto upBGRA = [](TextureGL& t, const auto& image) { t.uploadBGRA(image); };
    auto downBGRA = [](TextureGL& t, auto& image) { t.readBackBGRA(image); };
    roundTrip<uint8_t, 4>(PfBGRA8, upBGRA, downBGRA, 0, "BGRA8");

    // BGRA data read back as RGBA has red and blue swapped.
    TextureGL texture(Vec2i(2, 2), PfRGBA8, DrawParameters());
    auto bgra = pattern<uint8_t, 4>(2, 2);
    texture.uploadBGRA(bgra);
    auto rgba = ImageData<uint8_t, 4>::create(2, 2);
    texture.readBack(rgba);
    EXPECT_EQ(rgba->pixel(1, 1)[0], bgra->pixel(1, 1)[2]);
    EXPECT_EQ(rgba->pixel(1, 1)[2], bgra->pixel(1, 1)[0]);

    // The single luminance channel has to land in red, which is where a one-channel read-back
    // takes its values from.
    auto upL = [](TextureGL& t, const auto& image) { t.uploadLuminance(image); };
    auto downR = [](TextureGL& t, auto& image) { t.readBack(image); };
    roundTrip<uint8_t, 1>(PfR8, upL, downR, 0, "L8 into R8");
    roundTrip<float, 1>(PfR32F, upL, downR, 0, "L32F into R32F");
}

TEST_F(TextureRoundTripTest, PaddingBeyondTheLogicalSizeRepeatsTheEdgeTexels) {
    // A 1 x 3 texture is allocated 2 x 3: column 1 must repeat column 0.
    TextureGL narrow(Vec2i(1, 3), imaging::PfRGBA8, DrawParameters());
    ASSERT_EQ(narrow.texSize(), Vec2i(2, 3));
    auto column = pattern<uint8_t, 4>(1, 3);
    narrow.upload(column);
    // The image has the allocated size, not the logical one, so the read-back includes the padding
    // column. Without repeated edge texels, linear filtering at the border could blend in
    // undefined values.
    auto wide = ImageData<uint8_t, 4>::create(2, 3);
    narrow.readBack(wide);
    for (int y = 0; y < 3; ++y) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(wide->pixel(0, y)[c], column->pixel(0, y)[c]);
            EXPECT_EQ(wide->pixel(1, y)[c], column->pixel(0, y)[c]) << "row " << y;
        }
    }
    // A 3 x 1 texture is allocated 3 x 2: row 1 must repeat row 0.
    TextureGL flat(Vec2i(3, 1), imaging::PfR32F, DrawParameters());
    ASSERT_EQ(flat.texSize(), Vec2i(3, 2));
    auto row = pattern<float, 1>(3, 1);
    flat.upload(row);
    auto tall = ImageData<float, 1>::create(3, 2);
    flat.readBack(tall);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(tall->pixel(x, 1)[0], row->pixel(x, 0)[0]);
    }
}

TEST_F(TextureRoundTripTest, ARegionLandsAtItsPositionAndNowhereElse) {
    TextureGL texture(Vec2i(6, 5), imaging::PfRGBA16, DrawParameters());
    auto zeros = ImageData<uint16_t, 4>::create(6, 5);
    for (int y = 0; y < 5; ++y) {
        std::memset(zeros->line(y), 0, 6 * 4 * sizeof(uint16_t));
    }
    texture.upload(zeros);
    auto source = pattern<uint16_t, 4>(7, 7);
    // The source rectangle is 3 x 2 texels, its upper corner exclusive, and lands on x 3 to 5 and
    // y 2 to 3.
    texture.upload(source, Recti(Vec2i(2, 3), Vec2i(5, 5)), Vec2i(3, 2));
    auto result = ImageData<uint16_t, 4>::create(6, 5);
    texture.readBack(result);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // No upper bound on x is needed, as the region ends at the texture's right edge, 3 + 3
            // = 6.
            const bool inside = x >= 3 && y >= 2 && y < 4;
            for (int c = 0; c < 4; ++c) {
                // The offset between source and texture is (2 - 3, 3 - 2), so texel (3, 2) comes
                // from source texel (2, 3).
                const uint16_t want = inside ? source->pixel(x - 1, y + 1)[c] : 0;
                EXPECT_EQ(result->pixel(x, y)[c], want) << x << "," << y;
            }
        }
    }
}

TEST_F(TextureRoundTripTest, WholeImageUploadOfAnotherSizeIsRefused) {
    TextureGL texture(Vec2i(4, 4), imaging::PfRGBA8, DrawParameters());
    LogCapture capture;
    texture.upload(pattern<uint8_t, 4>(3, 4));
    EXPECT_EQ(countContaining(capture, "img->size() == size()"), 1);
    // The refusal must come from the size check, without leaving an OpenGL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureRoundTripTest, ASmallDestinationReceivesOnlyWhatFits) {
    TextureGL texture(Vec2i(5, 3), imaging::PfRGBA8, DrawParameters());
    auto source = pattern<uint8_t, 4>(5, 3);
    texture.upload(source);
    // Row slack after the 3 x 2 texels must stay untouched.
    const int stride = 16;
    // Three RGBA texels fill 12 of the 16 bytes in a row. The 64 bytes after the two rows act as a
    // guard, and the 0xAB filling makes a stray write visible.
    std::vector<uint8_t> memory(stride * 2 + 64, 0xAB);
    auto small = ImageData<uint8_t, 4>::create(3, 2, memory.data(), stride, false);
    LogCapture capture;
    texture.readBack(small);
    EXPECT_GT(countContaining(capture, "Insufficient space allocated"), 0);
    expectTexels(*small, *source, Vec2i(0, 0), 3, 2, 0, "top-left part");
    for (size_t i = 12; i < 16; ++i) {
        EXPECT_EQ(memory[i], 0xAB) << "slack byte " << i;
    }
    for (size_t i = 2 * stride; i < memory.size(); ++i) {
        ASSERT_EQ(memory[i], 0xAB) << "byte " << i << " past the image";
    }
}

TEST_F(TextureRoundTripTest, RowsThatAreNotWholePixelsAreReportedAndStillCarried) {
    // 14 samples a row: four RGB pixels and two stray samples.
    std::vector<uint8_t> memory(14 * 3, 0);
    // OpenGL gives row length in whole pixels, and 14 samples are not a multiple of 3, so this
    // layout cannot be described to it directly. Both directions must report that and still move
    // the pixels correctly.
    auto source = ImageData<uint8_t, 3>::create(4, 3, memory.data(), 14, false);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < 3; ++c) {
                source->pixel(x, y)[c] = byteAt(x, y, c);
            }
        }
    }
    TextureGL texture(Vec2i(4, 3), imaging::PfRGB8, DrawParameters());
    LogCapture capture;
    texture.upload(source);
    EXPECT_EQ(countContaining(capture, "img->stride() % C == 0"), 1);
    std::vector<uint8_t> back(14 * 3, 0);
    auto result = ImageData<uint8_t, 3>::create(4, 3, back.data(), 14, false);
    texture.readBack(result);
    EXPECT_EQ(countContaining(capture, "dst->stride() % C == 0"), 1);
    expectTexels(*result, *source, Vec2i(0, 0), 4, 3, 0, "RGB8 with odd rows");
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
