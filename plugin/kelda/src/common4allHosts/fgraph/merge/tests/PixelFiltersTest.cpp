/*
 * Feeds short rows of pixels through three per-pixel filters, for thresholding, inversion and
 * colour conversion, and compares the output with values worked out beforehand. The helpers wrap a
 * list of samples as an image one row high, evaluate the filter and return its samples. Parameters
 * are set first, under a write lock that is given up before the image is computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/InvertFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergedImageColorConversionFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ThresholdFilter.h"

namespace {

using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB32F;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;

// With tiles 3 pixels wide, a row of four values reaches into a second tile.
std::vector<float> run(const SharedFilter& filter, const std::vector<float>& values) {
    Flat<PfR32F> in(int(values.size()), 1);
    in.samples = values;
    return toFlat<PfR32F>(utils::computeFilterResult(filter, toImage(in, 3))).samples;
}

// Between threshold - epsilon and threshold + epsilon the result is 0.5 - 0.5 * cos(pi * t). For
// 0.5, 0.25 and v = 0.6, t = 0.35 / 0.5 = 0.7, which gives 0.7939. With 0.19 and 0.405 the
// expected values fit a half width held to the threshold, a band from 0 to 0.38. A zero epsilon
// gives a hard step that is already 1 at the threshold, and a negative threshold steps at 0.
TEST(ThresholdFilter, MapsTheBandToARaisedCosineStep) {
    const struct {
        float threshold, epsilon, invert, v, expected;
    } cases[] = {
        {0.5f, 0.25f, 0, 0.2f, 0.0f},    {0.5f, 0.25f, 0, 0.25f, 0.0f},
        {0.5f, 0.25f, 0, 0.5f, 0.5f},    {0.5f, 0.25f, 0, 0.75f, 1.0f},
        {0.5f, 0.25f, 0, 0.6f, 0.7939f}, {0.5f, 0.25f, 1, 0.2f, 1.0f},
        {0.5f, 0.25f, 1, 0.5f, 0.5f},    {0.5f, 0.25f, 1, 0.75f, 0.0f},
        {0.19f, 0.405f, 0, 0.0f, 0.0f},  {0.19f, 0.405f, 0, 0.38f, 1.0f},
        {0.4f, 0.0f, 0, 0.4f, 1.0f},     {0.4f, 0.0f, 1, 0.4f, 0.0f},
        {-0.3f, 0.1f, 0, -0.01f, 0.0f},  {-0.3f, 0.1f, 0, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // A new filter for each case, so no parameter carries over from the one before.
        const SharedFilter filter = lumo::kelda::ThresholdFilter::create(false);
        {
            const auto w = filter->writeLock();
            w->setParameter(String("threshold"), c.threshold);
            w->setParameter(String("epsilon"), c.epsilon);
            w->setParameter(String("invert"), c.invert);
        }
        // Sample 3 is the one in the second tile.
        EXPECT_NEAR(run(filter, {c.v, c.v, c.v, c.v})[3], c.expected, 1e-4)
            << c.threshold << " " << c.epsilon << " " << c.invert << " " << c.v;
    }
}

TEST(InvertFilter, GivesOneMinusTheValueEvenAboveOne) {
    // 1.5 becomes -0.5, so nothing is clamped. These values are exact in binary, which allows a
    // plain comparison.
    EXPECT_EQ(run(lumo::kelda::InvertFilter::create(false), {0.0f, 1.0f, 0.25f, 1.5f}),
              (std::vector<float>{1.0f, 0.0f, 0.75f, -0.5f}));
}

// Takes three samples per pixel, so the length of rgb has to be a multiple of three to match the
// image width.
std::vector<float> convert(float exposureValue, float space, float facility,
                           const std::vector<float>& rgb) {
    const SharedFilter filter = lumo::kelda::MergedImageColorConversionFilter::create(false);
    {
        const auto w = filter->writeLock();
        w->setParameter(String("exposureValue"), exposureValue);
        w->setParameter(String("workingColorSpace"), space);
        w->setParameter(String("outputFacility"), facility);
    }
    Flat<PfRGB32F> in(int(rgb.size() / 3), 1);
    in.samples = rgb;
    return toFlat<PfRGB32F>(utils::computeFilterResult(filter, toImage(in, 2))).samples;
}

TEST(MergedImageColorConversionFilter, ProducesEachOutput) {
    const std::vector<float> pixels = {0.5f, -0.25f, 3.0f, 0.0031308f, 1.0f, 4.0f};
    // The sRGB curve carried on above 1, about 1.825 for an input of 4.
    const float encoded4 = 1.055f * std::pow(4.0f, 1.0f / 2.4f) - 0.055f;
    // Facility 2 multiplies by two to the exposure value, so 1 doubles the samples. Facility 3
    // returns them unchanged even with an exposure value of 3. Facility 0 applies the sRGB curve
    // without clipping; negatives stay on its linear part, -0.25 * 12.92 = -3.23.
    const struct {
        float ev, space, facility;
        std::vector<float> expected;
    } cases[] = {
        {1, 1, 2, {1.0f, -0.5f, 6.0f, 0.0062616f, 2.0f, 8.0f}},
        {3, 2, 3, pixels},
        {0, 0, 1, pixels},
        {0, 0, 0, {0.7353570f, -3.23f, 1.6124506f, 0.0404499f, 1.0f, encoded4}},
    };
    for (const auto& c : cases) {
        const std::vector<float> out = convert(c.ev, c.space, c.facility, pixels);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            // The tolerance is absolute up to 1 and relative above, so 8 may be off by 0.0016.
            EXPECT_NEAR(out[i], c.expected[i], 2e-4 * std::max(1.0f, std::fabs(c.expected[i])))
                << c.facility << " sample " << i;
        }
    }
    // The opponent form maps white to (1, 0, 0) and black to the lightness floor, whatever the
    // gain.
    const std::vector<float> lab = convert(5, 0, 4, {1, 1, 1, 0, 0, 0});
    EXPECT_NEAR(lab[0], 1.0f, 1e-5);
    EXPECT_NEAR(lab[1], 0.0f, 1e-5);
    EXPECT_NEAR(lab[2], 0.0f, 1e-5);
    // The floor is 2 to the power -23, a positive number, which a near-zero tolerance could not
    // tell from 0.
    EXPECT_FLOAT_EQ(lab[3], 1.1920929e-7f);
}

}  // namespace
