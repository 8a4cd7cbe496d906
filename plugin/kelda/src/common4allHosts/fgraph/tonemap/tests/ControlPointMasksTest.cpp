/*
 * Runs the control-point chain from point settings to finished masks and checks the pixels. Chain
 * keeps three filters with the same handles: one makes the table of positions and colours, one the
 * table of slider values, and the mask filter combines both with the image and the statistics. A
 * strategy number picks the slider set and the matching mask object; strategies 0 and 2 are read
 * as byte masks, 1 as floats. The tests cover neutral output, a point's local effect, independence
 * of the tiling, and falloff indices outside the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPCommonValuesSetupFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPParameterValuesSetupFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPointMasksFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

// The values follow the slider order of the strategy chosen in Chain, so the first is contrast for
// strategy 0 but ec for strategy 1. Sliders left out at the end are not set.
struct Point {
    float x, y, diameter;
    std::vector<float> values;
    float activated = 1.0f;
};

// The mask chain over a flat grey image (L 0.4, no chroma) with the points on every filter.
struct Chain {
    Flat<PfRGB32F> image;
    SharedFilter common, values, masks;
    ImagePtr mii;

    // The strategy has to be 0, 1 or 2: it indexes names directly, while the conditionals treat
    // any other number as 2.
    Chain(int w, int h, int strategy, const std::vector<Point>& points) : image(w, h) {
        for (int i = 0; i < w * h; ++i) {
            image.samples[size_t(3 * i)] = 0.4f;
        }
        common = CPCommonValuesSetupFilter::create(toImage(image, 64));
        static const char* const names[3][4] = {{"contrast", "structure", "temperature", "tint"},
                                                {"ec", "detailStrength", "dramaStrength", nullptr},
                                                {"saturation", "blacks", "whites", "inking"}};
        values = strategy == 0   ? CPBrightnessChangesParameterValuesSetupFilter::create()
                 : strategy == 1 ? CPHighPrecisionParameterValuesSetupFilter::create()
                                 : CPDisplayParameterValuesSetupFilter::create();
        // The casts give the branches one common type, which the conditional operator does not
        // find by itself for pointers to separate derived classes.
        const ControlPointMasksPtr strategyObject(
            strategy == 0   ? static_cast<ControlPointMasks*>(new ControlPointMasks0())
            : strategy == 1 ? static_cast<ControlPointMasks*>(new ControlPointMasks1())
                            : static_cast<ControlPointMasks*>(new ControlPointMasks2()));
        masks = ControlPointMasksFilterCPU::create(strategyObject, true);
        // All three filters get their handles in the same order and with the same activation,
        // since the tables list active points by position and carry no handle id.
        for (const Point& p : points) {
            addPoint(common, p.x, p.y, p.diameter, p.activated);
            auto v = values->writeLock();
            const int64_t id = v->addHandle();
            // The null name ends strategy 1 after three sliders; a shorter value list ends the
            // loop sooner.
            for (size_t j = 0; j < p.values.size() && j < 4 && names[strategy][j]; ++j) {
                v->setHandleParameter(id, String(names[strategy][j]), p.values[j]);
            }
            v->setHandleParameter(id, String("activated"), p.activated);
            auto m = masks->writeLock();
            m->setHandleParameter(m->addHandle(), String("activated"), p.activated);
        }
        mii = statisticsImage(w, h, -10.0f, 3.0f);
    }
    // The three filters are set together so that the tables and the masks agree on which points
    // count.
    void setEverywhere(const char* name, float v) {
        setValue(common, name, v);
        setValue(values, name, v);
        setValue(masks, name, v);
    }
    // The image is converted anew on each call, so samples edited after construction reach both
    // the common table and the masks.
    ImagePtr result(int tile = 64) {
        const ImagePtr in = toImage(image, tile);
        return resultOf(masks, {in, resultOf(common, {in}), resultOf(values, {}), mii});
    }
};

TEST(ControlPointMasks, NeutralWithoutPointsOrWhenSwitchedOff) {
    for (const float disable : {0.0f, 1.0f}) {
        // With points, but all switched off by the switch; without points at all.
        const std::vector<Point> points = disable == 1.0f
                                              ? std::vector<Point>{{0.5f, 0.5f, 0.2f, {1, 1, 1, 1}}}
                                              : std::vector<Point>{};
        for (const int strategy : {0, 2}) {
            Chain c(40, 30, strategy, points);
            c.setEverywhere("disableAllControlPoints", disable);
            const Flat<PfRGBA8> m = toFlat<PfRGBA8>(c.result());
            for (int i = 0; i < 40 * 30; ++i) {
                for (int j = 0; j < 4; ++j) {
                    // Channel 3 of strategy 2 is inking, whose default is 0. The other sliders
                    // rest at 0.5, and 0.5 * 255 = 127.5 is cut to 127.
                    ASSERT_EQ(m.samples[size_t(4 * i + j)], strategy == 2 && j == 3 ? 0 : 127);
                }
            }
        }
        Chain c(40, 30, 1, points);
        c.setEverywhere("disableAllControlPoints", disable);
        const Flat<PfRGBA32F> m = toFlat<PfRGBA32F>(c.result());
        EXPECT_EQ(m.at(7, 9, 0), 0.5f);
        // 0.5 * (-10 + 3), from the range that Chain gives to statisticsImage.
        EXPECT_FLOAT_EQ(m.at(7, 9, 1), -3.5f);  // the record's mean
        EXPECT_EQ(m.at(7, 9, 2), 0.5f);
        EXPECT_EQ(m.at(7, 9, 3), 0.5f);
    }
    // 0.99 does not switch the points off.
    Chain c(40, 30, 0, {{0.5f, 0.5f, 0.2f, {1, 1, 1, 1}}});
    c.setEverywhere("disableAllControlPoints", 0.99f);
    // The centre pixel (0.5 * 40, 0.5 * 30) shows the point at work; with the switch in effect it
    // would read 127.
    EXPECT_EQ(toFlat<PfRGBA8>(c.result()).at(20, 15, 0), 254);
}

TEST(ControlPointMasks, APointSetsItsNeighbourhoodAndLeavesFarPixels) {
    // At its centre a point of the image's own colour weighs 1,000,000 against G = 1500.
    struct Case {
        int strategy;
        std::vector<float> values;
        std::vector<int> centre;
    };
    // With the neutral 0.5 weighted by G, a slider at 1 comes to (1,000,000 + 750) / 1,001,500 =
    // 0.99925, or 254.8 of 255, which agrees with 254; a slider at 0 comes to 0.19 and gives 0.
    // Inking has 0 as its neutral value and is expected at the full 255.
    const Case cases[] = {
        {0, {1, 0, 1, 0}, {254, 0, 254, 0}},
        {2, {1, 1, 0, 1}, {254, 254, 0, 255}},
    };
    for (const Case& k : cases) {
        Chain c(200, 150, k.strategy, {{0.25f, 0.2f, 0.1f, k.values}});
        const Flat<PfRGBA8> m = toFlat<PfRGBA8>(c.result());
        for (int j = 0; j < 4; ++j) {
            // The point's own pixel: 0.25 * 200 = 50 and 0.2 * 150 = 30.
            EXPECT_EQ(m.at(50, 30, j), k.centre[size_t(j)]) << j;
        }
        // Far from the point the mask is the neutral value within one level.
        for (int y = 100; y < 150; ++y) {
            for (int x = 150; x < 200; ++x) {
                ASSERT_NEAR(m.at(x, y, 0), 127, 1) << x << "," << y;
            }
        }
    }
    // A stored slider value past 1 is held to the byte range, not wrapped into its low bits.
    Chain over(60, 40, 0, {{0.5f, 0.5f, 0.2f, {2, 2, 2, 2}}});
    // By the same weighting a slider of 2 comes to about 509, whose low byte is 253, so a bound of
    // 254 tells a held value from a wrapped one.
    EXPECT_GE(toFlat<PfRGBA8>(over.result()).at(30, 20, 0), 254);
    // Two points at one place with sliders 0 and 1 weigh the same: exactly neutral.
    Chain two(60, 40, 0, {{0.5f, 0.5f, 0.2f, {0, 0, 0, 0}}, {0.5f, 0.5f, 0.2f, {1, 1, 1, 1}}});
    two.setEverywhere("cpGlobalStrength", 1.0f);
    // The mean is (1,000,000 + G / 2) / (2,000,000 + G), which is 0.5 whatever G is.
    EXPECT_EQ(toFlat<PfRGBA8>(two.result()).at(30, 20, 2), 127);
}

TEST(ControlPointMasks, MasksDoNotDependOnTheTiling) {
    Chain c(123, 77, 1, {{0.3f, 0.6f, 0.3f, {0.9f, 0.2f, 0.7f}}, {0.8f, 0.1f, 0.5f, {0.1f, 1, 0}}});
    // A 256-pixel tile holds the whole 123 x 77 picture, so the reference has no inner tile
    // borders. The float masks of strategy 1 also show differences that bytes would round away.
    const std::vector<float> expected = toFlat<PfRGBA32F>(c.result(256)).samples;
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        EXPECT_EQ(toFlat<PfRGBA32F>(c.result(tile.x)).samples, expected);
    });
}

TEST(ControlPointMasks, FalloffIndicesPastTheTableOrNotANumberTakeItsLastEntry) {
    const float* table = hdrCpFalloffTable();
    const float last = table[kCpFalloffTableSize - 1];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float index;
        int32_t shift;
        float weight;
    };
    // Fractions are cut off (19.7 reads entry 19), negative indices read entry 0, and the shift is
    // subtracted, so 250 at shift 100 reads entry 150. An index of 50650 at shift 100 expects the
    // last entry's value although the difference is 50550. NaN and 1e30 need a bound before any
    // conversion, because turning them into a 32-bit integer is undefined in C++.
    const Case cases[] = {
        {0.0f, 0, 1.0e6f},     {19.7f, 0, table[19]},
        {-3.0f, 0, 1.0e6f},    {50599.0f, 0, last},
        {50600.0f, 0, last},   {1.0e30f, 0, last},
        {inf, 0, last},        {nan, 0, last},
        {100.0f, 100, 1.0e6f}, {250.0f, 100, table[150]},
        {50650.0f, 100, last}, {nan, 100, last},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlPointMasks::weightAt(c.index, c.shift), c.weight)
            << c.index << " " << c.shift;
    }
    // NaN and huge samples in the image go through the same bound.
    Chain chain(30, 20, 0, {{0.5f, 0.5f, 0.2f, {1, 1, 1, 1}}});
    // None of the edited pixels is the point's own, which is (15, 10). At 30 + 20 = 50 the
    // smoothing radius is 0, so the point's row in the common table stays free of NaN and the bad
    // samples act on their own mask pixels.
    chain.image.at(3, 4, 0) = nan;
    chain.image.at(5, 4, 0) = 1.0e30f;
    chain.image.at(7, 4, 0) = 0.0f;  // L = 0: g / L counts as 1
    const Flat<PfRGBA8> m = toFlat<PfRGBA8>(chain.result());
    // The last falloff entry weighs so little against G that the pixel stays neutral, even with
    // the point's sliders at 1.
    EXPECT_EQ(m.at(3, 4, 0), 127);
    EXPECT_EQ(m.at(5, 4, 0), 127);
}

}  // namespace
