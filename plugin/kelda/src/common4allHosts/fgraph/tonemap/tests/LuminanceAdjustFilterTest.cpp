#include <gtest/gtest.h>

#include <cmath>

#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LuminanceAdjustFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

struct Inputs {
    Flat<PfR32F> lum, gauss, lsc;
    HDRImageStats::Result stats;
    float avg = 0.0f;
};

Inputs inputs(int w, int h) {
    Inputs in{logLuminance(w, h, 1), logLuminance(w, h, 2), logLuminance(w, h, 3), {}, 0.0f};
    in.stats = statisticsOf(toImage(in.lum, 64));
    lumo::imaging::TileArray mii(1, 1);
    mii(0, 0) = in.stats.at("miidataimg")->getTile(0, 0, false);
    in.avg = lumo::kelda::tonemap::readStatistics(mii).avg;
    return in;
}

std::vector<float> adjust(const Inputs& in, float strength, float weight, int tile,
                          float surreal = 0.0f, float debug = 0.5f) {
    const auto filter = LuminanceAdjustFilter::create();
    setValue(filter, "strength", strength);
    setValue(filter, "weightReflum", weight);
    setValue(filter, "surreal", surreal);
    setValue(filter, "debug", debug);
    const ImagePtr result = resultOf(filter, {toImage(in.lum, tile), in.stats.at("miidataimg"),
                                              toImage(in.gauss, tile), toImage(in.lsc, tile)});
    EXPECT_EQ(result->tileLayout().tileCount, lumo::math::Vec2i(1, 1));
    return toFlat<PfR32F>(result).samples;
}

// y + s (avg - log2 T) with T = 2^c + (pi / 8) L D / (|D| + L), in double precision.
double expected(double y, double g, double c, double s, double w, double avg) {
    const double L = 0.2 * w + 0.000001;
    const double D = std::exp2(g) - std::exp2(c);
    const double T = std::exp2(c) + 0.39269909 * L * D / (std::fabs(D) + L);
    return y + s * (avg - std::log2(T));
}

TEST(LuminanceAdjustFilter, FollowsTheSoftReferenceWithinTheFastApproximations) {
    const Inputs in = inputs(61, 45);
    struct Case {
        float strength, weight;
    };
    for (const Case& c : {Case{0.5f, 0.25f}, Case{1.0f, 1.0f}, Case{0.2f, 0.0f}}) {
        // Sources in one tile and in many give the same whole result.
        const std::vector<float> one = adjust(in, c.strength, c.weight, 64);
        EXPECT_EQ(adjust(in, c.strength, c.weight, 16), one);
        double worst = 0.0;
        for (size_t i = 0; i < one.size(); ++i) {
            const double e = expected(in.lum.samples[i], in.gauss.samples[i], in.lsc.samples[i],
                                      c.strength, c.weight, in.avg);
            worst = std::max(worst, std::fabs(one[i] - e));
        }
        // The fast log2 is off by at most 5.3e-3 stops, the fast powers by 6.2e-4 relative.
        EXPECT_LT(worst, double(c.strength) * 6.5e-3) << c.strength << " " << c.weight;
    }
}

TEST(LuminanceAdjustFilter, NeutralCasesPassOrLimitExactly) {
    Inputs in = inputs(33, 21);
    // Strength 0 passes the luminance through, bit for bit.
    EXPECT_EQ(adjust(in, 0.0f, 0.25f, 64), in.lum.samples);
    // "surreal" and "debug" are not read.
    EXPECT_EQ(adjust(in, 0.5f, 0.25f, 64, 1.0f, 0.0f), adjust(in, 0.5f, 0.25f, 64));

    // Blur equal to local contrast: the reference is the local contrast itself.
    in.gauss = in.lsc;
    const std::vector<float> same = adjust(in, 1.0f, 0.25f, 64);
    // A blur far above the local contrast: the reference stays within (pi / 8) L of 2^c.
    Inputs far = in;
    for (float& g : far.gauss.samples) {
        g += 20.0f;
    }
    const std::vector<float> limited = adjust(far, 1.0f, 0.25f, 64);
    for (size_t i = 0; i < same.size(); ++i) {
        const double c = in.lsc.samples[i];
        EXPECT_NEAR(same[i], in.lum.samples[i] + (in.avg - c), 6e-3);
        const double band = std::log2(std::exp2(c) + 0.39269909 * (0.2 * 0.25 + 0.000001));
        EXPECT_NEAR(limited[i], in.lum.samples[i] + (in.avg - band), 6e-3);
    }
}

}  // namespace
