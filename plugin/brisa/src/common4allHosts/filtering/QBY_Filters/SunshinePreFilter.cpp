/*
 * Computes a target colour for each pixel in one of eight ways, moves the pixel towards it and
 * sends the result through a protection table. createData() builds that table from the two
 * protection settings. mapRows() takes style and strength from the kernel and works out the
 * position-dependent terms once per call, from one y for all its pixels.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/SunshinePreFilter.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

namespace sunshineprefilter {

namespace {

// Modes 5 to 7: the differences from the mean spread, warmed and stretched about 1024.
void finish(int32_t m, const int32_t d[3], int32_t t[3]) {
    const int32_t r5 = m + d[0] * 125 / 100;
    const int32_t g5 = m + d[1] * 120 / 100;
    const int32_t b5 = m + d[2] * 150 / 100;
    const int32_t r6 = (r5 * 103 + 8240) / 100;
    const int32_t g6 = (g5 * 101 - 808) / 100;
    // Since 1024 * 108 = 110592, red and green are stretched by 1.08 about 1024, while blue's
    // 114048 puts its pivot at 1056 and so lowers it. A neutral 1024 comes out as 1146, 1026 and
    // 990.
    t[0] = (r6 * 108 - 110592) / 100 + 1024;
    t[1] = (g6 * 108 - 110592) / 100 + 1024;
    t[2] = (b5 * 108 - 114048) / 100 + 1024;
}

}  // namespace

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t mode = kernel[0];
    const int32_t k = 2 * kernel[1];
    const int32_t height = std::max(rows.levelSize.y, 1);
    // The height is divided into 8000 steps; the 64-bit product keeps a y above 268435 from
    // overflowing. dv runs from -160 at y = 0 through 0 at 40 percent of the height. g falls from
    // 4800 to 0 at 60 percent, so lift starts at -576, -528 and -336.
    const int32_t v = int32_t(int64_t(rows.position.y) * 8000 / height);
    const int32_t dv = (v - 3200) / 20;
    const int32_t g = std::max(4800 - v, 0);
    const int32_t lift[3] = {-12 * g / 100, -11 * g / 100, -7 * g / 100};
    for (int32_t* p = rows.rgb; p < rows.rgb + 3 * rows.count; p += 3) {
        const int32_t m = (p[0] + p[1] + p[2]) / 3;
        const int32_t dr = p[0] - m;
        int32_t t[3];
        switch (mode) {
            case 0:
            case 2:
            case 3:
            case 4: {
                const int32_t shift = mode == 0   ? dr + dv
                                      : mode == 2 ? dr
                                      : mode == 3 ? p[1] - m
                                                  : 2 * (m - p[2]);
                for (int c = 0; c < 3; ++c) {
                    t[c] = p[c] + shift;
                }
                break;
            }
            case 1:
                for (int c = 0; c < 3; ++c) {
                    t[c] = p[c] + dr / 2 + lift[c];
                }
                break;
            default: {
                int32_t d[3] = {dr, p[1] - m, p[2] - m};
                if (mode == 6) {
                    d[0] += dr;
                    d[1] += dr;
                    d[2] += dr;
                } else if (mode == 7) {
                    // At y = 0 a pixel with dr = 0 has e = -4800 and loses 320, 160 and 48 from
                    // its differences before finish() spreads them.
                    const int32_t e = dr / 2 - g;
                    d[0] += e / 15;
                    d[1] += e / 30;
                    d[2] += e / 100;
                }
                finish(m, d, t);
                break;
            }
        }
        for (int c = 0; c < 3; ++c) {
            const int32_t target = std::clamp(t[c], 0, 2047);
            // A strength of 40 percent reaches the target and more goes past it: at 50, k = 100
            // takes 1000 beyond a target of 1200 to 1250. Hence the second clamp before the
            // lookup.
            p[c] = protection.at(std::clamp(p[c] + (target - p[c]) * k / 80, 0, 2047));
        }
    }
}

}  // namespace sunshineprefilter

SunshinePreFilter::SunshinePreFilter(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"prefilter", 6.0f, 0.0f, 7.0f, true},
                                   {"prefilter_strength", 0.5f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters(
        {FilterData::String("protect_shadows"), FilterData::String("protect_hilights")});
    setKernelParameters(
        {FilterData::String("prefilter"), FilterData::String("prefilter_strength")});
}

ColourEffectData* SunshinePreFilter::createData(const std::vector<int32_t>& key) const {
    auto* data = new sunshineprefilter::QBYPreprocessData();
    // Shadows are key[0] and highlights key[1], as set in the constructor. Both at 0 give 100 and
    // -150, both at 100 give 42 and 150.
    setProtectionCurve(data->protection, 100 + key[1] / -3 - key[0] / 4, 3 * key[0] - 150);
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
