/*
 * Checks that a 256 by 1 half-float lookup image holds the same curve as a float lookup built from
 * the same parameters, and that it becomes a plain ramp when the curve is off. A shared helper
 * checks the image layout and reduces it to 256 floats, which the tests then compare. The filters
 * keep their parameters between calls, so the order of setting and reading decides what each
 * comparison means.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/CurveToTextureFilter2.h"
#include "filters/LacDataToTextureFilter.h"
#include "filters/testing/Samples.h"

namespace lumo {
namespace filtering {
namespace curvetexturetest {

using namespace kit;
using lumo::imaging::half;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGBA16F;
using String = FilterData::String;

// A curve with an inner node and a gamma, set on both lookups.
void setCurve(Filter& f) {
    f.setParameter(String("numPoints"), 4.0f);
    f.setParameter(String("point1"), 0.1f, 0.05f);
    f.setParameter(String("point2"), 0.35f, 0.5f);
    f.setParameter(String("point3"), 0.7f, 0.8f);
    f.setParameter(String("gamma"), -0.3f);
}

std::vector<float> lookup(const SharedFilter& filter) {
    const ImagePtr image = filter->readLock()->createResultImage({});
    EXPECT_EQ(image->size(), Vec2i(256, 1));
    EXPECT_EQ(image->pixelFormat(), PfRGBA16F);
    EXPECT_EQ(image->tileLayout().tileCount, Vec2i(1, 1));
    const Flat<PfRGBA16F> flat = toFlat<PfRGBA16F>(computeImage(image));
    std::vector<float> values;
    for (int x = 0; x < 256; ++x) {
        // Channel 0 can stand for the whole pixel only once the other three are found equal to it.
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(lumo::imaging::halfToFloat(flat.at(x, 0, k)),
                      lumo::imaging::halfToFloat(flat.at(x, 0, 0)))
                << x;
        }
        values.push_back(lumo::imaging::halfToFloat(flat.at(x, 0, 0)));
    }
    return values;
}

TEST(CurveToTextureFilter2, HoldsTheSameCurveAsTheFloatLookupInHalfFloats) {
    lumo::testkit::usePool(2);
    const SharedFilter curve = Filter::makeSharedFilter(new CurveToTextureFilter2(true));
    const SharedFilter floats = Filter::makeSharedFilter(new LacDataToTextureFilter(true));
    EXPECT_EQ(curve->readLock()->parameterCount(), 15);
    EXPECT_EQ(curve->readLock()->parameterIndex(String("enable")), 0);
    // The default pass must come first: setCurve changes both filters and nothing sets them back.
    for (bool shaped : {false, true}) {
        if (shaped) {
            setCurve(*curve->writeLock());
            setCurve(*floats->writeLock());
        }
        const std::vector<float> got = lookup(curve);
        const Flat<PfR32F> want =
            toFlat<PfR32F>(computeImage(floats->readLock()->createResultImage({})));
        // Rounding to half is off by at most 1/2048 of a normal value, about 0.0005, so the
        // relative bound of 0.001 leaves a factor of two. The extra 1e-7 keeps the bound above
        // zero where the curve is zero.
        for (int x = 0; x < 256; ++x) {
            // Half floats hold 11 significant bits.
            ASSERT_NEAR(got[size_t(x)], want.at(x, 0, 0), 1e-3 * want.at(x, 0, 0) + 1e-7)
                << x << (shaped ? " shaped" : " default");
        }
    }
    // A point beyond the count changes nothing.
    const std::vector<float> before = lookup(curve);
    curve->writeLock()->setParameter(String("point9"), 0.5f, 0.1f);
    EXPECT_EQ(lookup(curve), before);
}

TEST(CurveToTextureFilter2, IsTheIdentityRampUnlessEnabledIsExactlyOne) {
    lumo::testkit::usePool(1);
    const SharedFilter curve = Filter::makeSharedFilter(new CurveToTextureFilter2(false));
    setCurve(*curve->writeLock());
    const std::vector<float> shaped = lookup(curve);
    for (float enable : {0.0f, 0.5f}) {
        // A value of 0.5 must count as off, not as a half-strength blend of ramp and curve.
        curve->writeLock()->setParameter(String("enable"), enable);
        const std::vector<float> ramp = lookup(curve);
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(ramp[size_t(x)],
                      lumo::imaging::halfToFloat(lumo::imaging::floatToHalf(float(x) / 255.0f)))
                << x << " enable " << enable;
        }
    }
    // The points and gamma were not set again, so this also shows that they survive while the
    // curve is disabled.
    curve->writeLock()->setParameter(String("enable"), 1.0f);
    EXPECT_EQ(lookup(curve), shaped);
}

}  // namespace curvetexturetest
}  // namespace filtering
}  // namespace lumo
