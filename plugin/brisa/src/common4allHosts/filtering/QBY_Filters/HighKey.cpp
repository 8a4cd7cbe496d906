/*
 * Supplies the per-channel arithmetic of a lightening effect and plugs it into the shared
 * key-effect row loop, which receives HighKeyRules as a template argument.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/HighKey.h"

namespace lumo {
namespace pluginfilter {

namespace {

// On the complement: red saturates more strongly and blue's glow starts from a brighter value.
struct HighKeyRules {
    // Multiplying two complements darkens the complement, which lightens the image: p = q = 1023
    // with g = 50 gives (512 * 50 + 1024 * 50) / 100 = 768 instead of 1024. For blue, n reaches 0
    // at p = 1638 and is negative above.
    static int32_t glow(int c, int32_t p, int32_t q, int32_t g) {
        const int32_t n = c == 2 ? 2047 - (5 * p) / 4 : 2047 - p;
        return ((2047 - q) * n / 2048 * g + n * (100 - g)) / 100;
    }
    static int32_t divisor(int c) { return c == 0 ? 22 : 30; }
    // Mixes in the complement, then flips back: toned 768, p 1023 and s 50 give 2047 - 896 = 1151,
    // and s = 0 returns p unchanged.
    static int32_t blend(int32_t toned, int32_t p, int32_t s) {
        return 2047 - (toned * s + (2047 - p) * (100 - s)) / 100;
    }
};

}  // namespace

class HighKeyFilterBaseCPU::QBYPreprocessData : public KeyTables {
public:
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override {
        mapKeyRow<HighKeyRules>(*this, rows.rgb, rows.source(1), rows.count, kernel);
    }
};

HighKeyFilterBaseCPU::HighKeyFilterBaseCPU(bool cacheTiles)
    : KeyFilterBaseCPU(cacheTiles, KeyDefaults{0.5f, 0.5f, 0.33f, 0.0f, 0.25f}) {}

ColourEffectData* HighKeyFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    return keyData<QBYPreprocessData>(key);
}

HighKeyFilterCPU::HighKeyFilterCPU(bool cacheTiles)
    : KeyFilterCPU(new HighKeyFilterBaseCPU(cacheTiles)) {}

}  // namespace pluginfilter
}  // namespace lumo
