#include <gtest/gtest.h>

#include <cmath>

#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPCommonValuesSetupFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB32F;
using lumo::math::Vec2i;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

// (L, a, b) with L = 0.1 + x / 1000 + y / 2000, a = x / 500, b = -y / 500: every pixel its own.
Flat<PfRGB32F> lab(int w, int h) {
    Flat<PfRGB32F> f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            f.at(x, y, 0) = 0.1f + float(x) / 1000.0f + float(y) / 2000.0f;
            f.at(x, y, 1) = float(x) / 500.0f;
            f.at(x, y, 2) = -float(y) / 500.0f;
        }
    }
    return f;
}

Flat<PfR32F> table(const lumo::filtering::SharedFilter& filter, const Flat<PfRGB32F>& image) {
    return toFlat<PfR32F>(resultOf(filter, {toImage(image, 64)}));
}

TEST(CPCommonValuesSetup, RowsOfTheActivePointsInHandleOrder) {
    // 300 x 200 (W + H = 500): a radius of 0, the point's own pixel.
    const Flat<PfRGB32F> image = lab(300, 200);
    const auto filter = CPCommonValuesSetupFilter::create(toImage(lab(600, 400), 64));
    addPoint(filter, 0.5f, 0.25f, 0.2f);
    addPoint(filter, 0.1f, 0.9f, 0.5f, 0.5f);  // 0.5 truncates to off
    addPoint(filter, 0.9f, 0.1f, 0.95f);
    const int64_t last = addPoint(filter, 0.2f, 0.3f, 1.0f);
    Flat<PfR32F> t = table(filter, image);
    struct Row {
        int x, y;
        float diameter;
    };
    const Row rows[] = {{150, 50, 0.2f}, {270, 20, 0.95f}, {60, 60, 1.0f}};
    // Mean size at this level: (600 + 400) / 2 x 0.5.
    const float meanSize = 250.0f;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Row& r = rows[k];
        EXPECT_EQ(t.at(0, k, 0), float(r.x));
        EXPECT_EQ(t.at(1, k, 0), float(r.y));
        float factor = (0.5f + 0.5f) * 880.0f * 100.0f / ((600.0f * r.diameter + 5.0f) * meanSize);
        if (r.diameter > 0.92f) {
            factor *= (1.0f - r.diameter) * 12.5f;
        }
        EXPECT_FLOAT_EQ(t.at(2, k, 0), factor);
        const float l = image.at(r.x, r.y, 0);
        EXPECT_EQ(t.at(3, k, 0), l);  // below the knee
        EXPECT_FLOAT_EQ(t.at(4, k, 0), image.at(r.x, r.y, 1));
        EXPECT_FLOAT_EQ(t.at(5, k, 0), image.at(r.x, r.y, 2));
        EXPECT_NEAR(t.at(6, k, 0), 3.0f * std::log2(l), 3.0f * 5.3e-3f);
        EXPECT_EQ(t.at(7, k, 0), 500.0f);
        EXPECT_EQ(t.at(8, k, 0), 300.0f);
    }
    EXPECT_EQ(t.at(2, 2, 0), 0.0f);  // diameter 1: distance no longer counts
    EXPECT_EQ(t.at(0, 3, 0), 0.0f);  // no fourth row

    // Deactivating a point moves the later ones up; switching all off leaves no rows.
    filter->writeLock()->setHandleParameter(last, lumo::filtering::FilterData::String("activated"),
                                            0.0f);
    t = table(filter, image);
    EXPECT_EQ(t.at(0, 1, 0), 270.0f);
    EXPECT_EQ(t.at(0, 2, 0), 0.0f);
    setValue(filter, "disableAllControlPoints", 1.0f);
    for (const float v : table(filter, image).samples) {
        ASSERT_EQ(v, 0.0f);
    }
}

TEST(CPCommonValuesSetup, SmoothingRadiusEdgesAndBrightPoints) {
    struct Case {
        int w, h, radius;
    };
    for (const Case& c : {Case{256, 256, 0}, Case{257, 256, 1}, Case{1025, 0, 2}, Case{2049, 0, 3},
                          Case{4097, 0, 4}}) {
        EXPECT_EQ(BinomialKernel::radiusFor(c.w, c.h), c.radius) << c.w;
    }
    // 300 x 213 (513): radius 1. A point at (1, 1) maps to (W, H) and reads the edge pixels.
    Flat<PfRGB32F> bright(300, 213);
    for (int i = 0; i < 300 * 213; ++i) {
        bright.samples[size_t(3 * i)] = 2.5f;
    }
    const auto filter = CPCommonValuesSetupFilter::create(toImage(bright, 64));
    addPoint(filter, 1.0f, 1.0f, 0.2f);
    const Flat<PfR32F> t = table(filter, bright);
    EXPECT_EQ(t.at(0, 0, 0), 300.0f);
    EXPECT_EQ(t.at(1, 0, 0), 213.0f);
    // From 2 on the strengths are at one tenth; the luminance is knee-curved.
    EXPECT_FLOAT_EQ(t.at(7, 0, 0), 50.0f);
    EXPECT_FLOAT_EQ(t.at(8, 0, 0), 30.0f);
    EXPECT_NEAR(t.at(3, 0, 0), 0.997f + 0.1f * (2.5f - 1.24f), 0.01f);
}

}  // namespace
