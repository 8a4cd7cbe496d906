/*
 * Pins three per-pixel colour effects, Skylight, Color Stylizer and BW Conversion, to worked RGB
 * triples and to entries of the tables they build. A worked case is a settings list, an input
 * pixel and the pixel it must give; an empty list leaves the defaults. Table entries are read on
 * the 11-bit scale, 0 to 2047, from data built straight from a key of quantised numbers, which
 * helps tell a wrong table from a wrong kernel. The other tests render small images and mostly
 * compare renders with one another, so they hold properties rather than exact values.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BWConversion.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColorStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Skylight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

TEST(SkylightFilter, WorkedPixels) {
    // Grey 128 at strength 0 is stated as 127, which truncation alone accounts for: 128 × 8.02745
    // = 1027.5 enters the 11-bit range as 1027, and 1027 × 0.12457 = 127.9 leaves it as 127.
    expectWorked<SkylightFilterCPU>(&SkylightFilter::create,
                                    {{{}, {128, 128, 128}, {137, 129, 125}},
                                     {{{"strength_sky", 1.0f}}, {128, 128, 128}, {175, 138, 114}},
                                     {{{"strength_sky", 0.0f}}, {128, 128, 128}, {127, 127, 127}},
                                     {{}, {0, 0, 0}, {0, 0, 0}}});
    expectIdentity(&SkylightFilter::create, {{"strength_sky", 0.0f}});
}

TEST(ColorStylizerFilter, WorkedPixels) {
    expectWorked<ColorStylizerFilterCPU>(&ColorStylizerFilter::create,
                                         {{{}, {128, 128, 128}, {162, 145, 119}},
                                          {{}, {0, 0, 0}, {9, 0, 0}},
                                          {{}, {255, 255, 255}, {255, 255, 255}}});
    // Both protections at full: a 42 % ramp lifted by 350.
    const auto data =
        effecttest::effectData<ColorStylizerFilterCPU, colorstylizer::QBYPreprocessData>(
            {100, 100, 15});
    // The ends fit a straight ramp, 350 + 0.42 × 2047 = 1210, but the middle does not: the line
    // would give 350 + 430 = 780 at 1024, and the table holds 902, so the curve bows upwards in
    // between.
    EXPECT_EQ(data->tone(0), 350);
    EXPECT_EQ(data->tone(1024), 902);
    EXPECT_EQ(data->tone(2047), 1210);
}

// A grey colour brightens without a tint.
TEST(ColorStylizerFilter, AGreyColourAddsNoTint) {
    const EffectSettings grey = {{"advancedColor_Red", 0.5f},
                                 {"advancedColor_Green", 0.5f},
                                 {"advancedColor_Blue", 0.5f},
                                 {"saturation", 0.0f}};
    const Flat<PfRGB8> out =
        render<PfRGB8>(made(&ColorStylizerFilter::create, grey), {row<PfRGB8>({{90, 90, 90}})});
    // Equal channels show that no tint was added; the exact level is left open, and only a rise
    // above the input's 90 is required.
    EXPECT_EQ(out.at(0, 0, 0), out.at(0, 0, 1));
    EXPECT_EQ(out.at(0, 0, 1), out.at(0, 0, 2));
    EXPECT_GT(out.at(0, 0, 0), 90);
}

TEST(BWConversionFilter, WorkedPixels) {
    expectWorked<BWConversionFilterCPU>(&BWConversionFilter::create,
                                        {{{}, {0, 0, 0}, {1, 1, 1}},
                                         {{}, {255, 255, 255}, {216, 216, 216}},
                                         {{}, {255, 0, 0}, {117, 117, 117}},
                                         {{}, {0, 255, 0}, {14, 14, 14}},
                                         {{}, {0, 0, 255}, {14, 14, 14}},
                                         {{}, {128, 128, 128}, {85, 85, 85}}});
    const auto data =
        effecttest::effectData<BWConversionFilterCPU, bwconversion::QBYPreprocessData>(
            {31, 32, 0, 31, 0, 0, 25, 0, 0});
    EXPECT_EQ(data->tone(1024), 945);
    EXPECT_EQ(data->tone(2047), 1786);
    // An 11-bit grey of 11 leaves as 11 × 0.12457 = 1.37, truncated to 1, in line with the 1 that
    // black maps to in the worked pixels.
    EXPECT_EQ(data->grey(0), 11);
    EXPECT_EQ(data->grey(1024), 802);
}

// Each style reads its own hue and strength; at strength 0 the hue does not matter, the
// result is grey, and a bright, steep style 0 keeps white white in both formats.
TEST(BWConversionFilter, StylesReadTheirOwnFilterAndGiveGrey) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(31, 7, 3);
    const char* hues[3] = {"hue", "hue_1", "hue_2"};
    const char* strengths[3] = {"strength", "strength_TE", "strength_DC"};
    for (int style = 0; style < 3; ++style) {
        SCOPED_TRACE(style);
        // Renders the whole photo with the caller's settings plus the style under test. The style
        // is appended last, so the lists passed in never need to name it.
        const auto at = [&](const EffectSettings& s) {
            EffectSettings all = s;
            all.push_back({"stylepopup", float(style)});
            return render<PfRGB8>(made(&BWConversionFilter::create, all), {photo}).samples;
        };
        const auto base = at({});
        EXPECT_NE(at({{hues[style], 3.6f}}), base);
        // The hue of the next style, wrapping from 2 back to 0, must leave the render unchanged;
        // this catches a style that reads a neighbour's parameter.
        EXPECT_EQ(at({{hues[(style + 1) % 3], 3.6f}}), base);
        EXPECT_EQ(at({{strengths[style], 0.0f}, {hues[style], 0.0f}}),
                  at({{strengths[style], 0.0f}, {hues[style], 3.6f}}));
        // Samples are interleaved RGB, so a step of 3 visits one pixel at a time and compares its
        // green and blue with its red.
        for (size_t i = 0; i < base.size(); i += 3) {
            ASSERT_EQ(base[i], base[i + 1]);
            ASSERT_EQ(base[i], base[i + 2]);
        }
    }
    // The defaults take white down to 216, so these settings have to lift it all the way to the
    // top of the range in each format.
    const EffectSettings bright = {
        {"brightness", 1.0f}, {"contrast", 1.0f}, {"protect_hilights", 0.0f}};
    EXPECT_EQ(
        render<PfRGB8>(made(&BWConversionFilter::create, bright), {row<PfRGB8>({{255, 255, 255}})})
            .samples,
        (std::vector<uint8_t>{255, 255, 255}));
    EXPECT_EQ(render<PfRGB16>(made(&BWConversionFilter::create, bright),
                              {row<PfRGB16>({{65535, 65535, 65535}})})
                  .samples,
              (std::vector<uint16_t>{65535, 65535, 65535}));
    // The three tonal methods differ.
    const auto method = [&](float m) {
        return render<PfRGB8>(
                   made(&BWConversionFilter::create, {{"stylepopup", 1.0f}, {"method_TE", m}}),
                   {photo})
            .samples;
    };
    // Only neighbouring methods are compared; equality of methods 0 and 2 would not be noticed
    // here.
    EXPECT_NE(method(0), method(1));
    EXPECT_NE(method(1), method(2));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
