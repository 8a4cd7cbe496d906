/*
 * Tilts the colour balance by warmth and scales saturation around grey, on integer samples. The
 * warmth key is turned into three tables once by buildData, and mapRow then applies them to every
 * pixel, with the brilliance coming in as a kernel value. Both twins share buildData, the CPU one
 * reading the tables directly and the GPU one through their lookup tile.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

namespace lumo {
namespace pluginfilter {

namespace {

const lumo::filtering::ParameterSpec kParameters[] = {
    {"saturation", 0.5f, 0.0f, 1.0f}, {"warmth", 0.5f, 0.0f, 1.0f}, {"vibrance", 0.5f, 0.0f, 1.0f}};

}  // namespace

namespace brilliancewarmth {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t w = kernel[0];
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        // All three results are taken before p is overwritten, because the grey needs every
        // channel.
        const int32_t t[3] = {table[0](p[0]), table[1](p[1]), table[2](p[2])};
        const int32_t a = (t[0] + 2 * t[1] + t[2]) >> 2;
        for (int c = 0; c < 3; ++c) {
            // 50 keeps the distance from grey, 0 removes it and 100 doubles it. Table results
            // 1000, 800, 400 give grey 750, so at 100 red becomes 1250 and blue 50 before the
            // second lookup. A strong colour can reach the table below 0: 2000, 100, 100 has grey
            // 575 and sends green in as -375.
            p[c] = table[c](a + (t[c] - a) * w / 50);
        }
    }
}

ColourEffectData* buildData(const std::vector<int32_t>& key) {
    const int32_t b = key[0] - 50;
    auto* data = new QBYPreprocessData();
    // Key 100 gives 108, 102, 92 and key 0 gives 92, 98, 108. The divisions truncate toward zero,
    // so keys 45 to 55 all leave the three slopes at 100.
    const int32_t slopes[3] = {100 + b / 6, 100 + b / 24, 100 - b / 6};
    for (int c = 0; c < 3; ++c) {
        data->table[c].setRamp(0, slopes[c]);
        data->table[c].clamp();
    }
    // Filled after the ramps are set and clamped, since the tile samples the finished tables.
    data->preprocessDataTile =
        lookupTile<lumo::imaging::PfRGB8>(2, [data](int row, int c, int32_t v) {
            return row == 0 ? tone::to8(data->table[c](v)) : uint8_t(0);
        });
    return data;
}

}  // namespace brilliancewarmth

BrillianceWarmthFilterCPU::BrillianceWarmthFilterCPU(bool cacheTiles)
    : ColourEffectTwinCPU(cacheTiles, &brilliancewarmth::buildData) {
    addEffectParameters(kParameters);
    setKeyParameters({FilterData::String("warmth")});
    setKernelParameters({FilterData::String("saturation")});
}

BrillianceWarmthFilterGPU::BrillianceWarmthFilterGPU(bool cacheTiles)
    : ColourEffectFilterGPU("filters/BrillianceWarmth", cacheTiles, &brilliancewarmth::buildData) {
    addEffectParameters(kParameters);
    setKeyParameters({FilterData::String("warmth")});
    addUniform("saturation", "saturation");
}

lumo::filtering::SharedFilter BrillianceWarmthFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new BrillianceWarmthFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
