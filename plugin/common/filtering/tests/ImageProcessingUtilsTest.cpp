/*
 * Checks the helpers that split the alpha channel off images and pyramids, merge it back, and run
 * a filter over every level of a pyramid. The templates at the top build pyramids from flat random
 * pixels and keep those pixels, so a result can be compared with its input level by level.
 * Pass-through cases compare pointers instead, because there the same object must come back rather
 * than an equal copy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"
#include "plugin/common/filtering/ImageProcessingUtils.h"
#include "plugin/common/filtering/filters/DummyCpuFilter.h"

namespace lumo {
namespace plugin_common {
namespace imageutilstest {

using namespace lumo::filtering::scalingtest;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::imaging::ImagePyramid;
namespace Utils = ImageProcessingUtils;

// The chain 53 x 37 down to 1 x 1, each level its own random pixels.
template <RawPixelFormat PF>
std::vector<Flat<PF>> chain() {
    std::vector<Flat<PF>> levels;
    Vec2i size(53, 37);
    // The seed grows with the level, so levels that get swapped or computed from a neighbour show
    // up as differing pixels.
    for (unsigned seed = 1;; ++seed) {
        levels.push_back(randomFlat<PF>(size.x, size.y, seed));
        if (size == Vec2i(1, 1)) {
            return levels;
        }
        // Halving rounds up, which gives 53 x 37, 27 x 19, 14 x 10, 7 x 5, 4 x 3, 2 x 2 and 1 x 1:
        // seven levels, with odd sizes among them.
        size = Vec2i((size.x + 1) / 2, (size.y + 1) / 2);
    }
}

template <RawPixelFormat PF>
ImagePyramidPtr pyramidOf(const std::vector<Flat<PF>>& levels) {
    std::vector<ImagePtr> images;
    for (const Flat<PF>& level : levels) {
        images.push_back(toImage(level, 16));
    }
    return ImagePyramid::create(images);
}

template <RawPixelFormat PF>
void checkRoundTrip() {
    // The low 12 bits carry the sample kind and depth and are kept; the bits above them select the
    // channels and are replaced by those of RGB.
    constexpr RawPixelFormat Rgb = static_cast<RawPixelFormat>((PF & 0xFFFu) | 0x3B000u);
    const std::vector<Flat<PF>> levels = chain<PF>();
    ImagePyramidPtr alpha;
    const ImagePyramidPtr rgb = Utils::splitAlphaChannel(pyramidOf(levels), alpha);
    // Fatal checks, because the loop below dereferences alpha and indexes all the pyramids by the
    // level count of rgb.
    ASSERT_TRUE(alpha);
    ASSERT_EQ(rgb->levelCount(), int(levels.size()));
    ASSERT_EQ(alpha->levelCount(), int(levels.size()));
    EXPECT_TRUE(rgb->isPyramid());
    const ImagePyramidPtr merged = Utils::mergeAlphaChannel(rgb, alpha);
    for (int i = 0; i < rgb->levelCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rgb->level(i)->pixelFormat(), Rgb);
        EXPECT_EQ(alpha->level(i)->pixelFormat(),
                  static_cast<RawPixelFormat>((PF & 0xFFFu) | 0x41000u));
        EXPECT_EQ(alpha->level(i)->size(), rgb->level(i)->size());
        EXPECT_EQ(merged->level(i)->pixelFormat(), PF);
        // Comparing bits is stricter than comparing floats, where 0.0 equals -0.0 and a NaN
        // differs even from itself.
        EXPECT_TRUE(sameBits(toFlat<PF>(merged->level(i)).samples, levels[size_t(i)].samples));
    }
}

TEST(ImageProcessingUtils, SplitThenMergeGivesEveryRgbaFormatBackBitForBit) {
    checkRoundTrip<lumo::imaging::PfRGBA8>();
    checkRoundTrip<lumo::imaging::PfRGBA16>();
    checkRoundTrip<lumo::imaging::PfRGBA16F>();
    checkRoundTrip<lumo::imaging::PfRGBA32F>();
}

TEST(ImageProcessingUtils, SplitCopiesColourAndAlphaUnchanged) {
    Flat<lumo::imaging::PfRGBA8> pixel(1, 1);
    pixel.samples = {10, 20, 30, 40};
    ImagePyramidPtr alpha;
    const ImagePyramidPtr rgb =
        Utils::splitAlphaChannel(ImagePyramid::createSingle(toImage(pixel, 4)), alpha);
    ASSERT_TRUE(rgb->isSingleImage());
    ASSERT_TRUE(alpha && alpha->isSingleImage());
    EXPECT_EQ(toFlat<lumo::imaging::PfRGB8>(rgb->level(0)).samples,
              (std::vector<uint8_t>{10, 20, 30}));
    EXPECT_EQ(toFlat<lumo::imaging::PfR8>(alpha->level(0)).samples, (std::vector<uint8_t>{40}));
}

TEST(ImageProcessingUtils, ImagesWithoutPlainAlphaPassThrough) {
    const ImagePtr rgb = toImage(randomFlat<lumo::imaging::PfRGB16>(9, 7, 1), 4);
    const ImagePtr bgra = toImage(randomFlat<lumo::imaging::PfBGRA8>(9, 7, 2), 4);
    const ImagePtr rgba = toImage(randomFlat<lumo::imaging::PfRGBA8>(9, 7, 3), 4);
    std::vector<ImagePtr> alphas;
    // The output keeps one image per input, but alphas grows only for images that were split. The
    // two lists do not run in parallel: alphas[0] belongs to out[2] here.
    const std::vector<ImagePtr> out = Utils::splitAlphaChannel({rgb, bgra, rgba}, alphas);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].get(), rgb.get());
    EXPECT_EQ(out[1].get(), bgra.get());
    EXPECT_EQ(out[2]->pixelFormat(), lumo::imaging::PfRGB8);
    EXPECT_EQ(alphas.size(), 1u);

    const ImagePyramidPtr untouched = ImagePyramid::createSingle(rgba);
    // The alpha argument starts out non-null to show that a split without alpha leaves it alone. A
    // caller that tests it afterwards has to pass it in empty.
    ImagePyramidPtr alpha = untouched;
    Utils::splitAlphaChannel(ImagePyramid::createSingle(rgb), alpha);
    EXPECT_EQ(alpha.get(), untouched.get());
}

TEST(ImageProcessingUtils, MergeWithoutAlphaIsTheColourPyramid) {
    const ImagePyramidPtr rgb =
        ImagePyramid::createSingle(toImage(randomFlat<lumo::imaging::PfRGB8>(5, 5, 1), 4));
    EXPECT_EQ(Utils::mergeAlphaChannel(rgb, ImagePyramidPtr()).get(), rgb.get());
}

TEST(ImageProcessingUtils, MergeRefusesAlphaOfAnotherSize) {
    const ImagePyramidPtr rgb =
        ImagePyramid::createSingle(toImage(randomFlat<lumo::imaging::PfRGB8>(8, 6, 1), 4));
    // Both images have 48 pixels, so a comparison of pixel counts alone would miss the mismatch.
    const ImagePyramidPtr alpha =
        ImagePyramid::createSingle(toImage(randomFlat<lumo::imaging::PfR8>(6, 8, 2), 4));
    EXPECT_THROW(Utils::mergeAlphaChannel(rgb, alpha), lumo::imaging::ImagingException);
}

TEST(ImageProcessingUtils, ApplyFilterAndComputeFreezesEveryLevel) {
    const std::vector<Flat<lumo::imaging::PfRGB8>> levels = chain<lumo::imaging::PfRGB8>();
    const lumo::filtering::SharedFilter filter =
        lumo::filtering::Filter::makeSharedFilter(new DummyCpuFilter(false));
    const ImagePyramidPtr result = Utils::applyFilterAndCompute(filter, pyramidOf(levels));
    ASSERT_EQ(result->levelCount(), int(levels.size()));
    for (int i = 0; i < result->levelCount(); ++i) {
        EXPECT_EQ(result->level(i)->pixelFormat(), lumo::imaging::PfRGBA16F);
        // The cast gives null, and the check fails, when a level still rests on another kind of
        // image source.
        EXPECT_TRUE(
            dynamic_cast<lumo::imaging::TilingImageSource*>(result->level(i)->source().get()));
        // The half-float result is read back as 8-bit samples to be comparable with the input.
        // Only the first sample is compared, which is enough to tie each result level to its own
        // source level.
        const Flat<lumo::imaging::PfRGBA8> out = toFlat<lumo::imaging::PfRGBA8>(result->level(i));
        EXPECT_EQ(out.at(0, 0, 0), levels[size_t(i)].at(0, 0, 0));
    }
}

}  // namespace imageutilstest
}  // namespace plugin_common
}  // namespace lumo
