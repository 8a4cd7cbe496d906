/*
 * Tests how textures are sized, filtered and mipmapped. The sizing tests call static functions
 * that need no OpenGL context, so they use plain TEST. The others run on the renderer fixture,
 * construct textures directly and read level sizes, filters and texels back from OpenGL. For
 * mipmaps a software halving supplies the expected texels: the GPU result may differ by one step,
 * while the CPU result must match exactly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::ImageData;
using imaging::PfRGBA8;
using math::Vec2i;

TEST(TextureGLSizing, AllocatedSizesAreAtLeastTwoAndPowersOfTwoWhereNeeded) {
    // The minimum of 2 holds even when the flag allows other sizes. With the flag off each side
    // rounds up to a power of two, 300 x 200 becoming 512 x 256, and a side of 64 stays as it is.
    EXPECT_EQ(TextureGL::allocatedSize(Vec2i(1, 1), true), Vec2i(2, 2));
    EXPECT_EQ(TextureGL::allocatedSize(Vec2i(300, 200), false), Vec2i(512, 256));
    EXPECT_EQ(TextureGL::allocatedSize(Vec2i(300, 200), true), Vec2i(300, 200));
    EXPECT_EQ(TextureGL::allocatedSize(Vec2i(1, 64), false), Vec2i(2, 64));
}

TEST(TextureGLSizing, DrawParametersGiveTheOpenGLFilters) {
    // The three numbers are the mipmap mode, the minification filter and the magnification filter.
    // Mode 0, as in (0, 1, 0), gives a filter that reads the base level alone, and the third
    // number by itself decides the magnification filter.
    struct Case {
        DrawParameters params;
        GLenum min;
        GLenum mag;
    } cases[] = {
        {DrawParameters(1, 1, 1), GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
        {DrawParameters(2, 0, 0), GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {DrawParameters(0, 1, 0), GL_LINEAR, GL_NEAREST},
        {DrawParameters(1, 0, 1), GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {DrawParameters(2, 1, 0), GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureGL::minFilter(c.params), c.min) << c.params.mipmap << c.params.min;
        EXPECT_EQ(TextureGL::magFilter(c.params), c.mag) << c.params.mag;
    }
}

class TextureGLTest : public RendererGLTest {
protected:
    static GLint levelParameter(const TextureGL& texture, int level, GLenum name) {
        texture.bind(0);
        // OpenGL leaves the value alone when a query fails, so -1 tells a failed query from the 0
        // reported for an undefined level.
        GLint value = -1;
        glGetTexLevelParameteriv(texture.target(), level, name, &value);
        glwBindTexture(0, texture.target(), 0);
        return value;
    }

    static GLint parameter(const TextureGL& texture, GLenum name) {
        texture.bind(0);
        GLint value = -1;
        glGetTexParameteriv(texture.target(), name, &value);
        glwBindTexture(0, texture.target(), 0);
        return value;
    }

    // Reads level `level` of an RGBA8 texture.
    static std::vector<uint8_t> level(const TextureGL& texture, int level, int w, int h) {
        // glGetTexImage writes the whole level whatever w and h say, so they must be the level's
        // true size or the buffer overflows.
        std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
        texture.bind(0);
        glGetTexImage(texture.target(), level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glwBindTexture(0, texture.target(), 0);
        return texels;
    }
};

const DrawParameters kMipmapped(DrawParameters::MM_LINEAR, DrawParameters::IM_LINEAR,
                                DrawParameters::IM_LINEAR);

TEST_F(TextureGLTest, AMipmappedTextureDefinesEveryFurtherLevel) {
    // Nothing is uploaded or generated here, so the levels must come from the constructor. Sizes
    // halve rounding down: 5 x 3, 2 x 1, 1 x 1. Level 3 lies past the end of the chain and reports
    // width 0.
    TextureGL texture(Vec2i(5, 3), PfRGBA8, kMipmapped);
    EXPECT_EQ(levelParameter(texture, 1, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(levelParameter(texture, 1, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(levelParameter(texture, 2, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelParameter(texture, 3, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
}

TEST_F(TextureGLTest, DrawParametersChangeTheFiltersButNotTheLevels) {
    TextureGL plain(Vec2i(4, 4), PfRGBA8, DrawParameters());
    // Compatibility runs one way: a plain texture lacks the levels that mipmapped filtering reads,
    // while a mipmapped one can also be drawn with plain filters.
    EXPECT_FALSE(plain.compatibleDrawParameters(kMipmapped));
    EXPECT_TRUE(plain.compatibleDrawParameters(DrawParameters(0, 1, 1)));
    plain.setDrawParameters(DrawParameters(0, 1, 1));
    EXPECT_EQ(parameter(plain, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(plain, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    TextureGL mipmapped(Vec2i(4, 4), PfRGBA8, kMipmapped);
    EXPECT_TRUE(mipmapped.compatibleDrawParameters(DrawParameters()));
    EXPECT_TRUE(mipmapped.compatibleDrawParameters(kMipmapped));
}

// Each texel of the next level is the truncated mean of the 2 x 2 it covers.
std::vector<uint8_t> halved(const std::vector<uint8_t>& texels, int w, int h) {
    std::vector<uint8_t> result(static_cast<size_t>(w / 2) * (h / 2) * 4);
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int xx, int yy) {
                    return texels[(static_cast<size_t>(yy) * w + xx) * 4 + c];
                };
                // The bytes are summed as int, so four times 255 does not overflow. Texels 1, 2, 2
                // and 2 sum to 7, and the shift gives 1.
                const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                at(2 * x + 1, 2 * y + 1);
                result[(static_cast<size_t>(y) * (w / 2) + x) * 4 + c] =
                    static_cast<uint8_t>(sum >> 2);
            }
        }
    }
    return result;
}

TEST_F(TextureGLTest, MipmapsAreMadeOnceOnTheGPUOrOnTheCPU) {
    auto image = patternImage<uint8_t, 4>(8, 8, &byteAt);
    std::vector<uint8_t> base(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        std::memcpy(&base[static_cast<size_t>(y) * 32], image->line(y), 32);
    }
    const std::vector<uint8_t> level1 = halved(base, 8, 8);
    const std::vector<uint8_t> level2 = halved(level1, 4, 4);

    TextureGL gpu(Vec2i(8, 8), PfRGBA8, kMipmapped);
    gpu.upload(image);
    gpu.generateMipmaps();
    const std::vector<uint8_t> gpuLevel1 = level(gpu, 1, 4, 4);
    for (size_t i = 0; i < level1.size(); ++i) {
        // OpenGL does not fix how the driver rounds its averages, hence the allowance of one step.
        ASSERT_LE(std::abs(gpuLevel1[i] - level1[i]), 1) << "sample " << i;
    }

    // With this bit set the levels are expected from the CPU and compared exactly. Level 2 is
    // derived from the already truncated level 1, because halving in steps can round differently
    // from averaging the base directly.
    _gl->setSystemInfoBits(Renderer::SlowGPUGenerateMipmaps, true);
    TextureGL cpu(Vec2i(8, 8), PfRGBA8, kMipmapped);
    cpu.upload(image);
    cpu.generateMipmaps();
    _gl->setSystemInfoBits(Renderer::SlowGPUGenerateMipmaps, false);
    EXPECT_EQ(level(cpu, 1, 4, 4), level1);
    EXPECT_EQ(level(cpu, 2, 2, 2), level2);

    // A second call, also after new texels, changes nothing.
    auto zeros = patternImage<uint8_t, 4>(8, 8, [](int, int, int) -> uint8_t { return 0; });
    cpu.upload(zeros);
    cpu.generateMipmaps();
    EXPECT_EQ(level(cpu, 1, 4, 4), level1);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
