#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LowKey.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

class LowKeyFilterBaseCPU::QBYPreprocessData : public KeyTables {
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
                v[c] = glow((p[c] * q / 2048 * g + p[c] * gInv) / 100);
            }
            const int32_t l = std::min((2 * v[0] + v[1] + v[2]) >> 2, 3000);
            const int32_t li = std::max(l, -1000);
            const int32_t d = li < 3 ? 3 : l;
            const int32_t light = tone(li) * 140 / 155;
            for (int c = 0; c < 3; ++c) {
                const int32_t w = li + sat * (v[c] - li) / 30;
                rgb[i + c] = std::max(((w * light / d) * s + p[c] * sInv) / 100, 0);
            }
        }
    }
};

LowKeyFilterBaseCPU::LowKeyFilterBaseCPU(bool cacheTiles)
    : KeyFilterBaseCPU(cacheTiles, KeyDefaults{0.5f, 0.5f, 0.5f, 0.25f, 0.25f}) {}

ColourEffectData* LowKeyFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new QBYPreprocessData();
    data->build(key[0], key[1], key[2]);
    return data;
}

LowKeyFilterCPU::LowKeyFilterCPU(bool cacheTiles)
    : KeyFilterCPU(lumo::filtering::Filter::makeSharedFilter(new LowKeyFilterBaseCPU(cacheTiles))) {
}

}  // namespace pluginfilter
}  // namespace lumo
