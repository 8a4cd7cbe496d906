#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace filmtypestest {

using namespace analogtest;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA8;
using Settings = std::vector<std::pair<const char*, float>>;

const char* const kHues[6] = {"red", "yellow", "green", "cyan", "blue", "magenta"};

// The colour stage's rule in double precision over the effect's own curves, whose values the
// worked-values test checks.
struct Reference {
    std::unique_ptr<filmtypes::QBYPreprocessData> data;
    double a[6];
    double s[6];

    explicit Reference(const Settings& settings) {
        float values[4] = {0, 0, 0, 0};  // shadows, highlights, contrast, brightness
        float sat[6] = {-0.07f, 0.08f, 0.13f, -0.13f, -0.07f, -0.04f};
        float sens[6] = {-0.08f, 0.15f, -0.11f, 0.16f, 0.2f, 0.17f};
        const char* keys[4] = {"protect_shadows", "protect_hilights", "contrastslider",
                               "brightness"};
        for (const auto& v : settings) {
            for (int k = 0; k < 4; ++k) {
                if (FilterData::String(v.first) == FilterData::String(keys[k])) {
                    values[k] = v.second;
                }
            }
            for (int k = 0; k < 6; ++k) {
                if (FilterData::String(v.first) == FilterData::String("saturation") + kHues[k]) {
                    sat[k] = v.second;
                }
                if (FilterData::String(v.first) == FilterData::String("sensitivity") + kHues[k]) {
                    sens[k] = v.second;
                }
            }
        }
        data = dataFor<filmtypes::QBYPreprocessData, FilmTypesFilterBaseCPU>(
            {int(values[0] * 100.0f), int(values[1] * 100.0f), int(values[2] * 100.0f),
             int(values[3] * 100.0f)});
        for (int k = 0; k < 6; ++k) {
            a[k] = double(sat[k]) * 0.335;
            s[k] = double(int(sens[k] * 100.0f));
        }
    }

    std::array<double, 3> operator()(const std::array<int, 3>& in) const {
        double v[3];
        for (int c = 0; c < 3; ++c) {
            v[c] = data->tone(data->protection(in[c]));
        }
        const double m = (v[0] + 2 * v[1] + v[2]) / 4;
        // red, yellow, green, cyan, blue, magenta
        const double lean[6] = {std::max(0.0, v[0] - m), std::max(0.0, m - v[2]),
                                std::max(0.0, v[1] - m), std::max(0.0, m - v[0]),
                                std::max(0.0, v[2] - m), std::max(0.0, m - v[1])};
        double sum = 0;
        double sat = 0;
        for (int k = 0; k < 6; ++k) {
            sum += s[k] * lean[k];
            sat += a[k] * lean[k];
        }
        const double g = (0.01 * sum + m) / m;
        const double f = 1 + 0.008 * sat;
        const double q = (v[0] * g + 2 * v[1] * g) / 3;
        return {(v[0] * g - q) * f + q, (v[1] * g - q) * f + q, (v[2] * g - q) * f + q};
    }
};

SharedFilter filmTypes(const Settings& settings) {
    const SharedFilter filter = FilmTypesFilter::create(true);
    for (const auto& s : settings) {
        set(filter, s.first, s.second);
    }
    return filter;
}

const Settings kSettings[] = {{},
                              {{"contrastslider", 0.6f},
                               {"brightness", 0.4f},
                               {"protect_shadows", 0.7f},
                               {"protect_hilights", 0.3f}},
                              {{"sensitivityred", 1.0f},
                               {"sensitivityyellow", -1.0f},
                               {"sensitivitygreen", 1.0f},
                               {"sensitivitycyan", -1.0f},
                               {"sensitivityblue", 1.0f},
                               {"sensitivitymagenta", -1.0f},
                               {"saturationred", 1.0f},
                               {"saturationyellow", 1.0f},
                               {"saturationgreen", -1.0f},
                               {"saturationcyan", 1.0f},
                               {"saturationblue", -1.0f},
                               {"saturationmagenta", 1.0f},
                               {"brightness", 1.0f}},
                              {{"protect_shadows", 1.0f}, {"contrastslider", 1.0f}}};

// Through the whole effect (grain at 500 passes the image through), 8-bit pixels meet the rule
// with a truncating output within one step, and 16-bit pixels meet it at full precision within
// one step of the 11-bit domain: a 16-bit image keeps its precision. Inputs enter the 11-bit
// domain rounded, as the frame converts.
TEST(FilmTypesFilter, MatchesTheDoublePrecisionRule) {
    const Flat<PfRGB8> photo8 = kit::randomFlat<PfRGB8>(37, 23, 3);
    const Flat<PfRGB16> photo16 = kit::randomFlat<PfRGB16>(37, 23, 4);
    for (const Settings& settings : kSettings) {
        SCOPED_TRACE(::testing::Message() << settings.size() << " settings");
        const Reference reference(settings);
        const Flat<PfRGB8> out8 = render<PfRGB8>(filmTypes(settings), {photo8});
        const Flat<PfRGB16> out16 = render<PfRGB16>(filmTypes(settings), {photo16});
        int worst8 = 0;
        int worst16 = 0;
        for (int y = 0; y < photo8.height; ++y) {
            for (int x = 0; x < photo8.width; ++x) {
                std::array<int, 3> in8{};
                std::array<int, 3> in16{};
                for (int c = 0; c < 3; ++c) {
                    in8[c] = tone::from8(photo8.at(x, y, c));
                    in16[c] = tone::from16(photo16.at(x, y, c));
                }
                const auto o8 = reference(in8);
                const auto o16 = reference(in16);
                for (int c = 0; c < 3; ++c) {
                    const int n = int(o8[c]);
                    const int e8 =
                        n < 0 ? 0 : (n >= 2047 ? 255 : int(float(n) * (255.0f / 2047.0f)));
                    const double e16 = std::clamp(o16[c], 0.0, 2047.0) * 65535.0 / 2047.0;
                    worst8 = std::max(worst8, std::abs(int(out8.at(x, y, c)) - e8));
                    worst16 = std::max(worst16, int(std::ceil(std::abs(out16.at(x, y, c) - e16))));
                }
            }
        }
        EXPECT_LE(worst8, 1);
        EXPECT_LE(worst16, 33);
    }
}

// The stated worked values at every colour-stage parameter 0 (truncating conversions give 6,
// 68, 130, 193, 253 and 254; the frame's rounding moves some by one step), grey staying grey;
// the curves' worked values; the rows declared only for stored settings change no pixel.
TEST(FilmTypesFilter, GreysAtNeutralSettingsAndIgnoredRows) {
    std::vector<std::string> names;
    for (const char* hue : kHues) {
        names.push_back(std::string("sensitivity") + hue);
        names.push_back(std::string("saturation") + hue);
    }
    const SharedFilter filter = FilmTypesFilter::create(true);
    for (const std::string& name : names) {
        set(filter, name.c_str(), 0.0f);
    }
    const int in[6] = {0, 64, 128, 192, 254, 255};
    const int worked[6] = {6, 68, 130, 193, 253, 254};
    Flat<PfRGB8> greys(6, 1);
    for (int x = 0; x < 6; ++x) {
        for (int c = 0; c < 3; ++c) {
            greys.at(x, 0, c) = uint8_t(in[x]);
        }
    }
    const Flat<PfRGB8> out = render<PfRGB8>(filter, {greys});
    for (int x = 0; x < 6; ++x) {
        EXPECT_NEAR(out.at(x, 0, 0), worked[x], 1) << in[x];
        EXPECT_EQ(out.at(x, 0, 1), out.at(x, 0, 0));
        EXPECT_EQ(out.at(x, 0, 2), out.at(x, 0, 0));
    }
    // Full shadow protection: the ramp (75 x + 50) / 100 lifted by 500, 1268 at the middle, which
    // the arc moves by -122; the tone curve at 100 % gamma lifts black to 49.
    const auto shadows =
        dataFor<filmtypes::QBYPreprocessData, FilmTypesFilterBaseCPU>({100, 0, 0, 0});
    const int protection[][2] = {{0, 500}, {1024, 1146}, {2047, 2035}};
    for (const auto& p : protection) {
        EXPECT_EQ(shadows->protection(p[0]), p[1]) << p[0];
    }
    EXPECT_EQ(shadows->tone(0), 49);
    EXPECT_EQ(shadows->tone(2047), 2047);
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(17, 9, 5);
    const auto before = render<PfRGB8>(FilmTypesFilter::create(true), {photo}).samples;
    const SharedFilter ignored = FilmTypesFilter::create(true);
    for (const char* name :
         {"graintype", "opacityhilights", "opacitymidtones", "opacityshadows", "grainsaturation",
          "asymmetricgrain", "channelRGB", "curvesRGB", "curves.channel"}) {
        set(ignored, name, 1.0f);
    }
    EXPECT_EQ(render<PfRGB8>(ignored, {photo}).samples, before);
}

// Values stored outside their ranges act as the nearest end and one that is not a number is
// refused; tiles and threads do not change
// the result (with grain as well); RGBA and float images are read as RGB 16-bit; a single
// pixel renders.
TEST(FilmTypesFilter, RangesTilingsAndFormats) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(23, 9, 6);
    const std::pair<Settings, Settings> clamped[] = {
        {{{"sensitivityred", 5.0f}}, {{"sensitivityred", 1.0f}}},
        {{{"saturationblue", -7.0f}}, {{"saturationblue", -1.0f}}},
        {{{"brightness", -3.0f}}, {{"brightness", 0.0f}}},
        {{{"contrastslider", 40.0f}}, {{"contrastslider", 1.0f}}},
        {{{"grainSliderStrength", 600.0f}}, {{"grainSliderStrength", 500.0f}}},
        {{{"grainSliderStrength", 0.0f}}, {{"grainSliderStrength", 1.0f}}}};
    for (const auto& c : clamped) {
        SCOPED_TRACE(c.first[0].first);
        EXPECT_EQ(render<PfRGB8>(filmTypes(c.first), {photo}).samples,
                  render<PfRGB8>(filmTypes(c.second), {photo}).samples);
    }
    // A value that is not a number is refused and the last one kept.
    const SharedFilter refused = filmTypes({{"saturationred", 0.5f}});
    set(refused, "saturationred", std::nanf(""));
    EXPECT_EQ(refused->readLock()->parameterValues(FilterData::String("saturationred"))[0], 0.5f);
    expectSameOverTilings([] { return filmTypes({}); });
    expectSameOverTilings([] { return filmTypes({{"grainSliderStrength", 120.0f}}); });

    const Flat<PfRGBA8> rgba = kit::randomFlat<PfRGBA8>(19, 7, 6);
    const OtherFormats other = otherFormatsOf(rgba);
    const Flat<PfRGB16>& words = other.words;
    const Flat<PfRGB32F>& floats = other.floats;
    const auto expected = render<PfRGB16>(filmTypes({}), {words}).samples;
    for (const ImagePtr& image :
         {kit::toImage<PfRGBA8>(rgba, 8), kit::toImage<PfRGB32F>(floats, 8)}) {
        const ImagePtr result = filmTypes({})->readLock()->createResultImage({image});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->pixelFormat(), PfRGB16);
        EXPECT_EQ(kit::toFlat<PfRGB16>(lumo::filtering::computeImage(result)).samples, expected);
    }
    EXPECT_EQ(render<PfRGB8>(filmTypes({}), {row<PfRGB8>({{90, 160, 30}})}).samples.size(), 3u);
}

}  // namespace filmtypestest
}  // namespace pluginfilter
}  // namespace lumo
