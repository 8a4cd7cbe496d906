/*
 * Gives red, green and blue a table each, bent by an arc whose size depends on how far the hue key
 * lies from that channel's centre. createData() turns the hue and strength key into three amounts
 * and builds the tables; mapRow() then only looks values up, so the pixel loop needs no kernel
 * values.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/RemoveColorCast.h"

#include <algorithm>
#include <cstdlib>

namespace lumo {
namespace pluginfilter {

namespace removecolorcast {

void amounts(int32_t c, int32_t d, int32_t out[3]) {
    constexpr int32_t kCentres[3] = {10, 50, 90};
    double x[3];
    for (int ch = 0; ch < 3; ++ch) {
        x[ch] = std::max(0.001, std::abs(c - kCentres[ch]) / 50.0);
    }
    const double most = std::max({x[0], x[1], x[2]});
    for (int ch = 0; ch < 3; ++ch) {
        // The farthest channel gets 100 - 10 = 90, and one on the hue itself goes slightly
        // negative. With c = 50 and d = 50 the distances 0.8, 0.001 and 0.8 give p = 90, -10 and
        // 90, so the amounts are 225, -25 and 225.
        const int32_t p = int32_t((x[ch] * 100.0) / most) - 10;
        out[ch] = p * d / 20;
    }
}

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t*) const {
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        for (int c = 0; c < 3; ++c) {
            p[c] = channel[c].at(p[c]);
        }
    }
}

}  // namespace removecolorcast

RemoveColorCastFilterCPU::RemoveColorCastFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"hue", 0.0f, 0.0f, 3.6f}, {"strength", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The hue key is a thousandth of a turn first; the tables take it in 36ths of that.
    setKeyParameters(
        {KernelParameter(FilterData::String("hue"), 1000.0f), FilterData::String("strength")});
}

ColourEffectData* RemoveColorCastFilterCPU::createData(const std::vector<int32_t>& key) const {
    int32_t amount[3];
    removecolorcast::amounts(key[0] / 36, key[1], amount);
    auto* data = new removecolorcast::QBYPreprocessData();
    for (int c = 0; c < 3; ++c) {
        data->channel[c].addArc(amount[c]);
        if (c == 0) {
            data->channel[c].clamp();
        } else {
            data->channel[c].smooth(60);
        }
    }
    return data;
}

lumo::filtering::SharedFilter RemoveColorCastFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new RemoveColorCastFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
