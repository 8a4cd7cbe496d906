#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/HighKey.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

class HighKeyFilterBaseCPU::QBYPreprocessData : public KeyTables {
public:
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override {
        const int32_t s = kernel[0];
        const int32_t sat = kernel[1] + 35;
        const int32_t g = kernel[2];
        const int32_t sInv = 100 - s;
        const int32_t gInv = 100 - g;
        const int32_t* blurred = rgb + 3 * count;
        for (int i = 0; i < 3 * count; i += 3) {
            int32_t p[3];
            int32_t v[3];
            for (int c = 0; c < 3; ++c) {
                p[c] = protection(rgb[i + c]);
                const int32_t q = protection(blurred[i + c]);
                const int32_t n = c == 2 ? 2047 - (5 * p[c]) / 4 : 2047 - p[c];
                v[c] = glow(((2047 - q) * n / 2048 * g + n * gInv) / 100);
            }
            const int32_t l = std::min((2 * v[0] + v[1] + v[2]) >> 2, 3000);
            const int32_t li = std::max(l, -1000);
            const int32_t d = li < 3 ? 3 : l;
            const int32_t light = tone(li) * 140 / 155;
            for (int c = 0; c < 3; ++c) {
                const int32_t w = li + sat * (v[c] - li) / (c == 0 ? 22 : 30);
                rgb[i + c] = std::max(2047 - ((w * light / d) * s + (2047 - p[c]) * sInv) / 100, 0);
            }
        }
    }
};

HighKeyFilterBaseCPU::HighKeyFilterBaseCPU(bool cacheTiles)
    : KeyFilterBaseCPU(cacheTiles, KeyDefaults{0.5f, 0.5f, 0.33f, 0.0f, 0.25f}) {}

ColourEffectData* HighKeyFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new QBYPreprocessData();
    data->build(key[0], key[1], key[2]);
    return data;
}

HighKeyFilterCPU::HighKeyFilterCPU(bool cacheTiles)
    : KeyFilterCPU(
          lumo::filtering::Filter::makeSharedFilter(new HighKeyFilterBaseCPU(cacheTiles))) {}

}  // namespace pluginfilter
}  // namespace lumo
