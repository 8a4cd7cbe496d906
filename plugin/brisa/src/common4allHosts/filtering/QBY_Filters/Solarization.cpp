/*
 * Remaps tones through a tent-shaped curve and then a contrast ramp. createData() builds both
 * tables; mapRow() derives from the method what to look up and whether to invert. Saturation and
 * method reach both steps, as key and as kernel, while the time acts through the curve's peak
 * alone.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Solarization.h"

#include <algorithm>
#include <cstdlib>

namespace lumo {
namespace pluginfilter {

namespace solarization {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t s = kernel[0];
    const int32_t m = kernel[1];
    // Splits the method into a choice q and an inversion: 2 gives v = 1 and q = 1, and 12 gives v
    // = 4, so q = 1 and inverted. Method 7 gives v = 6 and q = 0, the same result as method 4.
    // Method 0 gives q = -1, which falls through to the last branch.
    const int32_t v = m <= 7 ? m - 1 : m - 8;
    const int32_t q = v % 3;
    const bool inverted = v >= 3;
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t r = p[0];
        const int32_t g = p[1];
        const int32_t b = p[2];
        const int32_t l = (2 * r + g + b) >> 2;
        int32_t o[3];
        if (m > 7) {
            const int32_t key = q == 1 ? r : (q == 2 ? g : l);
            o[0] = o[1] = o[2] = contrast(curve(key - 80));
        } else if (q == 0) {
            const int32_t t = curve(l - 80);
            for (int c = 0; c < 3; ++c) {
                o[c] = contrast(t + (p[c] - l) * s / 80);
            }
        } else if (q == 1) {
            for (int c = 0; c < 3; ++c) {
                // Red has no difference from itself and is looked up at r - 80. With r = 1000, g =
                // 800 and s = 70, green is looked up at 920 - 100 = 820.
                o[c] = contrast(curve(std::clamp(r - 80 + (p[c] - r) * s / 140, 0, 2047)));
            }
        } else if (q == 2) {
            for (int c = 0; c < 3; ++c) {
                // The difference is subtracted here, so a channel stronger than green is looked up
                // lower, not higher.
                o[c] = contrast(curve(std::clamp(g - 80 - (p[c] - g) * s / 140, 0, 2047)));
            }
        } else {
            o[0] = o[1] = o[2] = 0;
        }
        for (int c = 0; c < 3; ++c) {
            p[c] = inverted ? 2048 - o[c] : o[c];
        }
    }
}

}  // namespace solarization

SolarizationFilterCPU::SolarizationFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"saturation", 0.5f, 0.0f, 1.0f},
                                   {"time", 0.5f, 0.0f, 1.0f},
                                   {"method", 1.0f, 0.0f, 13.0f, true}};
    addEffectParameters(table);
    setKeyParameters({FilterData::String("time"), FilterData::String("saturation"),
                      FilterData::String("method")});
    setKernelParameters({FilterData::String("saturation"), FilterData::String("method")});
}

ColourEffectData* SolarizationFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t t100 = key[0];
    const int32_t s100 = key[1];
    const int32_t m = key[2];
    auto* data = new solarization::QBYPreprocessData();
    const int32_t k = m > 7 ? s100 + 140 : 220;
    const int32_t peak = 20 * t100;
    int32_t* curve = data->curve.zero();
    for (int32_t x = 0; x < 2048; ++x) {
        // With t100 = 50 the peak is at 1000. At k = 220 entry 1500 becomes 2048 - 1100 = 948, and
        // entries 931 or more steps from the peak are 0.
        curve[x] = std::max(0, 2048 - k * std::abs(x - peak) / 100);
    }
    data->curve.applyGamma(200);
    data->curve.clamp();
    data->curve.smooth(25);
    data->contrast.setRamp(1024, 120);
    data->contrast.clamp();
    data->contrast.smooth(120);
    return data;
}

lumo::filtering::SharedFilter SolarizationFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new SolarizationFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
