/*
 * Supplies Low Key's arithmetic to the shared key kernel. createData builds the tables for a
 * quantised key, and mapRows then runs mapKeyRow over them with the glow, divisor and blend of
 * LowKeyRules.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LowKey.h"

namespace lumo {
namespace pluginfilter {

namespace {

// On the values themselves, the glow the product of the image and its blurred copy.
struct LowKeyRules {
    // A blurred value of 2048 leaves p as it is and smaller ones darken it: p = q = 1024 at g = 50
    // gives (512 * 50 + 1024 * 50) / 100 = 768.
    static int32_t glow(int, int32_t p, int32_t q, int32_t g) {
        return (p * q / 2048 * g + p * (100 - g)) / 100;
    }
    // At 50 percent saturation the kernel scales by 85 / 30, so a distance of 30 from the
    // luminance becomes 85.
    static int32_t divisor(int) { return 30; }
    static int32_t blend(int32_t toned, int32_t p, int32_t s) {
        return (toned * s + p * (100 - s)) / 100;
    }
};

}  // namespace

class LowKeyFilterBaseCPU::QBYPreprocessData : public KeyTables {
public:
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override {
        mapKeyRow<LowKeyRules>(*this, rows.rgb, rows.source(1), rows.count, kernel);
    }
};

LowKeyFilterBaseCPU::LowKeyFilterBaseCPU(bool cacheTiles)
    : KeyFilterBaseCPU(cacheTiles, KeyDefaults{0.5f, 0.5f, 0.5f, 0.25f, 0.25f}) {}

ColourEffectData* LowKeyFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    return keyData<QBYPreprocessData>(key);
}

LowKeyFilterCPU::LowKeyFilterCPU(bool cacheTiles)
    : KeyFilterCPU(new LowKeyFilterBaseCPU(cacheTiles)) {}

}  // namespace pluginfilter
}  // namespace lumo
