#include <gtest/gtest.h>

#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace crossprocessingtest {

using namespace analogtest;

SharedFilter crossProcessing(float method, float strength) {
    const SharedFilter filter = CrossProcessingFilter::create(true);
    set(filter, "method", method);
    set(filter, "strength", strength);
    return filter;
}

// Each channel goes through its own table and then the tone table, mixed with the input by the
// strength in whole percent, for the methods that build tables.
TEST(CrossProcessingFilter, ChannelsThroughTheirTablesMixedByStrength) {
    const std::vector<Rgb> photo = {{0, 0, 0},      {255, 255, 255}, {200, 40, 90},
                                    {12, 180, 250}, {128, 128, 127}, {1, 1, 1}};
    for (int method : {0, 2, 3, 5, 6, 7}) {
        for (float strength : {0.8f, 0.355f}) {
            SCOPED_TRACE(::testing::Message() << "method " << method << " strength " << strength);
            const auto data = dataFor<crossprocessing::QBYPreprocessData, CrossProcessingFilterCPU>(
                {0, 0, method});
            const int s = int(strength * 100.0f);
            expectPixels([&] { return crossProcessing(float(method), strength); }, {photo},
                         [&](const std::vector<Rgb>& in) {
                             const IntLut* tables[3] = {&data->red, &data->green, &data->blue};
                             Rgb o{};
                             for (int c = 0; c < 3; ++c) {
                                 const int i = in[0][c];
                                 o[c] = (s * data->tone((*tables[c])(i)) + i * (100 - s)) / 100;
                             }
                             return o;
                         });
        }
    }
}

// Methods without tables (4 and 8 to 19) and strength 0 leave both formats as they are, since
// the frame rounds into and out of the 11-bit domain; 1 repeats 0; a method past the list acts
// as 19 and a strength above 1 as 1. The tables do not change the result over tilings.
TEST(CrossProcessingFilter, NeutralMethodsRangesAndTilings) {
    const Flat<PfRGB8> photo8 = kit::randomFlat<PfRGB8>(21, 11, 2);
    const Flat<PfRGB16> photo16 = kit::randomFlat<PfRGB16>(21, 11, 3);
    for (float method : {4.0f, 8.0f, 13.0f, 19.0f}) {
        EXPECT_EQ(render<PfRGB8>(crossProcessing(method, 0.8f), {photo8}).samples, photo8.samples)
            << method;
    }
    // A 16-bit value moves at most half a step of the 11-bit domain.
    const Flat<PfRGB16> out16 = render<PfRGB16>(crossProcessing(3.0f, 0.0f), {photo16});
    for (size_t i = 0; i < out16.samples.size(); ++i) {
        ASSERT_NEAR(out16.samples[i], photo16.samples[i], 17) << i;
    }
    EXPECT_EQ(render<PfRGB8>(crossProcessing(1.0f, 0.6f), {photo8}).samples,
              render<PfRGB8>(crossProcessing(0.0f, 0.6f), {photo8}).samples);
    EXPECT_EQ(render<PfRGB8>(crossProcessing(40.0f, 0.6f), {photo8}).samples, photo8.samples);
    EXPECT_EQ(render<PfRGB8>(crossProcessing(6.0f, 7.0f), {photo8}).samples,
              render<PfRGB8>(crossProcessing(6.0f, 1.0f), {photo8}).samples);
    expectSameOverTilings([] { return crossProcessing(5.0f, 0.8f); });
}

}  // namespace crossprocessingtest
}  // namespace pluginfilter
}  // namespace lumo
