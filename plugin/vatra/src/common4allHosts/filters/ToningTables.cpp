/*
 * Turns the toning parameters into two lookups over luminance, the hue and the saturation of a
 * gradient between two colours. The settings are read from the filter data first and compared with
 * those kept in the existing tables. Equal settings return the same tables; a difference builds a
 * new set in one pass.
 */
#include "plugin/vatra/src/common4allHosts/filters/ToningTables.h"

#include <algorithm>
#include <cmath>

#include "filtering/ParameterTable.h"

namespace lumo {
namespace vatra {

using lumo::filtering::FilterData;
using String = FilterData::String;

namespace {

const lumo::filtering::ParameterSpec kToningParameters[] = {
    {"ToneFilterEnabled", 1.0f, 0.0f, 1.0f}, {"toneHueLow", 30.0f, 0.0f, 359.0f},
    {"toneHueHigh", 50.0f, 0.0f, 359.0f},    {"toneHueBalance", 0.0f, -100.0f, 100.0f},
    {"toneStrengthLow", 0.0f, 0.0f, 100.0f}, {"toneStrengthHigh", 0.0f, 0.0f, 100.0f},
    {"toningStrength", 0.0f, 0.0f, 100.0f}};

// The fully saturated colour of a hue in degrees.
void hueColour(float h, float rgb[3]) {
    const float hp = std::max(0.0f, h);
    // Splits the hue into a 60-degree sector and the fraction inside it: 30 gives sector 0 and f =
    // 0.5, hence (1, 0.5, 0). Hues from 359 up stay in sector 5.
    const float s = hp < 359.0f ? hp / 60.0f : 5.983333f;
    const float d = std::floor(s);
    const float f = s - d;
    const float table[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                               {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
    const int sector = std::min(std::max(int(d), 0), 5);
    std::copy(table[sector], table[sector] + 3, rgb);
}

}  // namespace

ToningSettings ToningSettings::of(const FilterData& data) {
    ToningSettings s;
    const float* enabled = data.parameterValues(String("ToneFilterEnabled"));
    // A missing switch counts as off. With the strength defaults of 0 declared above, off makes
    // the whole saturation table zero.
    const bool on = enabled && enabled[0] == 1.0f;
    const auto value = [&](const char* name) {
        const FilterData::ParameterInfo* info = data.parameterInfo(String(name));
        return info ? (on ? info->values[0] : info->defaultValue[0]) : 0.0f;
    };
    s.hueLow = value("toneHueLow");
    s.hueHigh = value("toneHueHigh");
    s.balance = value("toneHueBalance");
    s.strengthLow = value("toneStrengthLow");
    s.strengthHigh = value("toneStrengthHigh");
    return s;
}

bool ToningSettings::operator==(const ToningSettings& o) const {
    return hueLow == o.hueLow && hueHigh == o.hueHigh && balance == o.balance &&
           strengthLow == o.strengthLow && strengthHigh == o.strengthHigh;
}

void declareToningParameters(FilterData& data) {
    lumo::filtering::addParameters(data, kToningParameters);
}

ToningTables::ToningTables(const ToningSettings& s) : settings(s) {
    float low[3], high[3];
    hueColour(s.hueLow, low);
    hueColour(s.hueHigh, high);
    // Balance 100 gives exponent 0.5 and -100 gives 2, so x = 0.25 maps to t = 0.5 or 0.0625,
    // nearer to the high or the low colour.
    const float exponent = std::pow(2.0f, -s.balance / 100.0f);
    const float A = s.strengthLow / 100.0f;
    const float C = s.strengthHigh / 100.0f;
    const float b = s.balance / 100.0f;
    // The plain average of both strengths at balance 0, C at balance 100 and A at -100.
    const float mid = ((1.0f + b) * C + (1.0f - b) * A) * 0.5f;
    for (int i = 0; i < kSize; ++i) {
        const float x = float(i) / 4095.0f;
        const float t = std::pow(x, exponent);
        float c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = low[k] + (high[k] - low[k]) * t;
        }
        const float mx = std::max({c[0], c[1], c[2]});
        const float mn = std::min({c[0], c[1], c[2]});
        float h = 0.0f;
        if (mx != mn) {
            // On a tie for the maximum the later branch wins: red and blue at 1 with green at 0
            // give -60 here, then 300 in the blue branch.
            if (c[0] >= c[1] && c[0] >= c[2]) {
                h = (c[1] - c[2]) * 60.0f / (mx - mn);
            }
            if (c[1] >= c[0] && c[1] >= c[2]) {
                h = (c[2] - c[0]) * 60.0f / (mx - mn) + 120.0f;
            }
            if (c[2] >= c[0] && c[2] >= c[1]) {
                h = (c[0] - c[1]) * 60.0f / (mx - mn) + 240.0f;
            }
            if (h < 0.0f) {
                h += 359.0f;
            }
        }
        hue[i] = std::min(std::max(h, 0.0f), 359.0f);
        const float sat = mx != 0.0f ? 1.0f - mn / mx : 0.0f;
        // Both halves equal mid at x = 0.5, so the strength runs from A to C without a jump.
        const float ramp =
            x < 0.5f ? 2.0f * x * (mid - A) + A : (2.0f * x - 1.0f) * (C - mid) + mid;
        saturation[i] = std::min(std::max(sat * ramp, 0.0f), 1.0f);
    }
}

lumo::filtering::FilterPreprocessData* ToningTables::update(
    const FilterData& data, lumo::filtering::FilterPreprocessData* previous) {
    const ToningSettings s = ToningSettings::of(data);
    const auto* old = dynamic_cast<const ToningTables*>(previous);
    // A null `previous` or one of another type fails the cast and gets new tables; `previous` is
    // not deleted here.
    if (old && old->settings == s) {
        return previous;
    }
    return new ToningTables(s);
}

}  // namespace vatra
}  // namespace lumo
