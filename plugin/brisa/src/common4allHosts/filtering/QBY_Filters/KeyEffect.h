#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// What High Key and Low Key share: the protection table P (shadows lift its black level,
// highlights lower its slope, its middle pinned at 1024), the tone table T (an S-curve split at
// 1300) and the glow table G (a gamma of 1.75 falling to 1.25 with the glow), built from the
// shadow, highlight and glow percentages in that order.
class KeyTables : public ColourEffectData {
public:
    IntLut protection;
    IntLut tone;
    IntLut glow;

    void build(int32_t shadows, int32_t highlights, int32_t glowPercent);
};

// The kernel of both key effects over the tables `t`: each channel's protected value p and that
// of the blurred copy (`blurred`, the same pixels) mixed into a glow by `Key::glow`, the
// luminance toned, each channel's distance from it raised (divided by `Key::divisor`) and
// blended with p by `Key::blend`. `kernel` holds the strength, saturation and glow percentages.
template <class Key>
void mapKeyRow(const KeyTables& t, int32_t* rgb, const int32_t* blurred, int count,
               const int32_t* kernel) {
    const int32_t s = kernel[0];
    const int32_t sat = kernel[1] + 35;
    const int32_t g = kernel[2];
    for (int i = 0; i < 3 * count; i += 3) {
        int32_t p[3];
        int32_t v[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = t.protection(rgb[i + c]);
            v[c] = t.glow(Key::glow(c, p[c], t.protection(blurred[i + c]), g));
        }
        const int32_t l = std::min((2 * v[0] + v[1] + v[2]) >> 2, 3000);
        const int32_t li = std::max(l, -1000);
        const int32_t d = li < 3 ? 3 : l;
        const int32_t light = t.tone(li) * 140 / 155;
        for (int c = 0; c < 3; ++c) {
            const int32_t w = li + sat * (v[c] - li) / Key::divisor(c);
            rgb[i + c] = std::max(Key::blend(w * light / d, p[c], s), 0);
        }
    }
}

// The tables of a key effect's data class `Data` for the quantised key (shadows, highlights,
// glow).
template <class Data>
ColourEffectData* keyData(const std::vector<int32_t>& key) {
    auto* data = new Data();
    data->build(key[0], key[1], key[2]);
    return data;
}

// The defaults of a key effect's parameters; "amplify" starts at 0.
struct KeyDefaults {
    float glow;
    float saturation;
    float strength;
    float shadows;
    float highlights;
};

// The kernel filter of a key effect: "inputImage" and its blurred copy "blurredImage" (of the
// same size), then "glow", "saturation", "strength", "amplify" (stored, read by nothing),
// "protect_shadows" and "protect_hilights", all 0 to 1. The tables are rebuilt only when the
// shadow, highlight or glow percentage changes; the kernel reads the strength, saturation and
// glow percentages per tile, in that order.
class KeyFilterBaseCPU : public ColourEffectFilterCPU {
public:
    KeyFilterBaseCPU(bool cacheTiles, const KeyDefaults& defaults);
};

// The key effect's graph: the image lightly blurred and both fed to `kernel`, whose six
// parameters it exposes under their names.
class KeyFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit KeyFilterCPU(lumo::filtering::Filter* kernel);
};

}  // namespace pluginfilter
}  // namespace lumo
