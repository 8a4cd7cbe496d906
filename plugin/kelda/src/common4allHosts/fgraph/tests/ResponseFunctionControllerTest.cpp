/*
 * Exercises the controller's six response curves: the built-in ones, one loaded from a file, and
 * those computed from a bracket of exposures. Each test changes the controller and then reads a
 * curve back into a Response of 256 or 65,536 entries. Refused requests are checked by reading the
 * curve again and finding the old values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "ResponseTestScene.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ResponseFunctionController.h"

using namespace lumo::kelda;
using lumo::filtering::kit::toImage;
using ImagePtr = lumo::util::SharedPtr<lumo::imaging::Image>;

namespace {

// Holds one Response for a scope. The destructor frees the pointer, so an Owned must stay its
// single holder and not be copied.
struct Owned {
    Response* r = nullptr;
    explicit Owned(uint32_t length) { EXPECT_EQ(createResponse(&r, length), 0); }
    ~Owned() { freeResponse(r); }
};

std::vector<ImagePtr> bracket(const std::vector<double>& factors) {
    std::vector<ImagePtr> images;
    for (size_t i = 0; i < factors.size(); ++i) {
        // Each exposure gets its own seed, so the noise differs between the images of a bracket.
        images.push_back(
            toImage(kelda_test::renderExposure(factors[i], 16, 70 + uint32_t(i)), 128));
    }
    return images;
}

TEST(ResponseFunctionController, BuiltInCurvesNamesAndReadOut) {
    ResponseFunctionController c;
    ASSERT_EQ(c.getNumberOfCurves(), 6);
    EXPECT_EQ(c.getCurveNameShort(2), "FALLBACK_D90");
    EXPECT_EQ(c.getCurveName(5), "LINEAR");
    EXPECT_EQ(c.getCurveName(6), "");
    EXPECT_EQ(c.getCurveNameShort(-1), "");

    Owned small(256), wide(65536);
    // Curves 0 and 1 hold zeros until calculateResponses fills them, so scaling to mid-grey has to
    // cope with a zero at the middle entry.
    for (int id : {0, 1}) {
        c.getResponseCurve(id, small.r);
        c.getResponseCurve(id, wide.r);
        EXPECT_EQ(small.r->channel3[200], 0.0f);
        EXPECT_EQ(wide.r->channel1[40000], 0.0f);  // all zeros stay zeros, no NaN
    }
    c.getResponseCurve(5, small.r);
    EXPECT_EQ(small.r->channel0[128], 128.0f * (1.0f / 255.0f));
    EXPECT_EQ(small.r->channel2[255], 1.0f);
    c.getResponseCurve(5, wide.r);
    // The wide table is scaled to 0.18 at entry 32768, which is curve value 128. Entry 65280 is
    // value 255 (255 * 256), and the entries after it repeat that last value.
    EXPECT_NEAR(wide.r->channel0[32768], 0.18f, 1e-7);
    EXPECT_NEAR(wide.r->channel3[65280], 0.18f * 255.0f / 128.0f, 1e-6);
    EXPECT_EQ(wide.r->channel3[65535], wide.r->channel3[65280]);

    c.getResponseCurve(3, small.r);
    EXPECT_NEAR(small.r->channel1[128], 0.18f, 1e-7);
    EXPECT_NEAR(small.r->channel1[255], 0.753242f, 1e-6);
    c.getResponseCurve(2, small.r);
    EXPECT_NEAR(small.r->channel0[240], 0.640362f, 1e-6);

    // A length other than 256 or 65,536 leaves the Response untouched, as do ids outside 0..5. The
    // marker 3.0 and curve 2's value at 240 must therefore survive these three calls.
    Owned odd(1000);
    odd.r->channel0[999] = 3.0f;
    c.getResponseCurve(2, odd.r);
    c.getResponseCurve(6, small.r);
    c.getResponseCurve(-1, small.r);
    EXPECT_EQ(odd.r->channel0[999], 3.0f);
    EXPECT_NEAR(small.r->channel0[240], 0.640362f, 1e-6);

    setLinearResponse(wide.r);
    EXPECT_EQ(wide.r->channel2[65535], 1.0f);
}

TEST(ResponseFunctionController, CurveFilesAreCheckedBeforeUse) {
    ResponseFunctionController c;
    const std::string dir = ::testing::TempDir();
    auto write = [&](const std::string& name, const std::vector<float>& samples) {
        const std::string path = dir + "/" + name;
        // A curve file is 256 raw 32-bit floats with no header, and the one set of samples serves
        // all channels.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  std::streamsize(samples.size() * 4));
        return path;
    };
    std::vector<float> ramp(256);
    for (int i = 0; i < 256; ++i) {
        ramp[i] = float(i) * 2.0f;
    }
    std::vector<float> withNan = ramp;
    withNan[17] = NAN;
    Owned before(256), after(256);
    c.getResponseCurve(4, before.r);
    EXPECT_FALSE(c.loadCurveFile(4, dir + "/missing.curve"));
    // 255 samples are one too few. The NaN file has the right length, so it is refused for its
    // content, and the good ramp is refused for curve id 9.
    EXPECT_FALSE(c.loadCurveFile(4, write("short.curve", std::vector<float>(255, 1.0f))));
    EXPECT_FALSE(c.loadCurveFile(4, write("nan.curve", withNan)));
    EXPECT_FALSE(c.loadCurveFile(9, write("ramp.curve", ramp)));
    c.getResponseCurve(4, after.r);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(after.r->channel2[i], before.r->channel2[i]) << i;
    }
    ASSERT_TRUE(c.loadCurveFile(4, write("ramp.curve", ramp)));
    c.getResponseCurve(4, after.r);
    // The ramp holds 256 at entry 128 and is scaled by 0.18 / 256 on reading, so entry 255 becomes
    // 510 * 0.18 / 256, about 0.359.
    EXPECT_NEAR(after.r->channel0[128], 0.18f, 1e-7);
    EXPECT_NEAR(after.r->channel3[255], 0.18f * 255.0f / 128.0f, 1e-6);
}

TEST(ResponseFunctionController, CalculatesFromExposuresReportsProgressAndRefusesBadInput) {
    lumo::testkit::usePool(4);
    ResponseFunctionController c;
    std::vector<double> seen;
    // The callback writes to seen by reference, so seen has to outlive each call that is given
    // progress.
    const lumo::util::Function1<void, const double&> progress(
        [&](const double& v) { seen.push_back(v); });
    const std::vector<ImagePtr> two = bracket({0.5, 2.0});
    c.calculateResponses(two, {0.5f, 2.0f}, progress);
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5, 1.0}));
    Owned small(256), wide(65536);
    c.getResponseCurve(1, small.r);
    c.getResponseCurve(1, wide.r);
    // The 256-entry table returns curve 1 unscaled, here 0.5, while the wide table is scaled to
    // mid-grey and reads 0.18.
    EXPECT_EQ(small.r->channel0[3], 0.5f);
    EXPECT_NEAR(wide.r->channel2[12345], 0.18f, 1e-7);
    c.getResponseCurve(0, small.r);
    EXPECT_NEAR(small.r->channel1[128], 0.18f, 1e-6);
    // A computed response must not fall anywhere, or a brighter sample would map to a lower
    // radiance.
    for (int i = 1; i < 256; ++i) {
        ASSERT_GE(small.r->channel0[i], small.r->channel0[i - 1]) << i;
        ASSERT_EQ(small.r->channel3[i], small.r->channel0[i]);
    }

    // Refused calls leave curve 0 as it was.
    const float kept = small.r->channel0[200];
    const std::vector<ImagePtr> three = bracket({0.25, 1.0, 4.0});
    // In turn: a single exposure, fewer factors than images, a zero factor, and a NaN factor
    // combined with an empty callback.
    c.calculateResponses({three[0]}, {1.0f}, progress);
    c.calculateResponses(three, {1.0f, 2.0f}, progress);
    c.calculateResponses(three, {1.0f, 0.0f, 4.0f}, progress);
    c.calculateResponses(three, {1.0f, NAN, 4.0f}, lumo::util::Function1<void, const double&>());
    c.getResponseCurve(0, small.r);
    EXPECT_EQ(small.r->channel0[200], kept);
}

}  // namespace
