#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "filtering/ComputeImage.h"
#include "filters/FilmTypeColorCast.h"
#include "filters/testing/FilmTypeCastReference.h"
#include "filters/testing/Samples.h"
#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"

namespace lumo {
namespace pluginfilter {
namespace filmlookqualitytest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::filtermodule::String;
using lumo::imaging::PfRGB16;

// A colour chart: 36 hues across, and down the rows every pairing of five lightnesses with
// three saturations, then a grey ramp; 16-bit, so the curve tables meet values between their
// entries.
Flat<PfRGB16> colourChart() {
    constexpr int kHues = 36;
    const double lightness[5] = {0.1, 0.3, 0.5, 0.7, 0.9};
    const double saturation[3] = {0.25, 0.6, 1.0};
    Flat<PfRGB16> chart(kHues, 16);
    const auto put = [&](int x, int y, const double rgb[3]) {
        for (int k = 0; k < 3; ++k) {
            chart.samples[(size_t(y) * kHues + size_t(x)) * 3 + size_t(k)] =
                uint16_t(std::lround(lumo::filtering::kit::clampUnit(rgb[k]) * 65535.0));
        }
    };
    for (int row = 0; row < 15; ++row) {
        const double l = lightness[row / 3];
        const double c = saturation[row % 3] * (1 - std::fabs(2 * l - 1));
        for (int x = 0; x < kHues; ++x) {
            // Hue, chroma and lightness to red, green and blue.
            const double h6 = 6.0 * x / kHues;
            const double second = c * (1 - std::fabs(std::fmod(h6, 2.0) - 1));
            const int sector = int(h6);
            const double base[6][3] = {{c, second, 0}, {second, c, 0}, {0, c, second},
                                       {0, second, c}, {second, 0, c}, {c, 0, second}};
            double rgb[3];
            for (int k = 0; k < 3; ++k) {
                rgb[k] = base[sector][k] + l - c / 2;
            }
            put(x, row, rgb);
        }
    }
    for (int x = 0; x < kHues; ++x) {
        const double g = x / double(kHues - 1);
        const double grey[3] = {g, g, g};
        put(x, 15, grey);
    }
    return chart;
}

// The cast the preset's own record describes, written by parameter name into a bare colour
// cast: each curve's upper end, lower end and nodes, no gamma; the band shifts; the overall
// saturation; and the strength and fade the look is rendered at.
SharedFilter castOfRecord(const FilmTypePreset& preset, float strength, float fade) {
    const SharedFilter cast =
        Filter::makeSharedFilter(new lumo::filtering::FilmTypeColorCastFilterCPU(false));
    const auto filter = cast->writeLock();
    const char* const channels[kFilmTypeCurveChannels] = {"RGB", "R", "G", "B"};
    for (int c = 0; c < kFilmTypeCurveChannels; ++c) {
        const FilmTypeCurve& curve = preset.curves[c];
        const std::string prefix(channels[c]);
        const auto point = [&](int k, const FilmTypePoint& p) {
            filter->setParameter(String((prefix + "point" + std::to_string(k)).c_str()), p.x, p.y);
        };
        filter->setParameter(String((prefix + "numPoints").c_str()), float(curve.nodeCount + 2));
        filter->setParameter(String((prefix + "gamma").c_str()), 0.0f);
        point(0, curve.upper);
        point(1, curve.lower);
        for (int k = 0; k < curve.nodeCount; ++k) {
            point(k + 2, curve.nodes[k]);
        }
    }
    const char* const* bands = lumo::filtering::kit::filmCastBands();
    for (int b = 0; b < kFilmTypeBandCount; ++b) {
        const std::string band(bands[b]);
        filter->setParameter(String(("delta_hue_" + band).c_str()), float(preset.hue[b]));
        filter->setParameter(String(("sat_" + band).c_str()), float(preset.saturationShift[b]));
        filter->setParameter(String(("lum_" + band).c_str()), float(preset.luminance[b]));
    }
    filter->setParameter(String("saturation"), float(preset.saturation));
    filter->setParameter(String("strength"), strength);
    filter->setParameter(String("fade"), fade);
    return cast;
}

// The five house looks, rendered through the model's whole graph with the grain at its
// no-grain end, are the double-precision cast of their records within one 16-bit step.
TEST(FilmTypeLookQuality, TheHouseLooksAreTheCastOfTheirRecords) {
    const Flat<PfRGB16> chart = colourChart();
    struct Setting {
        float strength;
        float fade;
    };
    for (const int index : {0, 6, 30, 37, 54}) {
        for (const Setting s : {Setting{100.0f, 0.0f}, Setting{50.0f, 0.0f}, Setting{80.0f, 35.0f},
                                Setting{100.0f, -60.0f}}) {
            SCOPED_TRACE(::testing::Message()
                         << "preset " << index << " strength " << s.strength << " fade " << s.fade);
            NewFilmTypeModel model;
            model.setValue<int>(String("filmTypePresets"), index);
            model.setValue<float>(String("strength"), s.strength);
            model.setValue<float>(String("fade"), s.fade);
            model.setValue<float>(String("grainSliderStrength"), 500.0f);
            model.setOriginalSize(chart.width, chart.height);
            const Flat<PfRGB16> out = toFlat<PfRGB16>(lumo::filtering::computeImage(
                model.createResultImage(toImage<PfRGB16>(chart, 16))));
            ASSERT_EQ(out.samples.size(), chart.samples.size());

            const SharedFilter cast = castOfRecord(filmTypePreset(index), s.strength, s.fade);
            const auto tables = lumo::filtering::kit::filmCastTables(cast);
            const auto data = cast->readLock()->dataSnapshot();
            for (size_t p = 0; p < chart.samples.size() / 3; ++p) {
                double in[3], expected[3];
                for (int k = 0; k < 3; ++k) {
                    in[k] = chart.samples[p * 3 + size_t(k)] / 65535.0;
                }
                lumo::filtering::kit::filmCastReference(*data, *tables, in, expected);
                for (int k = 0; k < 3; ++k) {
                    const double got = out.samples[p * 3 + size_t(k)] / 65535.0;
                    const double e = lumo::filtering::kit::clampUnit(expected[k]);
                    ASSERT_NEAR(got, e, 1.0 / 65535.0) << "pixel " << p << " channel " << k;
                }
            }
            // The look does something to the chart.
            EXPECT_NE(out.samples, chart.samples);
        }
    }
}

}  // namespace filmlookqualitytest
}  // namespace pluginfilter
}  // namespace lumo
