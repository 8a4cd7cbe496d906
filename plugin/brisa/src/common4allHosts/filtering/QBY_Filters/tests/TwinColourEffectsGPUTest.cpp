/*
 * Measures how far the CPU and GPU versions of two colour effects stray from a reference formula
 * written out here. The fixture renders one random photo through both versions with the same
 * settings, evaluates the reference for each pixel, and returns the worst absolute difference per
 * version. Each test then rebuilds the effect's quantised settings by hand, supplies the formula
 * as a lambda, and holds the two errors to separate tolerances. Brilliance/warmth is computed
 * wholly in doubles, while White Neutralizer borrows the effect's own integer curves and checks
 * only the blend that follows them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/WhiteNeutralizer.h"

// Brilliance/warmth and White Neutralizer on Mesa's software renderer and on the CPU, against
// one double-precision evaluation of each effect's formula.
namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = lumo::filtering::FilterData::String;
using EffectSetting = std::vector<std::pair<const char*, float>>;
// The reference: the pixel's channels in [0, 1] to the result's.
using Reference = std::function<void(const double* in, double* out)>;

class TwinColourEffectsGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {
protected:
    // Largest absolute differences of a channel, measured on a scale where 1.0 is full white.
    struct Errors {
        double cpu = 0.0;
        double gpu = 0.0;
    };

    // The worst differences of both twins from `reference` over an 8-bit photo.
    Errors against(Filter* cpuFilter, Filter* gpuFilter, const EffectSetting& setting,
                   const Reference& reference) {
        // The shared filters take over the raw pointers, so callers pass freshly made objects and
        // must not delete them.
        const SharedFilter cpu = Filter::makeSharedFilter(cpuFilter);
        const SharedFilter gpu = Filter::makeSharedFilter(gpuFilter);
        for (const SharedFilter& f : {cpu, gpu}) {
            for (const auto& s : setting) {
                f->writeLock()->setParameter(String(s.first), s.second);
            }
        }
        const Flat<PfRGB8> photo = randomFlat<PfRGB8>(45, 29, 17);
        // The GPU version gets the same photo as RGBA half floats with alpha 1. The rounding this
        // adds is far below one 8-bit step.
        Flat<PfRGBA16F> half(photo.width, photo.height);
        for (size_t i = 0; i < size_t(photo.width * photo.height); ++i) {
            for (int c = 0; c < 4; ++c) {
                half.samples[4 * i + c] = lumo::imaging::floatToHalf(
                    c == 3 ? 1.0f : float(photo.samples[3 * i + size_t(c)]) / 255.0f);
            }
        }
        const Flat<PfRGB8> fromCpu = toFlat<PfRGB8>(lumo::filtering::computeImage(
            cpu->readLock()->createResultImage({toImage<PfRGB8>(photo, 16)})));
        const ImagePtr result = gpu->readLock()->createResultImage({toImage<PfRGBA16F>(half, 16)});
        EXPECT_TRUE(result);
        Flat<PfRGBA32F> fromGpu(0, 0);
        // A missing result leaves the image empty; the size check after it then reports the
        // failure, and the loop below skips the GPU comparison instead of reading past the end.
        if (result) {
            onWorker([&] { fromGpu = toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)); });
        }
        EXPECT_EQ(fromGpu.samples.size(), size_t(photo.width * photo.height * 4));
        Errors worst;
        for (size_t i = 0; i < size_t(photo.width * photo.height); ++i) {
            double in[3];
            double out[3];
            for (int c = 0; c < 3; ++c) {
                in[c] = photo.samples[3 * i + size_t(c)] / 255.0;
            }
            // The reference starts from the exact 8-bit samples, so the half-float rounding counts
            // towards the GPU's error.
            reference(in, out);
            for (int c = 0; c < 3; ++c) {
                const double e = std::fabs(fromCpu.samples[3 * i + size_t(c)] / 255.0 - out[c]);
                worst.cpu = std::max(worst.cpu, e);
                if (fromGpu.samples.size() > 4 * i + 3) {
                    const double g = std::fabs(fromGpu.samples[4 * i + size_t(c)] - out[c]);
                    // std::max(worst, NaN) would return worst and hide a NaN pixel, so a NaN is
                    // recorded as a huge error, which later pixels cannot lower.
                    worst.gpu = std::isnan(g) ? 1e9 : std::max(worst.gpu, g);
                }
            }
        }
        return worst;
    }
};

// The CPU stays within one 8-bit step of the formula; the GPU reads its tables from 8-bit
// lookup tiles, which allow it two.
constexpr double kCpuTolerance = 1.0 / 255.0;
// In the printed figures the limits appear as 0.0039 for the CPU and 0.0078 for the GPU.
constexpr double kGpuTolerance = 2.0 / 255.0;

TEST_F(TwinColourEffectsGPUTest, BrillianceWarmthMeetsItsFormula) {
    const EffectSetting settings[] = {{},
                                      {{"warmth", 1.0f}},
                                      {{"warmth", 0.0f}, {"saturation", 1.0f}},
                                      {{"warmth", 0.8f}, {"saturation", 0.0f}},
                                      {{"warmth", 0.3f}, {"saturation", 0.75f}}};
    for (const EffectSetting& s : settings) {
        // These must equal the effect's defaults, because a setting that is not listed keeps its
        // value here. Any name other than "warmth" is taken as the brilliance, which the effect
        // calls "saturation".
        float warmth = 0.5f;
        float brilliance = 0.5f;
        for (const auto& p : s) {
            (std::string(p.first) == "warmth" ? warmth : brilliance) = p.second;
        }
        // Truncates to whole hundredths before any arithmetic, since the slopes below depend on
        // integer steps of k.
        const int k = int(warmth * 100.0f);
        // Brilliance 0.5 gives a factor of 1 and leaves colour distances alone, 0 removes them,
        // and 0.75 multiplies them by 1.5.
        const double w = int(brilliance * 100.0f) / 50.0;
        // The divisions are integer ones and truncate towards zero, which sets the steps of the
        // slopes. At k = 80, 30 / 6 = 5 and 30 / 24 = 1 give 1.05, 1.01 and 0.95; at k = 30, -20 /
        // 24 is 0, so green keeps a slope of exactly 1.
        const double slope[3] = {(100 + (k - 50) / 6) / 100.0, (100 + (k - 50) / 24) / 100.0,
                                 (100 - (k - 50) / 6) / 100.0};
        const auto table = [&](int c, double v) { return std::clamp(v * slope[c], 0.0, 1.0); };
        const Errors e =
            against(new BrillianceWarmthFilterCPU(false), new BrillianceWarmthFilterGPU(false), s,
                    [&](const double* in, double* out) {
                        double t[3];
                        for (int c = 0; c < 3; ++c) {
                            t[c] = table(c, in[c]);
                        }
                        // Green counts twice in the grey that distances are measured from, and the
                        // grey is taken after the first pass of the warmth table.
                        const double a = (t[0] + 2 * t[1] + t[2]) / 4;
                        for (int c = 0; c < 3; ++c) {
                            // The table is applied a second time here, so at neutral brilliance a
                            // channel is scaled by the square of its slope unless it is clipped.
                            // The clamp in the table also bounds values that the brilliance factor
                            // pushes out of range.
                            out[c] = table(c, a + (t[c] - a) * w);
                        }
                    });
        std::printf("brilliance/warmth %.2f %.2f: CPU %.4f, GPU %.4f of the formula\n",
                    double(brilliance), double(warmth), e.cpu, e.gpu);
        EXPECT_LE(e.cpu, kCpuTolerance) << brilliance << " " << warmth;
        EXPECT_LE(e.gpu, kGpuTolerance) << brilliance << " " << warmth;
    }
}

TEST_F(TwinColourEffectsGPUTest, WhiteNeutralizerMeetsItsFormula) {
    const EffectSetting settings[] = {
        {},
        {{"neutralize", 1.0f}, {"adjust", 1.0f}},
        {{"neutralize", 0.7f}, {"protect_shadows", 0.5f}, {"protect_hilights", 0.4f}},
        {{"neutralize", 1.0f},
         {"advancedColor_Red", 0.5f},
         {"advancedColor_Green", 0.6f},
         {"advancedColor_Blue", 0.9f}}};
    for (const EffectSetting& s : settings) {
        // A filter that is never rendered; it only carries the settings so that the key can be
        // quantised with the effect's own parameter names and factors. It needs the same settings
        // as the two versions under test.
        WhiteNeutralizerFilterCPU probe(false);
        for (const auto& p : s) {
            probe.setParameter(String(p.first), p.second);
        }
        std::vector<int32_t> key;
        for (const KernelParameter& p : probe.keyParameters()) {
            key.push_back(ColourEffectFilterCPU::quantised(probe, p.name, p.factor));
        }
        const std::unique_ptr<ColourEffectData> data(whiteneutralizerfilter::buildData(key));
        const auto& d = static_cast<const whiteneutralizerfilter::QBYPreprocessData&>(*data);
        // The formula uses entry 2 of the key as the neutralize amount and entries 4 to 6 as the
        // white's red, green and blue.
        const double n = key[2];
        // Upper limit of the blend weight in percent. The first term rules for small amounts and
        // the second for large ones: 30 gives 60, 70 gives 85 and 100 gives 100, while 0 switches
        // the blend off.
        const double most = std::min(2 * n, n / 2 + 50);
        // The curves are integer tables over the 11-bit steps, and how near a pixel lies to the
        // white is counted in whole steps; the blend itself is exact.
        const Errors e = against(
            new WhiteNeutralizerFilterCPU(false), new WhiteNeutralizerFilterGPU(false), s,
            [&](const double* in, double* out) {
                int32_t t[3];
                int32_t a[3];
                for (int c = 0; c < 3; ++c) {
                    // The tone curve comes first and the channel gain works on its result.
                    // Nearness to the white is judged on the toned values, but the blend uses the
                    // gained ones.
                    t[c] = d.tone(int32_t(std::lround(in[c] * 2047.0)));
                    a[c] = d.gain[c](t[c]);
                }
                const int32_t e1 = (t[0] + t[1] + t[2]) / 224 - (key[4] + key[5] + key[6]) / 3;
                // Dividing by 8 brings an 11-bit difference to the 8-bit scale of the white. For
                // tones 1600 and 1440 and a white of 255, 235 this is 20 + 235 - 255 = 0, so the
                // pixel has the white's own red-green balance.
                const int32_t e2 = (t[0] - t[1]) / 8 + key[5] - key[4];
                const int32_t e3 = (t[0] - t[2]) / 8 + key[6] - key[4];
                const int32_t spread = std::abs(e1) + 2 * std::abs(e2) + 2 * std::abs(e3);
                // The weight falls as the spread grows and reaches 0 for distant colours. With n =
                // 100, a spread of 150 gives 120 - 40 = 80, and from 450 on nothing is blended.
                const double weight =
                    std::clamp(120 - 40 * spread / int32_t(n + 50), 0, int32_t(most));
                const double avg = (a[0] + a[1] + a[2]) / 3.0;
                for (int c = 0; c < 3; ++c) {
                    // Weights are percentages, so the sum is divided by 100 before 2047 maps it
                    // back to the range 0 to 1.
                    out[c] =
                        std::clamp((avg * weight + a[c] * (100 - weight)) / 100 / 2047.0, 0.0, 1.0);
                }
            });
        std::printf("white neutralizer case: CPU %.4f, GPU %.4f of the formula\n", e.cpu, e.gpu);
        EXPECT_LE(e.cpu, kCpuTolerance);
        EXPECT_LE(e.gpu, kGpuTolerance);
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
