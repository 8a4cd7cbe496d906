/*
 * Renders the GPU mix and the CPU mix from the same sources and settings and compares both with
 * the double reference, channel by channel. For each case it bounds the distance from GPU to
 * reference and from GPU to CPU; the distance from CPU to reference is printed for information.
 * The sources are a half-float RGBA image and two 16-bit lanes, and alpha takes no part in the
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/LscMixReference.h"

// The GLSL mix on Mesa's software renderer against its CPU twin and the double reference.
namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = lumo::filtering::FilterData::String;

class LscAndSinterMixGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(LscAndSinterMixGPUTest, MatchesTheReference) {
    // Neither side is a multiple of the 16-pixel input tiles: 37 = 2 * 16 + 5 and 23 = 16 + 7, so
    // part tiles reach the GPU as well.
    constexpr int kW = 37;
    constexpr int kH = 23;
    const Flat<PfRGBA16F> image = randomFlat<PfRGBA16F>(kW, kH, 5);
    const Flat<PfR16> lanes[2] = {randomFlat<PfR16>(kW, kH, 6), randomFlat<PfR16>(kW, kH, 7)};
    const std::vector<ImagePtr> sources = {
        toImage<PfRGBA16F>(image, 16), toImage<PfR16>(lanes[0], 16), toImage<PfR16>(lanes[1], 16)};
    const std::vector<mixref::Settings> settings = {
        {},
        {{"strength0", 60}, {"strength1", -40}, {"strengthFactor", 80}, {"contrast", 50}},
        {{"strength0", 70},
         {"sinterStrucLscMode0", 5},
         {"strength0_hi", 40},
         {"strength0_low", 20},
         {"protectShadows", 50},
         {"brightness", -30}},
        {{"strength1", 90},
         {"sinterStrucLscMode1", 6},
         {"strength1_med", 60},
         {"strength0", 80},
         {"sinterStrucLscMode0", 4},
         {"contrast", -60}},
        {{"strength0", 40},
         {"selectedChannel0", 2},
         {"strength1", 50},
         {"selectedChannel1", 4},
         {"saturation", 40},
         {"totalStrength", 70},
         {"boostShadows", 40}}};
    // These two run over all the cases, while `worst` and `apart` start again at 0 for each one.
    double worstOfAll = 0.0;
    double cpuWorst = 0.0;
    for (const mixref::Settings& s : settings) {
        // New filters for each case, so parameters the case does not name are back at their
        // defaults.
        const SharedFilter gpu = Filter::makeSharedFilter(new LscAndSinterMixFilterGPU(false));
        for (const auto& [name, value] : s) {
            gpu->writeLock()->setParameter(String(name.c_str()), float(value));
        }
        const ImagePtr result = gpu->readLock()->createResultImage(sources);
        ASSERT_TRUE(result);
        Flat<PfRGBA32F> out(0, 0);
        // `out` is captured by reference and read on the next line, so the computation must have
        // finished when `onWorker` returns.
        onWorker([&] { out = toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)); });
        // Asserted because the loop below indexes up to 4 * i + 2 without further checks.
        ASSERT_EQ(out.samples.size(), size_t(kW * kH * 4));
        const SharedFilter cpu = Filter::makeSharedFilter(new LscAndSinterMixFilterCPU(false));
        for (const auto& [name, value] : s) {
            cpu->writeLock()->setParameter(String(name.c_str()), float(value));
        }
        // The CPU result has three 16-bit samples per pixel and the GPU result four floats, hence
        // the offsets 3 * i and 4 * i below. A 16-bit step, about 1.5e-5, is small beside the
        // tolerances.
        const Flat<lumo::imaging::PfRGB16> twin = toFlat<lumo::imaging::PfRGB16>(
            lumo::filtering::computeImage(cpu->readLock()->createResultImage(sources)));
        double worst = 0.0;
        double apart = 0.0;
        for (size_t i = 0; i < size_t(kW * kH); ++i) {
            double o[3];
            for (int c = 0; c < 3; ++c) {
                o[c] = unitOf<PfRGBA16F>(image.samples[4 * i + size_t(c)]);
            }
            const double p[2] = {lanes[0].samples[i] / 65535.0, lanes[1].samples[i] / 65535.0};
            double expected[3];
            mixref::mixPixel(s, o, p, expected);
            for (int c = 0; c < 3; ++c) {
                // `std::max` keeps its first argument when the second is NaN, so a NaN would leave
                // no mark there. For `worst` it fails `e <= worst` and becomes 1e9, which stays
                // the maximum and breaks the bound.
                const double e = std::fabs(out.samples[4 * i + size_t(c)] - expected[c]);
                apart = std::max(apart, std::fabs(out.samples[4 * i + size_t(c)] -
                                                  twin.samples[3 * i + size_t(c)] / 65535.0));
                cpuWorst = std::max(
                    cpuWorst, std::fabs(twin.samples[3 * i + size_t(c)] / 65535.0 - expected[c]));
                // Written so that a NaN counts as the worst.
                worst = e <= worst ? worst : (std::isnan(e) ? 1e9 : e);
            }
        }
        // Both sides share the fast logarithm and exponential, whose error near black reaches
        // about 2.3e-3 against exact powers: the sides agree closer than either to the reference.
        EXPECT_LE(apart, 2e-3) << "case " << (&s - settings.data());
        // `s` refers to an element of `settings`, so the pointer difference is the index of the
        // case.
        EXPECT_LE(worst, 3e-3) << "case " << (&s - settings.data());
        worstOfAll = std::max(worstOfAll, worst);
        std::printf("case %d: GPU %.3g from the reference, %.3g from the CPU\n",
                    int(&s - settings.data()), worst, apart);
    }
    RecordProperty("worst", std::to_string(worstOfAll));
    std::printf("against the reference: GPU worst %.3g, CPU worst %.3g\n", worstOfAll, cpuWorst);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
