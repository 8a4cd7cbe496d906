#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlackAndWhitePointFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

BAWRecord recordOf(const ImagePtr& image) {
    const Flat<PfR32F> f = toFlat<PfR32F>(image);
    EXPECT_EQ(f.width, 10);
    EXPECT_EQ(f.height, 1);
    return BAWRecord::readFromScanline(f.samples.data());
}

struct Root {
    float bins = 256.0f, lower = 0.03f, upper = 0.5f;
};

// The root filter over one image as all three of its inputs.
BAWRecord measure(const Flat<PfR32F>& image, const Root& r, float minl, float maxl) {
    const auto root = BlackAndWhitePointFilter::RootFilter::create();
    setValue(root, "histogramBins", r.bins);
    setValue(root, "lowerPercentile", r.lower);
    setValue(root, "upperPercentile", r.upper);
    const ImagePtr in = toImage(image, 32);
    return recordOf(
        resultOf(root, {in, in, in, statisticsImage(image.width, image.height, minl, maxl)}));
}

Flat<PfR32F> flat(int w, int h, const std::vector<float>& values) {
    Flat<PfR32F> f(w, h);
    f.samples = values;
    return f;
}

// The n-th smallest value, n as the percentile search counts it.
float nthSmallest(std::vector<float> v, float fraction) {
    size_t n = std::max<size_t>(1, size_t(double(float(v.size()) * fraction) + 0.5));
    std::sort(v.begin(), v.end());
    return v[n - 1];
}

TEST(BlackAndWhitePointRoot, PercentilesAndMedianOfARamp) {
    // A shuffled ramp of 1,000 values from -5 to 4.99.
    std::vector<float> values;
    for (int i = 0; i < 1000; ++i) {
        values.push_back(-5.0f + 0.01f * float((i * 389) % 1000));
    }
    struct Case {
        Root root;
        float lowerFraction, upperFraction;
    };
    const Case cases[] = {
        {Root{}, 0.0003f, 0.005f},
        {Root{64.0f, 1.0f, 0.0f}, 0.01f, 0.01f},
        // 0 gives the minimum, 1 the maximum (pu rounds to 1).
        {Root{4096.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const BAWRecord b = measure(flat(40, 25, values), c.root, -5.0f, 5.0f);
        EXPECT_EQ(b.reserved, 0.0f);
        EXPECT_EQ(b.adjustedLower, nthSmallest(values, c.lowerFraction));
        std::vector<float> negated(values);
        for (float& v : negated) {
            v = -v;
        }
        EXPECT_EQ(b.adjustedUpper, -nthSmallest(negated, c.upperFraction));
        // The median of the ramp (samples 0.01 apart) within one bin of the histogram.
        EXPECT_NEAR(b.adjustedMedian, -0.005f, 10.0f / c.root.bins + 0.0051f) << c.root.bins;
        EXPECT_EQ(b.perceivedLower, b.adjustedLower);
        EXPECT_EQ(b.perceivedMedian, b.adjustedMedian);
        EXPECT_EQ(b.sinterUpper, b.adjustedUpper);
    }
}

TEST(BlackAndWhitePointRoot, DegenerateImagesAndSamples) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One pixel: both percentiles are the pixel, the median the range's start.
    BAWRecord b = measure(flat(1, 1, {2.5f}), Root{}, 0.0f, 4.0f);
    EXPECT_EQ(b.adjustedLower, 2.5f);
    EXPECT_EQ(b.adjustedUpper, 2.5f);
    EXPECT_EQ(b.adjustedMedian, 2.5f);
    EXPECT_EQ(b.sinterMedian, 0.0f);

    // A constant image: everything is the constant (the sinter median over the record's range
    // lands in the bin of the constant).
    b = measure(flat(7, 3, std::vector<float>(21, -1.25f)), Root{}, -2.0f, 2.0f);
    EXPECT_EQ(b.adjustedLower, -1.25f);
    EXPECT_EQ(b.adjustedMedian, -1.25f);
    EXPECT_EQ(b.adjustedUpper, -1.25f);
    EXPECT_GE(b.sinterMedian, -1.25f - 4.0f / 256.0f);
    EXPECT_LE(b.sinterMedian, -1.25f + 4.0f / 256.0f);

    // NaN samples enter neither the heaps nor the histogram; sinter values outside the
    // record's range count in its end bins.
    std::vector<float> values;
    for (int i = 0; i < 100; ++i) {
        values.push_back(i % 3 == 0 ? nan : float(i));
    }
    b = measure(flat(10, 10, values), Root{}, 10.0f, 20.0f);
    for (const float v : {b.adjustedLower, b.adjustedMedian, b.adjustedUpper, b.sinterLower,
                          b.sinterMedian, b.sinterUpper}) {
        EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(b.adjustedLower, 1.0f);
    EXPECT_EQ(b.adjustedUpper, 98.0f);
    EXPECT_GE(b.sinterMedian, 10.0f);
    EXPECT_LE(b.sinterMedian, 20.0f);
}

TEST(BlackAndWhitePointRoot, HistogramBinsOutsideTheSoundRangeAreRefused) {
    const Flat<PfR32F> image = logLuminance(20, 10, 1);
    EXPECT_NO_THROW(measure(image, Root{65536.0f}, -12.0f, 4.0f));
    for (const float bins : {2147483648.0f, 0.5f, 0.0f}) {
        EXPECT_THROW(measure(image, Root{bins}, -12.0f, 4.0f), std::exception) << bins;
    }
}

TEST(BlackAndWhitePointFilter, NeutralStrengthsMeasureTheLuminanceItself) {
    const Flat<PfR32F> lum = logLuminance(203, 151, 31);
    const ImagePtr image = toImage(lum, 64);
    const auto stats = statisticsOf(image);
    const auto filter = BlackAndWhitePointFilter::create();
    setValue(filter, "strength", 0.0f);
    setValue(filter, "strengthForPerceivedBrightnessCorr", 0.0f);
    const BAWRecord graph =
        recordOf(resultOf(filter, {image, stats.at("histdataimg"), stats.at("miidataimg")}));
    lumo::imaging::TileArray mii(1, 1);
    mii(0, 0) = stats.at("miidataimg")->getTile(0, 0, false);
    const MIIRecord record = lumo::kelda::tonemap::readStatistics(mii);
    const BAWRecord direct = measure(lum, Root{}, record.minl, record.maxl);
    EXPECT_EQ(graph.adjustedLower, direct.adjustedLower);
    EXPECT_EQ(graph.adjustedMedian, direct.adjustedMedian);
    EXPECT_EQ(graph.adjustedUpper, direct.adjustedUpper);
    EXPECT_EQ(graph.perceivedMedian, direct.adjustedMedian);
    // The sinter image is the luminance mapped by its tables: its own, ordered values.
    EXPECT_LE(graph.sinterLower, graph.sinterMedian);
    EXPECT_LE(graph.sinterMedian, graph.sinterUpper);
    EXPECT_GE(graph.sinterLower, record.minl);
    EXPECT_LE(graph.sinterUpper, record.maxl);

    // With strength the adjusted image moves toward the mean: its range narrows.
    setValue(filter, "strength", 0.8f);
    const BAWRecord strong =
        recordOf(resultOf(filter, {image, stats.at("histdataimg"), stats.at("miidataimg")}));
    EXPECT_LT(strong.adjustedUpper - strong.adjustedLower,
              direct.adjustedUpper - direct.adjustedLower);
    EXPECT_EQ(strong.perceivedMedian, graph.perceivedMedian);
}

}  // namespace
