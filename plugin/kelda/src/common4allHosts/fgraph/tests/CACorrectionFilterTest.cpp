/*
 * Tests the chromatic aberration filter on a synthetic ring pattern whose red channel is radially
 * scaled against green and blue. One helper draws the pattern, one runs the filter with given
 * shift settings and tile size, and one measures the remaining colour fringe. The tests cover
 * inputs that must come through unchanged, a search for the setting that best removes a known
 * shift, and the on/off parameter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/CACorrectionFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"

namespace {

using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB16;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;
using Rgb16 = Flat<PfRGB16>;

// Rings around the centre; red sampled `stretch` times further out, as a lens that spreads red.
Rgb16 rings(int w, int h, double stretch) {
    Rgb16 flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double r = std::hypot(x - w / 2, y - h / 2);
            for (int k = 0; k < 3; ++k) {
                const double rr = k == 0 ? r * stretch : r;
                // The sine keeps samples between 12768 and 52768, inside the 16-bit range. With a
                // stretch of 1.015, red at radius 60 takes the value that green would have at
                // 60.9, so the fringe grows with the radius.
                flat.at(x, y, k) = uint16_t(32768 + 20000 * std::sin(rr / 6.0));
            }
        }
    }
    return flat;
}

Rgb16 correct(const Rgb16& in, float redGreen, float blueYellow, int tile = 32) {
    // Each call makes its own filter, so settings from earlier calls have no effect.
    const SharedFilter filter = lumo::kelda::CACorrectionCombinedFilter::create();
    {
        const auto w = filter->writeLock();
        w->setParameter(String("redGreenShift"), redGreen);
        w->setParameter(String("blueYellowShift"), blueYellow);
    }
    return toFlat<PfRGB16>(utils::computeFilterResult(filter, toImage(in, tile)));
}

// Mean |red - green| away from the border.
double fringe(const Rgb16& f) {
    // Leaves out 8 pixels on each side; both dimensions must exceed 16, or n stays 0 and the mean
    // is undefined.
    double sum = 0;
    int n = 0;
    for (int y = 8; y < f.height - 8; ++y) {
        for (int x = 8; x < f.width - 8; ++x) {
            sum += std::fabs(double(f.at(x, y, 0)) - f.at(x, y, 1));
            ++n;
        }
    }
    return sum / n;
}

TEST(CACorrectionFilter, NeutralSettingsAndTinyImagesCopy) {
    const Rgb16 in = rings(96, 64, 1.01);
    // 0.5 is the neutral setting for both shifts, and the output has to match to the bit.
    EXPECT_EQ(correct(in, 0.5f, 0.5f).samples, in.samples);
    // Half a pixel of half width: the centre is at 0, the kernel copies instead of dividing.
    const Rgb16 thin = rings(1, 40, 1.0);
    EXPECT_EQ(correct(thin, 0.9f, 0.1f).samples, thin.samples);
    // A uniform image has no gradient.
    Rgb16 flat(40, 40);
    std::fill(flat.samples.begin(), flat.samples.end(), uint16_t(1234));
    EXPECT_EQ(correct(flat, 1.0f, 0.0f).samples, flat.samples);
}

TEST(CACorrectionFilter, ReducesARadialRedShiftTheSameForEveryTiling) {
    const Rgb16 in = rings(160, 120, 1.015);
    double best = fringe(in);
    float bestSetting = 0.5f;
    // Steps through 0 to 1 by 0.05, on both sides of neutral, so the test does not depend on which
    // direction corrects red. A setting counts only if it beats the uncorrected image.
    for (int i = 0; i <= 20; ++i) {
        const float setting = i / 20.0f;
        const double e = fringe(correct(in, setting, 0.5f));
        if (e < best) {
            best = e;
            bestSetting = setting;
        }
    }
    // The best setting has to remove more than 30 percent of the fringe.
    EXPECT_LT(best, 0.7 * fringe(in)) << "best setting " << bestSetting;
    // 17 divides neither 160 nor 120, so the last tiles are partial: 160 = 9 * 17 + 7.
    EXPECT_EQ(correct(in, bestSetting, 0.5f, 17).samples,
              correct(in, bestSetting, 0.5f, 64).samples);
}

TEST(CACorrectionFilter, TurnedOffItPassesTheInputThrough) {
    const Rgb16 in = rings(64, 48, 1.02);
    const SharedFilter filter = lumo::kelda::CACorrectionCombinedFilter::create();
    filter->writeLock()->setParameter(String("redGreenShift"), 0.9f);
    // Evaluated before turnOnOff is set, so this also records what the filter does by default.
    const Rgb16 on = toFlat<PfRGB16>(utils::computeFilterResult(filter, toImage(in, 32)));
    filter->writeLock()->setParameter(String("turnOnOff"), 0.0f);
    EXPECT_EQ(toFlat<PfRGB16>(utils::computeFilterResult(filter, toImage(in, 32))).samples,
              in.samples);
    filter->writeLock()->setParameter(String("turnOnOff"), 1.0f);
    // Switching back on has to give the first result again, which shows that the shift of 0.9 was
    // kept while the filter was off.
    EXPECT_EQ(toFlat<PfRGB16>(utils::computeFilterResult(filter, toImage(in, 32))).samples,
              on.samples);
    // Without this check, a filter that did nothing would pass the comparisons above.
    EXPECT_NE(on.samples, in.samples);
}

}  // namespace
