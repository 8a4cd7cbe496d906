/*
 * Tests the filter that turns a single shot into linear values through a built-in inverse
 * response, and the filter that converts between RGB and a lightness-and-opponent form. Samples go
 * in as a one-row image of the chosen pixel format and come back as float RGB. One filter object
 * serves several evaluations within a test, and a parameter is set anew before each of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/Rgba2LabFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/SingleShotToHDRFilter.h"

namespace {

using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32F;
using lumo::kelda::SingleShotToHDRFilter;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;

// PF has to be named by the caller, since it cannot be deduced from a braced list. The width is
// the sample count over the channels of PF, so eight RGBA samples make two pixels; the result is
// read as three channels whatever went in.
template <lumo::imaging::RawPixelFormat PF>
std::vector<float> run(const SharedFilter& filter, const char* parameter, float value,
                       const std::vector<lumo::filtering::kit::Sample<PF>>& samples) {
    filter->writeLock()->setParameter(String(parameter), value);
    Flat<PF> in(int(samples.size() / lumo::filtering::kit::kChannels<PF>), 1);
    in.samples = samples;
    return toFlat<PfRGB32F>(utils::computeFilterResult(filter, toImage(in, 2))).samples;
}

void expectNear(const std::vector<float>& a, const std::vector<float>& b, float tolerance) {
    // ASSERT_EQ leaves this helper on a size mismatch, before the loop could read past the shorter
    // vector; the calling test carries on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i], b[i], tolerance) << "sample " << i;
    }
}

TEST(SingleShotToHDRFilter, UndoesTheBuiltInResponse) {
    const SharedFilter filter = SingleShotToHDRFilter::create(false);
    // In ProPhoto RGB the colour conversions are the identity.
    expectNear(run<PfRGB8>(filter, "workingColorSpace", 2, {128, 128, 128, 0, 0, 0, 255, 255, 255}),
               {0.238968f, 0.238968f, 0.238968f, 0.000977f, 0.000977f, 0.000977f, 1, 1, 1}, 1e-5f);
    // 32768 / 65535 * 255 is about 127.502, so the result has to fall between entries 127 and 128:
    // 16-bit input is interpolated, not rounded to a table entry.
    const float mid = run<PfRGB16>(filter, "workingColorSpace", 2, {32768, 32768, 32768})[0];
    EXPECT_GT(mid, SingleShotToHDRFilter::inverseResponse(127.0f));
    EXPECT_LT(mid, SingleShotToHDRFilter::inverseResponse(128.0f));
    // White stays white in the other spaces; above 1 reads the top entry, below 0 and NaN the
    // first; an unknown working space is taken as ProPhoto RGB; alpha plays no part.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float space : {0.0f, 1.0f}) {
        expectNear(run<PfRGB32F>(filter, "workingColorSpace", space, {1, 1, 1}), {1, 1, 1}, 1e-4f);
    }
    // Two RGBA pixels: (3, 3, 3) with alpha 0.5 and (-1, NaN, -1) with alpha 9.
    expectNear(run<PfRGBA32F>(filter, "workingColorSpace", 7, {3, 3, 3, 0.5f, -1, nan, -1, 9}),
               {1, 1, 1, 0.000977f, 0.000977f, 0.000977f}, 1e-5f);
}

TEST(SingleShotToHDRFilter, TheTableRisesThroughItsMeasuredLevels) {
    // Starting from 0 with a strict comparison also requires the first entry to be above 0; equal
    // neighbours or a NaN fail as well.
    float previous = 0.0f;
    for (int i = 0; i < 256; ++i) {
        const float t = SingleShotToHDRFilter::inverseResponse(float(i));
        EXPECT_GT(t, previous) << i;
        previous = t;
    }
    EXPECT_FLOAT_EQ(SingleShotToHDRFilter::inverseResponse(64), 0.106484f);
    EXPECT_FLOAT_EQ(SingleShotToHDRFilter::inverseResponse(254), 0.922696f);
    EXPECT_EQ(SingleShotToHDRFilter::inverseResponse(255), 1.0f);
}

TEST(Rgba2LabFilter, ConvertsForwardAndBack) {
    const SharedFilter filter = lumo::kelda::Rgba2LabFilter::create(false);
    const std::vector<float> rgb = {1, 1, 1, 0.125f, 0.125f, 0.125f, 1, 0, 0, 0, 0, 0};
    // The lightness of a grey is its cube root: 0.125 gives 0.5 with both opponent channels at 0.
    const std::vector<float> lab = run<PfRGB32F>(filter, "rgb2lab", 1, rgb);
    expectNear(lab,
               {1, 0, 0, 0.5f, 0, 0, 0.6063f, 0.7672f, 0.6951f, 1.1920929e-7f, -5.96e-7f, 2.38e-7f},
               2e-4f);
    // Back again within the six decimals of the fixed inverse; black stays black.
    std::vector<float> back = run<PfRGB32F>(filter, "rgb2lab", 0.5f, lab);
    // Drops the fourth pixel, whose forward result is the small lightness floor and not 0. Black
    // is checked separately from exact zeros.
    back.resize(9);
    expectNear(back, {1, 1, 1, 0.125f, 0.125f, 0.125f, 1, 0, 0}, 1e-4f);
    EXPECT_EQ(run<PfRGB32F>(filter, "rgb2lab", 0, {0, 0, 0}), (std::vector<float>{0, 0, 0}));
}

}  // namespace
