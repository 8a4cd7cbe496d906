/*
 * Renders the GPU Pro Contrast over a random photo and measures it against two references: a
 * double-precision model of the curve texture lookup, and the CPU filter. Both filters get the
 * same image and the same statistics image, so a difference between them comes from the filters
 * and not from the statistics scan. The settings go to the filters as fractions and to the curve
 * builder as percentages. The model gets a tight limit, the CPU filter a wider one, because the
 * GPU reads its curves from an 8-bit texture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastMinMaxFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

// The GLSL Pro Contrast on Mesa's software renderer against its CPU twin and against what its
// curve texture defines.
namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

class ProContrastGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// Fractions from 0 to 1, in the units of the filter parameters; multiplied by 100 they become the
// percentages of the curve builder.
struct ProContrastSettings {
    float contrast, colorCast, shadows, highlights;
};

// Half-float pixels in [0, 1], black and white among them, the blue channel shifted so that the
// statistics see a colour cast.
Flat<PfRGBA16F> castPhoto(int w, int h) {
    // The fixed seed repeats the same photo in each run. Changing the loop order or the number of
    // draws changes the picture and with it the measured errors.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Flat<PfRGBA16F> photo(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Blue stays within 0.2 to 0.8 while red and green use the full range. Alpha is 1
                // and takes no draw.
                const float v = c == 3 ? 1.0f : (c == 2 ? 0.2f + 0.6f * unit(rng) : unit(rng));
                photo.at(x, y, c) = lumo::imaging::floatToHalf(v);
            }
        }
    }
    // Pixels (0, 0) and (1, 0) are overwritten, so the photo must be at least two pixels wide. The
    // neutral case below reads these two again.
    for (int c = 0; c < 3; ++c) {
        photo.at(0, 0, c) = lumo::imaging::floatToHalf(0.0f);
        photo.at(1, 0, c) = lumo::imaging::floatToHalf(1.0f);
    }
    return photo;
}

SharedFilter configured(lumo::filtering::Filter* filter, const ProContrastSettings& s) {
    // Callers pass a freshly allocated filter and keep just the shared handle. The write lock ends
    // when this function returns, which lets them take a read lock at once.
    const SharedFilter shared = Filter::makeSharedFilter(filter);
    const auto locked = shared->writeLock();
    locked->setParameter(String("correctContrast"), s.contrast);
    locked->setParameter(String("correctColorCast"), s.colorCast);
    locked->setParameter(String("protect_shadows"), s.shadows);
    locked->setParameter(String("protect_hilights"), s.highlights);
    return shared;
}

// What the program computes from its texture, in double: the pixel in the 11-bit domain,
// desaturated as on the CPU, read between the two nearest texels of its channel's row.
double textureDefinition(const IntLut (&curves)[3], int32_t contrastPercent, const double* rgb,
                         int channel) {
    int32_t v[3];
    for (int c = 0; c < 3; ++c) {
        // Clamps to 0 to 1 and rounds to the nearest step: 0.5 gives floor(1023.5 + 0.5) = 1024.
        v[c] = int32_t(std::floor(std::min(std::max(rgb[c], 0.0), 1.0) * 2047.0 + 0.5));
    }
    // Saturation scales the distance from the mean of the channels, in integers like the CPU. A
    // grey pixel equals its mean and stays put, and 100 % returns the channel unchanged.
    const int32_t m = (v[0] + v[1] + v[2]) / 3;
    const int32_t d = m + (v[channel] - m) * proContrastSaturation(contrastPercent) / 100;
    const double p = d * 255.0 / 2047.0;
    // The cap at 254 keeps texel i + 1 inside the 256 texels. For 2047, p is 255, so i is 254 and
    // the weight 1 picks texel 255 exactly; for 1024, p is about 127.56, between texels 127 and
    // 128.
    const int i = std::min(int(std::floor(p)), 254);
    const auto texel = [&](int k) {
        // Texel k holds the curve at k scaled to 11 bits and cut, so texel 127 reads entry 1019.
        // Rounding to 8 bits happens here, before the interpolation, as in the texture.
        return tone::to8(curves[channel](int32_t(float(k) * 8.0274506f))) / 255.0;
    };
    return texel(i) + (texel(i + 1) - texel(i)) * (p - i);
}

TEST_F(ProContrastGPUTest, MatchesItsTextureAndTheCpuTwin) {
    // Neither side is a multiple of the tile size 16, so partial tiles are rendered as well.
    constexpr int kW = 41;
    constexpr int kH = 27;
    const Flat<PfRGBA16F> photo = castPhoto(kW, kH);
    const ImagePtr image = toImage<PfRGBA16F>(photo, 16);
    const SharedFilter minMax = ProContrastMinMaxFilter::create(true);
    const ImagePtr statistics =
        lumo::filtering::computeImage(minMax->readLock()->createResultImage({image}));
    const Flat<PfRGBA8> stats8 = toFlat<PfRGBA8>(statistics);
    const ProContrastStatistics stats = ProContrastStatistics::fromPixels(stats8.samples.data());

    const ProContrastSettings cases[] = {
        {0, 0, 0, 0}, {0.5f, 0.5f, 0.25f, 0.25f}, {1, 1, 0, 0}, {0.3f, 0.8f, 0.6f, 0.1f}};
    double worstTwin = 0.0;
    for (const ProContrastSettings& s : cases) {
        SCOPED_TRACE(testing::Message() << "contrast " << s.contrast << " cast " << s.colorCast);
        const SharedFilter gpu = configured(new ProContrastFilterBaseGPU(0), s);
        const ImagePtr result = gpu->readLock()->createResultImage({image, statistics});
        ASSERT_TRUE(result);
        // `out` is declared outside because the lambda fills it by reference on the worker. The
        // size check after it stops the test before the loops could index an empty result.
        Flat<PfRGBA32F> out(0, 0);
        onWorker([&] { out = toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)); });
        ASSERT_EQ(out.samples.size(), size_t(kW * kH * 4));
        const SharedFilter cpu = configured(new ProContrastFilterBaseCPU(0), s);
        const Flat<PfRGB16> twin = toFlat<PfRGB16>(
            lumo::filtering::computeImage(cpu->readLock()->createResultImage({image, statistics})));

        // The conversion cuts the fraction, so 0.25 becomes 25. The model needs the same
        // percentages as the filters, or it would describe other curves.
        const int32_t percent[4] = {int32_t(s.contrast * 100.0f), int32_t(s.colorCast * 100.0f),
                                    int32_t(s.shadows * 100.0f), int32_t(s.highlights * 100.0f)};
        IntLut curves[3];
        buildProContrastCurves(stats, {percent[0], percent[1], percent[2], percent[3]}, curves);
        // The largest error over the pixels and colour channels of one case. A limit of 1.5e-3 is
        // less than half an 8-bit step of 1 / 255, so a neighbouring texel value would already
        // stand out.
        double fromTexture = 0.0;
        double fromTwin = 0.0;
        for (size_t i = 0; i < size_t(kW * kH); ++i) {
            double rgb[3];
            for (int c = 0; c < 3; ++c) {
                rgb[c] = unitOf<PfRGBA16F>(photo.samples[4 * i + size_t(c)]);
            }
            for (int c = 0; c < 3; ++c) {
                // The GPU result has four samples per pixel and the CPU result three, hence the
                // different strides.
                const double got = out.samples[4 * i + size_t(c)];
                const double e = std::fabs(got - textureDefinition(curves, percent[0], rgb, c));
                const double t = std::fabs(got - twin.samples[3 * i + size_t(c)] / 65535.0);
                // Written so that a NaN counts as the worst.
                fromTexture = e <= fromTexture ? fromTexture : (std::isnan(e) ? 1e9 : e);
                fromTwin = t <= fromTwin ? fromTwin : (std::isnan(t) ? 1e9 : t);
            }
            EXPECT_EQ(out.samples[4 * i + 3], 1.0f);
        }
        // Half-float output and the renderer's texel arithmetic.
        EXPECT_LE(fromTexture, 1.5e-3);
        // The 8-bit texture: half a texel step and what a texel step of a steep curve moves.
        EXPECT_LE(fromTwin, 4.0 / 255.0);
        worstTwin = std::max(worstTwin, fromTwin);
        std::printf("contrast %.2f cast %.2f: GPU %.3g from its texture, %.3g from the CPU\n",
                    double(s.contrast), double(s.colorCast), fromTexture, fromTwin);
        // castPhoto() puts black at pixel 0 and white at pixel 1, so samples 0 and 4 are their red
        // values. They must come out exact, with no tolerance.
        if (s.contrast == 0 && s.colorCast == 0 && s.shadows == 0) {
            // Neutral settings keep black and white.
            EXPECT_EQ(out.samples[0], 0.0f);
            EXPECT_EQ(out.samples[4], 1.0f);
        }
    }
    RecordProperty("worstTwin", std::to_string(worstTwin));
}

TEST_F(ProContrastGPUTest, RefusesStatisticsOfAnotherWidth) {
    const auto image = toImage<PfRGBA16F>(castPhoto(9, 9), 16);
    const SharedFilter gpu = Filter::makeSharedFilter(new ProContrastFilterBaseGPU(0));
    // No worker is needed here, because createResultImage() refuses before a pixel is rendered.
    const auto statistics = toImage<PfRGBA8>(Flat<PfRGBA8>(6, 1), 16);
    EXPECT_FALSE(gpu->readLock()->createResultImage({image, statistics}));
    EXPECT_FALSE(gpu->readLock()->createResultImage({image}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
